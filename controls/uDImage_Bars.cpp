// Scroll-bar geometry of the image view: bar placement, thumbs, part rectangles and hit test.
#include "uDImage_Bars.h"

#include "uColor.h"

#include <algorithm>

namespace {

// Both ends are inclusive, so the defaults 0 and -1 describe an empty thumb.
struct TThumb {
    int First = 0;
    int Last = -1;
};

// The thumb of a bar whose visible Length shows part of Content pixels scrolled by Offset.
// Track is the room between the arrows; MinLength keeps a long content's thumb grabbable.
// The offset is clamped to the range the layout allows: after a resize the offset still
// follows the previous layout until the next fill, and the thumb must stay on its track.
TThumb PlaceThumb(int Length, int Track, int Content, int Offset, int MinLength, int Arrow, bool Rounded)
{
    // Content must exceed Length: Span is the divisor below and the upper bound of the clamp.
    const qint64 Span = qint64(Content) - Length;
    // The product is formed in 64 bits and narrowed only after the division. With Length 200,
    // Track 168 and Content 400 the thumb is 84 pixels long.
    const int L = std::max<int>(qint64(Length) * Track / Content, MinLength);
    const qint64 Ofs = std::clamp<qint64>(Offset, 0, Span);
    const qint64 Free = qint64(Track) - L;
    // Maps the scroll range onto the room the thumb leaves free. Continuing with Free 84, Span 200
    // and Arrow 16, offset 100 gives Start 42 and a thumb at 58..141; the full offset 200 gives
    // 100..183, flush with the end of the track.
    const qint64 Start = Rounded ? RoundDiv(Free * Ofs, Span) : Free * Ofs / Span;
    const int First = Arrow + static_cast<int>(Start);
    return {First, First + L - 1};
}

QRect Columns(int X1, int X2, int Y1, int Y2)
{
    // A thumb resting against an arrow leaves no track on that side, so the last column comes
    // before the first and the part counts as absent.
    if (X2 < X1 || Y2 < Y1)
        return {};
    return QRect(QPoint(X1, Y1), QPoint(X2, Y2));
}

// The tests run from top to bottom, so each needs only its lower edge. Ends without arrows count
// as picture, matching the empty rectangles of VertPartRect.
TMouseAction VertPartAt(const TScrollBars& B, int Y)
{
    const int HH = B.View.ScrollBarHHeight;
    if (Y < HH)
        return B.VertArrows ? mwScrollVD : mwScroll;
    if (Y < B.SliderVY1)
        return mwScrollVD2;
    if (Y <= B.SliderVY2)
        return mwScrollV;
    if (Y < B.ScrollBarVHeight - HH)
        return mwScrollVU2;
    if (Y < B.ScrollBarVHeight)
        return B.VertArrows ? mwScrollVU : mwScroll;
    return mwScroll;
}

TMouseAction HorzPartAt(const TScrollBars& B, int X, TMouseAction Other)
{
    const int VW = B.View.ScrollBarVWidth;
    if (X < VW)
        return mwScrollHD;
    if (X < B.SliderHX1)
        return mwScrollHD2;
    if (X <= B.SliderHX2)
        return mwScrollH;
    if (X < B.ScrollBarHWidth - VW)
        return mwScrollHU2;
    if (X < B.ScrollBarHWidth)
        return mwScrollHU;
    // Past the right end of the bar the answer already found for the vertical bar stands.
    return Other;
}

QRect HorzPartRect(const TScrollBars& B, TMouseAction Part)
{
    const int H = B.View.Height;
    const int HH = B.View.ScrollBarHHeight;
    const int VW = B.View.ScrollBarVWidth;
    const int N = B.ScrollBarHWidth;
    switch (Part) {
    case mwScrollHD: return Columns(0, VW - 1, H - HH, H - 1);
    case mwScrollHU: return Columns(N - VW, N - 1, H - HH, H - 1);
    case mwScrollH: return Columns(B.SliderHX1, B.SliderHX2, H - HH, H - 1);
    // The tracks stop one pixel short of the inclusive thumb: with a thumb at 58..141, bar length
    // 200 and arrows of 16, they cover 16..57 and 142..183.
    case mwScrollHD2: return Columns(VW, B.SliderHX1 - 1, H - HH, H - 1);
    case mwScrollHU2: return Columns(B.SliderHX2 + 1, N - VW - 1, H - HH, H - 1);
    default: return {};
    }
}

QRect VertPartRect(const TScrollBars& B, TMouseAction Part)
{
    const int W = B.View.Width;
    const int HH = B.View.ScrollBarHHeight;
    const int VW = B.View.ScrollBarVWidth;
    const int M = B.ScrollBarVHeight;
    switch (Part) {
    case mwScrollVD: return B.VertArrows ? Columns(W - VW, W - 1, 0, HH - 1) : QRect();
    case mwScrollVU: return B.VertArrows ? Columns(W - VW, W - 1, M - HH, M - 1) : QRect();
    case mwScrollV: return Columns(W - VW, W - 1, B.SliderVY1, B.SliderVY2);
    case mwScrollVD2: return Columns(W - VW, W - 1, HH, B.SliderVY1 - 1);
    case mwScrollVU2: return Columns(W - VW, W - 1, B.SliderVY2 + 1, M - HH - 1);
    default: return {};
    }
}

}  // namespace

bool IsBarPart(TMouseAction Action)
{
    // Relies on the order of TMouseAction: the bar parts are contiguous, the horizontal ones
    // first. A new value must keep that order.
    return Action >= mwScrollH && Action <= mwScrollVU2;
}

bool IsHorzBarPart(TMouseAction Action)
{
    return Action >= mwScrollH && Action <= mwScrollHU2;
}

bool IsTrackPart(TMouseAction Action)
{
    return Action == mwScrollHD2 || Action == mwScrollHU2 || Action == mwScrollVD2 || Action == mwScrollVU2;
}

TScrollBars PlaceScrollBars(const TImageLayout& Layout, const TViewMetrics& View, QPoint Offset)
{
    TScrollBars B;
    B.View = View;
    B.HType = Layout.HType;
    B.VType = Layout.VType;
    B.NowMaxWidth = Layout.NowMaxWidth;
    B.NowMaxHeight = Layout.NowMaxHeight;
    const int N = Layout.NowMaxWidth;
    const int M = Layout.NowMaxHeight;
    const int VW = View.ScrollBarVWidth;
    const int HH = View.ScrollBarHHeight;
    // A bar that fails this test keeps length 0 and an empty thumb. The check on UserWidth also
    // keeps PlaceThumb from dividing by zero.
    if (Layout.UserWidth > 0 && Layout.HType == 1 && 2 * HH < N) {
        const TThumb T = PlaceThumb(N, N - 2 * VW, Layout.UserWidth, Offset.x(), HH / 2, VW, true);
        B.ScrollBarHWidth = N;
        B.SliderHX1 = T.First;
        B.SliderHX2 = T.Last;
    }
    if (Layout.UserHeight > 0 && Layout.VType == 1 && 2 * VW < M) {
        const TThumb T = PlaceThumb(M, M - 2 * HH, Layout.UserHeight, Offset.y(), VW / 2, HH, false);
        B.ScrollBarVHeight = M;
        B.SliderVY1 = T.First;
        B.SliderVY2 = T.Last;
        // True when the bar's left column lies inside the view and the bar is at least two columns
        // wide.
        B.VertArrows = 0 <= View.Width - VW && View.Width - VW < View.Width - 1;
    }
    return B;
}

TMouseAction MouseWhereAt(const TScrollBars& B, int X, int Y)
{
    const TViewMetrics& V = B.View;
    if (X < 0 || Y < 0 || X >= V.Width || Y >= V.Height)
        return mwScroll;
    TMouseAction R = mwScroll;
    if (B.ScrollBarVHeight > 0 && X > V.Width - V.ScrollBarVWidth)
        R = VertPartAt(B, Y);
    if (B.ScrollBarHWidth == 0 || Y + V.ScrollBarHHeight <= V.Height)
        return R;
    // The horizontal bar is asked last and overrides the vertical result, which it gets as its
    // fallback.
    return HorzPartAt(B, X, R);
}

QRect BarPartRect(const TScrollBars& Bars, TMouseAction Part)
{
    // Must come before the IsBarPart test, which accepts horizontal parts too. The length check is
    // needed because an unpainted bar would still yield arrow rectangles.
    if (IsHorzBarPart(Part))
        return Bars.ScrollBarHWidth > 0 ? HorzPartRect(Bars, Part) : QRect();
    if (IsBarPart(Part))
        return Bars.ScrollBarVHeight > 0 ? VertPartRect(Bars, Part) : QRect();
    return {};
}

int HorzTrackLength(const TScrollBars& Bars)
{
    // Taken from the layout's visible width and not the painted length, so it is not zero for an
    // unpainted bar and turns negative when two arrows do not fit.
    return Bars.NowMaxWidth - 2 * Bars.View.ScrollBarVWidth;
}

int VertTrackLength(const TScrollBars& Bars)
{
    return Bars.NowMaxHeight - 2 * Bars.View.ScrollBarHHeight;
}
