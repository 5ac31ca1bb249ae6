// The image view's user bitmap: the reduced copy below zoom 1, the blit of the visible part
// and the pixel grate at high zoom.
#include "uDImage.h"

#include <cmath>
#include <vector>

namespace {

// Source index of each destination position of a stretch from Count source pixels starting
// at First onto Size destination pixels (colour on colour: pixels are dropped or repeated).
std::vector<int> StretchMap(int First, int Count, int Size, int Skip, int Used)
{
    std::vector<int> Map(Used);
    for (int I = 0; I < Used; ++I)
        Map[I] = First + int((qint64(Skip + I) * Count) / Size);
    return Map;
}

}  // namespace

void StretchBlit(TDBitmap& Dest, const QRect& DestRect, const TDBitmap& Source, const QRect& SourceRect)
{
    if (DestRect.isEmpty() || SourceRect.isEmpty() || Dest.Empty() || Source.Empty())
        return;
    const QRect Visible = DestRect & QRect(0, 0, Dest.Width(), Dest.Height());
    if (Visible.isEmpty())
        return;
    const std::vector<int> Cols = StretchMap(SourceRect.left(), SourceRect.width(), DestRect.width(),
                                             Visible.left() - DestRect.left(), Visible.width());
    const std::vector<int> Rows = StretchMap(SourceRect.top(), SourceRect.height(), DestRect.height(),
                                             Visible.top() - DestRect.top(), Visible.height());
    // Source pixels outside the source leave the destination as it is.
    for (int J = 0; J < Visible.height(); ++J) {
        if (Rows[J] < 0 || Rows[J] >= Source.Height())
            continue;
        const PPixel From = Source.GetPixelAddr(0, Rows[J]);
        const PPixel To = Dest.GetPixelAddr(Visible.left(), Visible.top() + J);
        for (int I = 0; I < Visible.width(); ++I)
            if (Cols[I] >= 0 && Cols[I] < Source.Width())
                To[I] = From[Cols[I]];
    }
}

void TDImage::PrepareUserBitmap()
{
    const qint64 OffX = qint64(std::floor(FUserArea.left() * TargetZoom)) + FOfsX;
    const qint64 OffY = qint64(std::floor(FUserArea.top() * TargetZoom)) + FOfsY;
    FBlit = PrepareSource({FUserBitmap->Width(), FUserBitmap->Height()}, {Bitmap().Width(), Bitmap().Height()},
                          ActualZoom, OffX, OffY);
    FLayout.UserWidth = RoundSat(FLayout.UserWidth2 * TargetZoom);
    FLayout.UserHeight = RoundSat(FLayout.UserHeight2 * TargetZoom);
    if (!FBlit.Reduced) {
        BmpSourceS.reset();
    } else {
        if (!BmpSourceS)
            BmpSourceS = std::make_unique<TDBitmap>();
        // Rebuilt only when its size changes: owners call UserBitmapChanged after editing.
        const QSize Size = FBlit.ReducedSize;
        if (BmpSourceS->Width() != Size.width() || BmpSourceS->Height() != Size.height()) {
            BmpSourceS->SetSize(Size.width(), Size.height(), clAppWorkSpace);
            StretchBlit(*BmpSourceS, QRect(QPoint(0, 0), Size), *FUserBitmap,
                        QRect(0, 0, FUserBitmap->Width(), FUserBitmap->Height()));
        }
    }
    BmpS = BmpSourceS ? BmpSourceS.get() : FUserBitmap;
}

void TDImage::DrawUserBitmap()
{
    Bitmap().Bar(FBlit.DX, FBlit.DY, FBlit.DW - 1, FBlit.DH - 1, clAppWorkSpace, ef16);
    StretchBlit(Bitmap(), QRect(FBlit.DX + CenterOffset.x(), FBlit.DY + CenterOffset.y(), FBlit.DW, FBlit.DH), *BmpS,
                QRect(FBlit.SX, FBlit.SY, FBlit.SW, FBlit.SH));
    if (FGrate && ActualZoom >= 3)
        DrawGrate();
}

void TDImage::DrawGrate()
{
    if (FBlit.SW <= 0 || FBlit.SH <= 0)
        return;
    TDBitmap& B = Bitmap();
    // Lines past the back buffer are invisible, so the walk stops at its edge.
    const int Right = std::min(FLayout.UserWidth, B.Width());
    const int Bottom = std::min(FLayout.UserHeight, B.Height());
    for (int X : GrateLines(double(FBlit.DW) / FBlit.SW, FOfsX, Right))
        B.Line(X, 0, X, FLayout.UserHeight - 1, FGrateColor, ef12);
    for (int Y : GrateLines(double(FBlit.DH) / FBlit.SH, FOfsY, Bottom))
        B.Line(0, Y, FLayout.UserWidth - 1, Y, FGrateColor, ef12);
}
