// Picture files into the bitmap: the choice of reader by extension, and the reports.
#include "PPMImage.h"
#include "TGAImage.h"
#include "uDBitmap.h"
#include "uFileBytes.h"
#include "uPictureBytes.h"
#include "uPictureCodecs.h"
#include "uReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cerrno>
#include <cstring>
#include <map>

// Turns picture files into TDBitmap pixels. LoadFromFileEx lower-cases the extension, offers a bmp
// to the fast reader first, and otherwise passes the file's bytes to ReadFromStream, which looks
// up a reader in a table keyed by that extension. Helpers below the dispatcher return their error
// text, and the file-level methods report it together with the file name. TryTransparent guesses a
// key colour from the corners of a bitmap that is already filled. FormTexture loads one shared
// picture on first use and keeps the result.
const QStringList PictureExtensions = {"bmp", "jpg", "jpeg", "jfif", "gif", "png",
                                       "ppm", "tga", "tif", "tiff"};
// The order is the search order of LoadFormTexture: a png is taken before a gif, and an ico comes
// last.
const QStringList TexturePictureExtensions = {"png", "gif", "jpg", "jpeg", "ico"};

namespace {

// Room for the largest picture the readers accept, with its headers.
constexpr std::int64_t MaxPictureFileBytes = std::int64_t(320) << 20;
// Serves both as the fill behind an icon and as its key colour, so the two uses must stay equal
// for the uncovered pixels to count as transparent.
constexpr TColor IconBackground = 0x818283;

QString WithFileName(const QString& Text, const QString& FileName)
{
    return Text + QLatin1Char('\n') + FileName;
}

QString MissingFileText()
{
    return QStringLiteral("Error Code %1 - %2").arg(ENOENT).arg(QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// Anything but rbTooLarge is worded as a general input/output error, so call this for failed reads
// and not for rbOK.
QString ReadBytesFailureText(TReadBytesResult Result)
{
    return Result == rbTooLarge ? PictureTooLargeText()
                                : QStringLiteral("Error Code %1 - %2").arg(EIO).arg(QString::fromLocal8Bit(std::strerror(EIO)));
}

// Flattens the icon onto a plain background, because the key colour has no partial transparency:
// half-transparent edges are blended with the background and stay opaque.
bool DrawIcon(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    QImage Icon;
    if (!ReadQtPicture(Bytes, "ico", Icon, Error))
        return false;
    QImage Canvas(Icon.size(), QImage::Format_RGB32);
    Canvas.fill(QColor(GetRValue(IconBackground), GetGValue(IconBackground), GetBValue(IconBackground)));
    // The temporary painter ends with this statement, so the canvas is complete before FromBitmap
    // reads it.
    QPainter(&Canvas).drawImage(0, 0, Icon);
    Bitmap.FromBitmap(Canvas);
    Bitmap.Transparent = true;
    Bitmap.TransparentColor = IconBackground;
    return true;
}

bool ReadThroughQt(QByteArrayView Bytes, const char* Format, TDBitmap& Bitmap, QString& Error)
{
    QImage Image;
    if (!ReadQtPicture(Bytes, Format, Image, Error))
        return false;
    Bitmap.FromBitmap(Image);
    return !Bitmap.Empty();
}

using TStreamReader = bool (*)(QByteArrayView, TDBitmap&, QString&);

// Keys are lower case without a dot, and both TIFF spellings share one Qt format name. The map is
// built on the first call and then reused.
const std::map<QString, TStreamReader>& StreamReaders()
{
    static const std::map<QString, TStreamReader> Readers = {
        {"bmp", [](QByteArrayView B, TDBitmap& P, QString& E) { return ReadThroughQt(B, "bmp", P, E); }},
        {"jpg", ReadJpegBytes},
        {"jpeg", ReadJpegBytes},
        {"jfif", ReadJpegBytes},
        {"gif", ReadGifBytes},
        {"png", ReadPngBytes},
        {"ppm", ReadPPMBytes},
        {"tga", ReadTGABytes},
        {"tif", [](QByteArrayView B, TDBitmap& P, QString& E) { return ReadThroughQt(B, "tiff", P, E); }},
        {"tiff", [](QByteArrayView B, TDBitmap& P, QString& E) { return ReadThroughQt(B, "tiff", P, E); }},
        {"ico", DrawIcon},
    };
    return Readers;
}

} // namespace

bool ReadQtPicture(QByteArrayView Bytes, const char* Format, QImage& Image, QString& Error)
{
    // QBuffer works on a QByteArray that must outlive it, hence the local copy declared first.
    QByteArray Data = Bytes.toByteArray();
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer, Format);
    // The limit is in megabytes at four bytes per pixel: 67108864 pixels give 256. Zero would
    // switch Qt's limit off, so the lowest value is 1. The setting is static in Qt and also holds
    // for later readers.
    Reader.setAllocationLimit(int(std::max<std::int64_t>(1, PictureMaxPixels() * 4 >> 20)));
    // The size is asked before decoding so that an oversized picture is refused early. A format
    // that cannot tell its size gives an invalid one and is left to the allocation limit. The
    // product is formed in 64 bits, as 70000 × 70000 overflows an int.
    const QSize Size = Reader.size();
    if (Size.isValid() && std::int64_t(Size.width()) * Size.height() > PictureMaxPixels()) {
        Error = PictureTooLargeText();
        return false;
    }
    if (!Reader.read(&Image) || Image.isNull()) {
        Error = Reader.errorString();
        return false;
    }
    return true;
}

// Ext must already be lower case, since the lookup is exact. On failure the bitmap is left empty,
// even when a reader had begun to fill it.
bool TDBitmap::ReadFromStream(QByteArrayView Bytes, const QString& Ext, QString& Error)
{
    const auto Reader = StreamReaders().find(Ext);
    if (Reader == StreamReaders().end()) {
        FreeImage();
        Error = QStringLiteral("Picture format not supported.");
        return false;
    }
    // Cleared before the reader runs, because the icon and GIF readers set it themselves; clearing
    // it afterwards would lose their result.
    Transparent = false;
    if (Reader->second(Bytes, *this, Error))
        return true;
    FreeImage();
    return false;
}

// Reports its own failures but stays silent on brNotRead, which tells the caller to try another
// reader.
int TDBitmap::ReadBitmapFromFile(const QString& FileName)
{
    QByteArray Bytes;
    const TReadBytesResult Read = ReadFileBytes(FileName, MaxPictureFileBytes, Bytes);
    if (Read != rbOK) {
        ReportMessage(mlError, WithFileName(ReadBytesFailureText(Read), FileName));
        return brFailed;
    }
    QString Error;
    const TBmpResult Result = ReadBmpBytes(Bytes, *this, Error);
    if (Result == brFailed)
        ReportMessage(mlError, WithFileName(Error, FileName));
    return Result;
}

bool TDBitmap::LoadFromFileEx(const QString& FileName)
{
    // The old picture goes first, so a missing file also leaves the bitmap empty.
    FreeImage();
    // FIXME: expand the name with the program folders and offer a retry once the file object
    // and the message dialog exist.
    if (!QFileInfo(FileName).isFile()) {
        ReportMessage(mlError, WithFileName(MissingFileText(), FileName));
        return false;
    }
    const auto Loaded = [this] {
        if (ChangeRB)
            SwapRB();
        return true;
    };
    const QString Ext = QFileInfo(FileName).suffix().toLower();
    const int Fast = Ext == QLatin1String("bmp") ? ReadBitmapFromFile(FileName) : brNotRead;
    // A brFailed has already been reported and ends here without a second message. With brNotRead
    // the file is read again below and goes through the table.
    if (Fast != brNotRead)
        return Fast == brLoaded && Loaded();
    QByteArray Bytes;
    const TReadBytesResult Read = ReadFileBytes(FileName, MaxPictureFileBytes, Bytes);
    QString Error;
    if (Read != rbOK)
        Error = ReadBytesFailureText(Read);
    else if (ReadFromStream(Bytes, Ext, Error))
        return Loaded();
    ReportMessage(mlError, WithFileName(QStringLiteral("TDBitmap: ") + Error, FileName));
    return false;
}

// Takes three pixels at each corner, twelve in all, and makes the most frequent colour the
// transparent one. A tie for first place leaves the bitmap opaque. Sides under two pixels are
// refused because R - 1 or B - 1 would fall outside.
void TDBitmap::TryTransparent()
{
    Transparent = false;
    if (FWidth < 2 || FHeight < 2)
        return;
    const int R = FWidth - 1, B = FHeight - 1;
    const int Samples[][2] = {{0, 0}, {1, 0}, {0, 1}, {R, 0}, {R - 1, 0}, {R, 1},
                              {0, B}, {1, B}, {0, B - 1}, {R, B}, {R - 1, B}, {R, B - 1}};
    std::map<TPixel, int> Counts;
    // The top byte is masked off, so pixels that differ only there count as one colour.
    for (const auto& S : Samples)
        ++Counts[*GetPixelAddr(S[0], S[1]) & 0x00FFFFFF];
    int Best = 0, BestCount = 0;
    TPixel Winner = 0;
    for (const auto& [Pixel, Count] : Counts) {
        if (Count > Best) {
            Winner = Pixel;
            Best = Count;
            // A new maximum restarts the tie count: counts of 3, 3 and 6 end with BestCount 1 and
            // a winner, while 6 and 6 end with 2 and none.
            BestCount = 1;
        } else if (Count == Best) {
            ++BestCount;
        }
    }
    if (BestCount != 1)
        return;
    // Without ChangeRB a pixel holds red in its high colour byte and TColor in its low one, so the
    // two are exchanged.
    TransparentColor = ChangeRB ? Winner : ExchangeRB(Winner);
    Transparent = true;
}

// The first existing file decides: if it fails to load, later extensions are not tried.
bool LoadFormTexture(const QString& Folder, TDBitmap& Texture)
{
    for (const QString& Ext : TexturePictureExtensions) {
        const QString Name = QDir(Folder).filePath(QStringLiteral("Form.") + Ext);
        if (QFileInfo(Name).isFile())
            return Texture.LoadFromFileEx(Name);
    }
    return false;
}

// The static owns the bitmap, so callers must not delete it. A failed load is remembered as null
// and not repeated.
const TDBitmap* FormTexture()
{
    // FIXME: take the graphics folder from the program folders once they exist.
    static const std::unique_ptr<TDBitmap> Texture = [] {
        auto Loaded = std::make_unique<TDBitmap>();
        const QString Folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Graphics");
        return LoadFormTexture(Folder, *Loaded) ? std::move(Loaded) : nullptr;
    }();
    return Texture.get();
}
