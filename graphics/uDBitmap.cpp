// The bitmap store: pixel memory, sizing, addressing, colour conversion and copies.
#include "uDBitmap.h"

#include "uDBitmap_Blend.h"
#include "uReport.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int BitsPerPixel = 32;

std::int64_t RowBytes(int Width)
{
    return (std::int64_t(Width) * BitsPerPixel + 31) / 32 * 4;
}

// Exchanges the first and third byte of a 32-bit value.
TPixel SwapBytes02(TPixel P)
{
    return (P & 0xFF00FF00) | (P & 0xFF) << 16 | (P >> 16 & 0xFF);
}

} // namespace

int TDBitmap::WidthToByte() const
{
    return int(RowBytes(FWidth));
}

bool TDBitmap::SetSize(int NewWidth, int NewHeight, TColor InitialColor)
{
    NewWidth = std::clamp(NewWidth, 0, MaxWidth);
    NewHeight = std::clamp(NewHeight, 0, MaxHeight);
    if (NewWidth == FWidth && NewHeight == FHeight)
        return true;
    Release();
    const bool Sized = NewWidth < 1 || NewHeight < 1 || Allocate(NewWidth, NewHeight);
    if (Sized) {
        FWidth = NewWidth;
        FHeight = NewHeight;
        FByteX = WidthToByte();
    } else {
        ReportMessage(mlError,
                      QStringLiteral("TDBitmap: not enough memory for an image of %1 x %2 pixels.")
                          .arg(NewWidth)
                          .arg(NewHeight));
    }
    SetFullRect();
    if (FPixels) {
        FGLData = FPixels.get();
        FData = reinterpret_cast<PPixel>(reinterpret_cast<std::uint8_t*>(FGLData) +
                                         std::ptrdiff_t(FByteX) * (FHeight - 1));
        const TPixel Fill = InitialColor == clNone ? 0 : ColorToRGBStack(InitialColor);
        std::fill_n(FGLData, std::size_t(FByteX / 4) * std::size_t(FHeight), Fill);
    }
    return Sized;
}

void TDBitmap::Release()
{
    FPixels.reset();
    FWidth = FHeight = FByteX = 0;
    FData = FGLData = nullptr;
}

bool TDBitmap::Allocate(int NewWidth, int NewHeight)
{
    const std::int64_t Bytes = RowBytes(NewWidth) * NewHeight;
    if (Bytes > MaxBlockBytes)
        return false;
    FPixels.reset(new (std::nothrow) TPixel[std::size_t(Bytes / 4)]);
    return FPixels != nullptr;
}

void TDBitmap::SetFullRect()
{
    SetCutWindow({0, 0, FWidth - 1, FHeight - 1});
}

void TDBitmap::SetCutWindow(const TRect& Rect)
{
    GraphMinX = Rect.Left;
    GraphMinY = Rect.Top;
    GraphMaxX = Rect.Right;
    GraphMaxY = Rect.Bottom;
}

TRect TDBitmap::DrawableRect() const
{
    if (!FData)
        return {0, 0, -1, -1};
    return {std::max(GraphMinX, 0), std::max(GraphMinY, 0), std::min(GraphMaxX, FWidth - 1),
            std::min(GraphMaxY, FHeight - 1)};
}

TRect TDBitmap::ClippedRect(int X1, int Y1, int X2, int Y2) const
{
    const TRect Clip = DrawableRect();
    return {std::max(std::min(X1, X2), Clip.Left), std::max(std::min(Y1, Y2), Clip.Top),
            std::min(std::max(X1, X2), Clip.Right), std::min(std::max(Y1, Y2), Clip.Bottom)};
}

TColor TDBitmap::ColorToRGB(TColor C) const
{
    C = ::ColorToRGB(C);
    return (ChangeRB ? SwapBytes02(C) : C) & Blend::ColourBytes;
}

TPixel TDBitmap::ColorToRGBStack(TColor C) const
{
    C = ::ColorToRGB(C);
    return (ChangeRB ? C : SwapBytes02(C)) & Blend::ColourBytes;
}

void TDBitmap::SwapRB()
{
    const TRect R = DrawableRect();
    for (int Y = R.Top; Y <= R.Bottom; ++Y) {
        const PPixel Row = GetPixelAddr(0, Y);
        std::transform(Row, Row + FWidth, Row, SwapBytes02);
    }
}

QImage::Format TDBitmap::PixelFormat() const
{
    return ChangeRB ? QImage::Format_RGBX8888 : QImage::Format_RGB32;
}

void TDBitmap::FromBitmap(const TDBitmap* BmpS)
{
    if (!BmpS || BmpS == this)
        return;
    if (!SetSize(BmpS->Width(), BmpS->Height()))
        return;
    if (FGLData)
        std::memcpy(FGLData, BmpS->GLData(), std::size_t(FByteX) * std::size_t(FHeight));
    Transparent = BmpS->Transparent;
    TransparentColor = BmpS->TransparentColor;
}

void TDBitmap::FromBitmap(const QImage& BmpS)
{
    const QImage Source = BmpS.convertToFormat(PixelFormat());
    if (!SetSize(Source.width(), Source.height()))
        return;
    for (int Y = 0; Y < FHeight; ++Y) {
        const auto* From = reinterpret_cast<const TPixel*>(Source.constScanLine(Y));
        // The fourth byte is cleared as every colour operation of the bitmap writes it.
        std::transform(From, From + FWidth, GetPixelAddr(0, Y),
                       [](TPixel P) { return P & Blend::ColourBytes; });
    }
}

void TDBitmap::ToBitmap(QImage& BmpD) const
{
    if (Empty()) {
        BmpD = QImage();
        return;
    }
    BmpD = QImage(FWidth, FHeight, PixelFormat());
    for (int Y = 0; Y < FHeight; ++Y) {
        const TPixel* From = GetPixelAddr(0, Y);
        // Qt reads the fourth byte of these formats as opacity.
        std::transform(From, From + FWidth, reinterpret_cast<TPixel*>(BmpD.scanLine(Y)),
                       [](TPixel P) { return P | Blend::FourthByte; });
    }
}

namespace {

// True when the painter copies pixels one to one into pixels without an alpha channel. Qt
// copies the fourth byte of the bitmap's formats unchanged, and the colour operations write it
// as 0: a destination that keeps alpha would take the picture as transparent.
bool CopiesOpaque(QPainter& DC)
{
    const QPaintDevice* Device = DC.paintEngine() ? DC.paintEngine()->paintDevice() : nullptr;
    if (!Device || DC.transform().type() > QTransform::TxTranslate)
        return false;
    if (Device->devType() == QInternal::Image)
        return !static_cast<const QImage*>(Device)->hasAlphaChannel();
    if (Device->devType() == QInternal::Pixmap)
        return !static_cast<const QPixmap*>(Device)->hasAlphaChannel();
    return false;
}

} // namespace

void TDBitmap::DrawToDC(QPainter& DC, int Left, int Top) const
{
    if (Empty())
        return;
    if (!CopiesOpaque(DC)) {
        QImage Image;
        ToBitmap(Image);
        DC.drawImage(Left, Top, Image);
        return;
    }
    // The rows as they lie in memory, bottom row first, each copied to its place: no copy of
    // the frame, and every row a plain block copy (Qt draws an upside-down image pixel by pixel).
    const QImage Rows(reinterpret_cast<const uchar*>(FGLData), FWidth, FHeight, FByteX, PixelFormat());
    for (int Y = 0; Y < FHeight; ++Y)
        DC.drawImage(QPoint(Left, Top + Y), Rows, QRect(0, FHeight - 1 - Y, FWidth, 1));
}
