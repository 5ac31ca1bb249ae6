// Netpbm colour pictures: a text header read by a small tokenizer, then the samples.
#include "PPMImage.h"

#include "uPictureBytes.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// These limits clamp rather than reject: a larger number in the header becomes the limit, and
// SizePicture then judges the sides.
constexpr std::int64_t MaxWidth = 536870912;
constexpr std::int64_t MaxHeight = 1073741824;
// The largest value two bytes can hold, which is the widest sample ReadBinary reads.
constexpr std::int64_t MaxSample = 65535;

QString PPMErrorText()
{
    return QStringLiteral("Only P3/P6 ppm picture is supported.");
}

bool IsSpace(std::uint8_t C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
}

// Whitespace-separated tokens with "#" line comments, over the header and the P3 samples.
class TPPMTokens {
public:
    explicit TPPMTokens(const TPictureBytes& In) : FIn(In) {}

    std::int64_t Position() const { return FPos; }
    void Skip(std::int64_t Count) { FPos += Count; }

    // The view points into the input bytes and copies nothing. Blanks and comments are skipped
    // first, so an empty token can only mean the end of the data; ReadText relies on that.
    QByteArrayView Next()
    {
        SkipBlanks();
        const std::int64_t Start = FPos;
        // A "#" ends a token even without a space before it: "640#wide" yields "640", and the
        // comment is skipped by the next call.
        while (FPos < FIn.Size() && !IsSpace(FIn.Data()[FPos]) && FIn.Data()[FPos] != '#')
            ++FPos;
        return QByteArrayView(FIn.Data() + Start, FPos - Start);
    }

    // A decimal number clamped to Max; none when the next token is not one.
    std::optional<std::int64_t> Number(std::int64_t Max) { return ParseNumber(Next(), Max); }

    // Static and apart from Number so that ReadText can look at the token itself and tell the end
    // of the data from a bad sample. Signs and decimal points count as bad.
    static std::optional<std::int64_t> ParseNumber(QByteArrayView Token, std::int64_t Max)
    {
        if (Token.isEmpty())
            return std::nullopt;
        std::int64_t Value = 0;
        for (const char C : Token) {
            if (C < '0' || C > '9')
                return std::nullopt;
            // Clamping after each digit keeps the product from overflowing however long the token
            // is. With Max 65535, "70000" goes 7, 70, 700, 7000, 65535.
            Value = std::min(Value * 10 + (C - '0'), Max);
        }
        return Value;
    }

private:
    void SkipBlanks()
    {
        while (FPos < FIn.Size()) {
            const std::uint8_t C = FIn.Data()[FPos];
            if (C == '#') {
                // Stops on the newline, which the outer loop then skips as whitespace.
                while (FPos < FIn.Size() && FIn.Data()[FPos] != '\n')
                    ++FPos;
            } else if (IsSpace(C)) {
                ++FPos;
            } else {
                break;
            }
        }
    }

    const TPictureBytes& FIn;
    std::int64_t FPos = 0;
};

struct TPPMHeader {
    bool Binary = false;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t MaxVal = 255;
};

// Maps every sample value to 0 … 255, rounding half away from zero.
std::vector<std::uint8_t> SampleScale(std::int64_t MaxVal)
{
    // One entry per value from 0 to MaxVal, so callers must limit a sample to MaxVal before
    // indexing, and MaxVal must be positive for RoundDiv. With MaxVal 1023, sample 512 gives
    // (130560 + 511) / 1023 = 128.
    std::vector<std::uint8_t> Scale(std::size_t(MaxVal + 1));
    for (std::int64_t S = 0; S <= MaxVal; ++S)
        Scale[std::size_t(S)] = std::uint8_t(RoundDiv<std::int64_t>(S * 255, MaxVal));
    return Scale;
}

// The common case of one byte per sample and MaxVal 255 needs no scaling.
void ReadBinary255(const std::uint8_t* Src, std::int64_t Pixels, TDBitmap& Bitmap)
{
    const int Width = Bitmap.Width();
    for (int Y = 0; Y < Bitmap.Height() && Pixels > 0; ++Y) {
        const PPixel Out = Bitmap.GetPixelAddr(0, Y);
        // The last row may be partial: with width 4 and 10 pixels of data the rows get 4, 4 and 2,
        // and the rest keeps the colour the bitmap was filled with.
        const int Count = int(std::min<std::int64_t>(Width, Pixels));
        // The file stores red, green, blue, while PixelBGR takes blue first, hence the reversed
        // indices.
        for (int X = 0; X < Count; ++X, Src += 3)
            Out[X] = PixelBGR(Src[2], Src[1], Src[0]);
        Pixels -= Count;
    }
}

void ReadBinary(const TPictureBytes& In, std::int64_t Pos, const TPPMHeader& H, TDBitmap& Bitmap)
{
    if (In.Available(Pos) == 0)
        return;
    if (H.MaxVal == 255) {
        ReadBinary255(In.Data() + Pos, In.Available(Pos) / 3, Bitmap);
        return;
    }
    const std::vector<std::uint8_t> Scale = SampleScale(H.MaxVal);
    const int Width = Bitmap.Width();
    // Above 255 a sample takes two bytes, high byte first, so the bytes 1 and 2 make 258.
    const int SampleBytes = H.MaxVal < 256 ? 1 : 2;
    const std::int64_t PixelBytes = 3 * SampleBytes;
    const std::uint8_t* Src = In.Data() + Pos;
    // Whole pixels only; the division drops an incomplete one at the end.
    std::int64_t Pixels = In.Available(Pos) / PixelBytes;
    auto Sample = [&](int I) {
        const std::int64_t V = SampleBytes == 1 ? Src[I] : Src[2 * I] << 8 | Src[2 * I + 1];
        // A binary sample can exceed the declared maximum; without the limit it would index past
        // the end of Scale.
        return Scale[std::size_t(std::min(V, H.MaxVal))];
    };
    for (int Y = 0; Y < Bitmap.Height() && Pixels > 0; ++Y) {
        const PPixel Out = Bitmap.GetPixelAddr(0, Y);
        for (int X = 0; X < Width && Pixels > 0; ++X, --Pixels, Src += PixelBytes)
            Out[X] = PixelBGR(Sample(2), Sample(1), Sample(0));
    }
}

// False at a sample that is not a number; the end of the data leaves the rest as initialised.
bool ReadText(TPPMTokens& Tokens, const TPPMHeader& H, TDBitmap& Bitmap)
{
    const std::vector<std::uint8_t> Scale = SampleScale(H.MaxVal);
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        const PPixel Out = Bitmap.GetPixelAddr(0, Y);
        for (int X = 0; X < Bitmap.Width(); ++X) {
            std::array<std::uint8_t, 3> RGB{};
            for (std::uint8_t& Channel : RGB) {
                const QByteArrayView Token = Tokens.Next();
                // Data that ends inside a pixel drops that pixel whole, since Out[X] is written
                // only after all three channels are read.
                if (Token.isEmpty())
                    return true;
                // Clamped to MaxVal, which keeps the index into Scale within the table.
                const auto S = TPPMTokens::ParseNumber(Token, H.MaxVal);
                if (!S)
                    return false;
                Channel = Scale[std::size_t(*S)];
            }
            Out[X] = PixelBGR(RGB[2], RGB[1], RGB[0]);
        }
    }
    return true;
}

} // namespace

// The header tokens must be read in file order, as each call moves the shared position on. The
// bitmap is emptied first, so a rejected header leaves no earlier picture behind.
bool ReadPPMBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    Bitmap.FreeImage();
    const TPictureBytes In(Bytes);
    TPPMTokens Tokens(In);
    const QByteArrayView Magic = Tokens.Next();
    if (Magic != "P6" && Magic != "P3") {
        Error = PPMErrorText();
        return false;
    }
    TPPMHeader H;
    H.Binary = Magic == "P6";
    // A missing or malformed side becomes 0 and is left to SizePicture to refuse; a malformed
    // maximum falls back to 255.
    H.Width = Tokens.Number(MaxWidth).value_or(0);
    H.Height = Tokens.Number(MaxHeight).value_or(0);
    H.MaxVal = Tokens.Number(MaxSample).value_or(255);
    // A maximum sample of 0 would scale by a division by zero; such a file has no colours.
    if (H.MaxVal == 0) {
        Error = PPMErrorText();
        return false;
    }
    // Exactly one separator follows the maximum in P6. Skipping blanks here instead would swallow
    // leading samples whose bytes happen to equal a space, a newline or "#".
    Tokens.Skip(1);
    // The black fill must come before the samples, because both readers leave pixels without data
    // untouched.
    if (!SizePicture(Bitmap, H.Width, H.Height, clBlack, Error))
        return false;
    if (H.Binary) {
        ReadBinary(In, Tokens.Position(), H, Bitmap);
    } else if (!ReadText(Tokens, H, Bitmap)) {
        // Rows before the bad sample are already filled, so the partial picture is discarded.
        Bitmap.FreeImage();
        Error = QStringLiteral("PPM sample is not a number.");
        return false;
    }
    return true;
}

bool TPPMImage::LoadFromStream(QByteArrayView Bytes, QString& Error)
{
    return ReadPPMBytes(Bytes, *this, Error);
}

QByteArray WritePPMBytes(const TDBitmap& Bitmap)
{
    QByteArray Out = QStringLiteral("P6\n%1 %2\n255\n").arg(Bitmap.Width()).arg(Bitmap.Height()).toLatin1();
    const qsizetype Header = Out.size();
    // The leading qsizetype makes the whole product wide, where int could overflow. A 2 by 1
    // picture takes 11 header bytes and 6 sample bytes.
    Out.resize(Header + qsizetype(3) * Bitmap.Width() * Bitmap.Height());
    auto* Dst = reinterpret_cast<std::uint8_t*>(Out.data()) + Header;
    // ChangeRB tells which end of the pixel holds red: the low byte when set, bits 16 to 23
    // otherwise. The casts below keep just the shifted-down byte.
    const int Red = Bitmap.ChangeRB ? 0 : 16, Blue = Bitmap.ChangeRB ? 16 : 0;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        const PPixel Row = Bitmap.GetPixelAddr(0, Y);
        for (int X = 0; X < Bitmap.Width(); ++X) {
            *Dst++ = std::uint8_t(Row[X] >> Red);
            *Dst++ = std::uint8_t(Row[X] >> 8);
            *Dst++ = std::uint8_t(Row[X] >> Blue);
        }
    }
    return Out;
}
