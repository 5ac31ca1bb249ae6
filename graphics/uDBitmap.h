// The program's own 32-bit raster image, with direct access to its bottom-up pixel rows.
#pragma once

#include "uColor.h"
#include "uRect.h"

#include <QByteArrayView>
#include <QImage>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

// One pixel; in memory (with ChangeRB false) blue, green, red and a fourth byte that the
// colour operations write as 0 and otherwise ignore.
using TPixel = std::uint32_t;
using PPixel = TPixel*;

// How a drawing operation combines its colour with the pixels: ef01 … ef15 blend in
// sixteenths of the new colour, ef16 writes, ef00 draws nothing.
enum TEffect : std::uint8_t {
    ef00, ef01, ef02, ef03, ef04, ef05, ef06, ef07, ef08,
    ef09, ef10, ef11, ef12, ef13, ef14, ef15, ef16,
    efAdd, efSub, efAdd127, efSub127, efXor, efNeg, efDif
};

// The styles of the gradient and pattern generator.
enum TGenFunc : std::uint8_t {
    gfSpecHorz, gfSpecVert, gfTriaHorz, gfTriaVert, gfLineHorz, gfLineVert, gfCLineHorz,
    gfCLineVert, gfRandomLines, gfRandom, gfFadeHorz, gfFadeVert, gfFade2x, gfFadeIOH,
    gfFadeIOV, gfFade2xx, gfNone
};

// The four colours C0 … C3 handed to the generator.
using TGenColors = std::array<TColor, 4>;

// Where DrawArrow's arrow points.
enum TArrowOrient : std::uint8_t { aoUp, aoLeft, aoDown, aoRight };

// Told the progress of a long operation before each row, as (Row × 1024) div Rows and
// (Row × 1024) mod Rows; returning true stops the operation.
using TInterruptProcedure = std::function<bool(int Progress, int Remainder)>;

// Extensions of the picture files the program reads, in its order of preference (the logo
// search runs from the end), and the shorter list of the window texture and the about logo.
extern const QStringList PictureExtensions;
extern const QStringList TexturePictureExtensions;

// Asks the user for the JPEG quality (1 … 100) before a save; false cancels the save.
// Installed from above once the integer input dialog exists; until then the default is used.
using TJpegQualityAsker = std::function<bool(int& Quality)>;
inline constexpr int DefaultJpegQuality = 90;
void SetJpegQualityAsker(TJpegQualityAsker Asker);

class TDBitmap;
// Loads the window texture, "Form" with the first of TexturePictureExtensions that exists in
// Folder; false when there is none or it cannot be read.
bool LoadFormTexture(const QString& Folder, TDBitmap& Texture);
// The window texture of the program's graphics folder, looked for once per process; null
// when there is none.
const TDBitmap* FormTexture();

class TDBitmap {
public:
    // Largest sizes SetSize accepts before it reports a failure.
    static constexpr int MaxWidth = 536870912;
    static constexpr int MaxHeight = 1073741824;
    // The pixel block must stay addressable with 32-bit signed byte offsets.
    static constexpr std::int64_t MaxBlockBytes = 0x7FFFFFFF;

    TDBitmap() = default;
    ~TDBitmap() = default;
    TDBitmap(const TDBitmap&) = delete;
    TDBitmap& operator=(const TDBitmap&) = delete;

    // Resizes; the pixels are kept only when the size does not change, otherwise the new
    // image is filled with InitialColor (clNone: black). A failed allocation is reported and
    // leaves the bitmap empty; the result tells whether the size was set.
    bool SetSize(int NewWidth, int NewHeight, TColor InitialColor = clNone);
    void FreeImage() { SetSize(0, 0, clNone); }
    bool Empty() const { return FWidth < 1 || FHeight < 1; }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Bytes per row; rows are bottom-up, so the stride from row Y to Y + 1 is -ByteX.
    int ByteX() const { return FByteX; }
    // Address of the top row (row 0); null when empty.
    PPixel Data() const { return FData; }
    // Address of the bottom row, the lowest address of the pixel block; null when empty.
    PPixel GLData() const { return FGLData; }
    // Address of pixel (X, Y) without any bounds check.
    PPixel GetPixelAddr(int X, int Y) const
    {
        return reinterpret_cast<PPixel>(reinterpret_cast<std::uint8_t*>(FData) -
                                        std::ptrdiff_t(Y) * FByteX) + X;
    }
    int WidthToByte() const;

    // The clip rectangle (cut window), inclusive bounds. Operations clip to it and, whatever it
    // was set to, never to anything outside the bitmap.
    int GraphMinX = 0;
    int GraphMinY = 0;
    int GraphMaxX = -1;
    int GraphMaxY = -1;
    void SetFullRect();
    TRect CutWindow() const { return {GraphMinX, GraphMinY, GraphMaxX, GraphMaxY}; }
    void SetCutWindow(const TRect& Rect);

    // Pixel bytes in red, green, blue order instead of blue, green, red.
    bool ChangeRB = false;
    // When set, fills and blends leave pixels of TransparentColor unchanged.
    bool Transparent = false;
    TColor TransparentColor = clNone;

    // C resolved, red and blue exchanged when ChangeRB is set, fourth byte cleared.
    TColor ColorToRGB(TColor C) const;
    // C resolved as the pixel value to store: red and blue exchanged unless ChangeRB is set.
    TPixel ColorToRGBStack(TColor C) const;
    // Exchanges the blue and red bytes of the whole rows inside the clip rectangle.
    void SwapRB();

    // Fills the rectangle, bounds inclusive and in any order, with C through Effect.
    void Bar(int XD1, int YD1, int XD2, int YD2, TColor C, TEffect Effect);
    void Bar(TColor C, TEffect Effect) { Bar(0, 0, FWidth - 1, FHeight - 1, C, Effect); }
    void Bar(const TRect& Rect, TColor C, TEffect Effect)
    {
        Bar(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, C, Effect);
    }
    // The anti-aliased outline (not a fill) of the rectangle from (XD1, YD1) to (XD2, YD2),
    // pen width 1, integer coordinates on pixel centres. Effect is accepted for symmetry
    // with the fill; anti-aliased drawing is always opaque.
    void Bar(double XD1, double YD1, double XD2, double YD2, TColor C, TEffect Effect);
    // An anti-aliased line of the given pen width, integer coordinates on pixel centres.
    // Effect is accepted for symmetry with the other lines and not used.
    void Line(double X1, double Y1, double X2, double Y2, TColor Color, TEffect Effect,
              double Width);

    // One pixel blended with the rounding rule, inside the clip rectangle only; Color is a
    // converted pixel value (ColorToRGBStack).
    void Pix(int X, int Y, TPixel Color, TEffect Effect);
    // A horizontal or vertical line of Pix; slanted lines draw nothing.
    void LineFast(int X1, int Y1, int X2, int Y2, TPixel Color, TEffect Effect);
    // Horizontal and vertical lines pixel by pixel with Effect, slanted ones anti-aliased.
    void Line(int X1, int Y1, int X2, int Y2, TColor Color, TEffect Effect);
    // Rectangle outline whose every pixel is blended once.
    void Rec(int X1, int Y1, int X2, int Y2, TColor C, TEffect Effect);
    // A three-dimensional frame of Lines lines: C1 top and left, C2 bottom and right, their
    // mix in the two remaining corners.
    void Border(int X1, int Y1, int X2, int Y2, TColor C1, TColor C2, int Lines, TEffect Effect);
    void Border(TColor C1, TColor C2, int Lines, TEffect Effect);
    // A sunken filled box.
    void BarBorder(int X1, int Y1, int X2, int Y2, TColor C, TEffect Effect);
    // Copies the source range (XS1, YS1)–(XS2, YS2) to (XD1, YD1) with Effect, clipped to both
    // clip rectangles; source pixels of the source's transparent colour are left out.
    void Bmp(int XD1, int YD1, const TDBitmap* BmpS, int XS1, int YS1, int XS2, int YS2,
             TEffect Effect);
    void Bmp(int XD1, int YD1, const TDBitmap* BmpS, TEffect Effect);
    // Tiles the source over the whole bitmap.
    void Texture(const TDBitmap* BmpS, TEffect Effect);
    // Resamples BmpS (null: this bitmap) to NewX × NewY by area averaging; false when the
    // size is not positive, the memory is lacking or Interrupt stopped it (a resize of the
    // bitmap itself then leaves it as it was).
    bool Resize(int NewX, int NewY, const TDBitmap* BmpS = nullptr,
                const TInterruptProcedure& Interrupt = {});
    // Draws the whole source rotated, mirrored, scaled or sheared about this bitmap's centre;
    // Kind 0 … 14, Angle in 1/1024 of a turn.
    void RotatedBmp(const TDBitmap* BmpS, int Kind, int Angle, TEffect Effect);
    // Fills the rectangle (inclusive, any corner order) with a generated gradient or pattern,
    // shifted by Offset pixels; false when Interrupt stopped it.
    bool GenerateRGBEx(int X1, int Y1, int X2, int Y2, TGenFunc Func, const TGenColors& Colors,
                       TEffect Effect = ef16, int Offset = 0,
                       const TInterruptProcedure& Interrupt = {});
    bool GenerateRGB(TGenFunc Func, const TGenColors& Colors, TEffect Effect = ef16,
                     const TInterruptProcedure& Interrupt = {});
    // The standard window background: a gradient between lighter and darker shades of Color.
    void FormBitmap(TColor Color);
    // A scroll-bar button face with an arrow.
    void DrawArrow(int X1, int Y1, int X2, int Y2, bool Down, bool Hot, TArrowOrient Orient,
                   TEffect ScrollEf);
    // The number of distinct 32-bit pixel values; counting stops once it exceeds Limit.
    int ColorCount(int Limit) const;

    // Loads a picture file chosen by its extension (see uDBitmap_Load.cpp); problems are
    // reported with the file name and give false with an empty bitmap.
    bool LoadFromFile(const QString& FileName) { return LoadFromFileEx(FileName); }
    bool LoadFromFileEx(const QString& FileName);
    // The fast reader of uncompressed BMP files: 1 loaded, 0 failed (reported), -1 a variant
    // it does not read (the caller falls back to the general reader).
    int ReadBitmapFromFile(const QString& FileName);
    // Decodes Bytes by the lower-case extension Ext; false with Error set on failure.
    bool ReadFromStream(QByteArrayView Bytes, const QString& Ext, QString& Error);
    // Chooses TransparentColor by a majority of the pixels at the corners; Transparent is set
    // only when one colour wins.
    void TryTransparent();
    // Writes the picture in the format of the file's extension; problems are reported.
    bool SaveToFile(const QString& FileName) const;

    // Copies the whole bitmap to the painter's device with its top-left at (Left, Top).
    void DrawToDC(QPainter& DC, int Left, int Top) const;
    // Copies size, pixels and transparency settings; nothing when BmpS is null.
    void FromBitmap(const TDBitmap* BmpS);
    // Copies size and pixels of a Qt image of any format (its alpha is dropped).
    void FromBitmap(const QImage& BmpS);
    // Gives BmpD this bitmap's size and pixels, top row first, as an opaque image.
    void ToBitmap(QImage& BmpD) const;

    // The clip rectangle cut down to the bitmap; Left > Right or Top > Bottom when empty.
    TRect DrawableRect() const;
    // The rectangle with corners (X1, Y1), (X2, Y2) in any order, inclusive, cut down to
    // DrawableRect; Left > Right or Top > Bottom when nothing is left.
    TRect ClippedRect(int X1, int Y1, int X2, int Y2) const;
    // The Qt image format that reads the pixel bytes as they lie in memory.
    QImage::Format PixelFormat() const;

private:
    void Release();
    void Swap(TDBitmap& Other);
    bool ResizeFrom(int NewX, int NewY, const TDBitmap& Source, const TInterruptProcedure& Interrupt);
    void RotateFrom(const TDBitmap& Source, int Kind, int Angle, TEffect Effect);
    void DrawArrowHead(const TRect& Box, TArrowOrient Orient, TEffect Effect);
    bool Allocate(int NewWidth, int NewHeight);

    std::unique_ptr<TPixel[]> FPixels;
    int FWidth = 0;
    int FHeight = 0;
    int FByteX = 0;
    PPixel FData = nullptr;
    PPixel FGLData = nullptr;
};
