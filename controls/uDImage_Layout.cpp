// Layout arithmetic of the image view, free of widgets so that it can be checked on its own.
#include "uDImage_Layout.h"

#include "uColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double IntMin = std::numeric_limits<int>::min();
constexpr double IntMax = std::numeric_limits<int>::max();

int Saturate(qint64 X)
{
    return static_cast<int>(std::clamp<qint64>(X, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Sizes of an inclusive range; a user area may span the whole 32-bit range.
int SpanOf(int First, int Last)
{
    return Saturate(qint64(Last) - First + 1);
}

// Delphi's Frac: the fraction with the sign of the argument.
double Frac(double X)
{
    return X - std::trunc(X);
}

int CeilSat(double X)
{
    return RoundSat(std::ceil(X));
}

// Bar state of the horizontal bar before the vertical one is known: 2 means "needed only when
// the vertical bar takes its room".
int FirstHType(int UserWidth, const TViewMetrics& View)
{
    if (View.Width < UserWidth)
        return 1;
    if (qint64(View.Width) - View.ScrollBarVWidth < UserWidth)
        return 2;
    return 0;
}

}  // namespace

int RoundSat(double X)
{
    if (std::isnan(X))
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::clamp(std::nearbyint(X), IntMin, IntMax));
}

TImageLayout ComputeLayout(const QRect& UserArea, double Zoom, const TViewMetrics& View)
{
    TImageLayout L;
    L.UserWidth2 = SpanOf(UserArea.left(), UserArea.right());
    L.UserHeight2 = SpanOf(UserArea.top(), UserArea.bottom());
    L.UserWidth = RoundSat(L.UserWidth2 * Zoom);
    L.UserHeight = RoundSat(L.UserHeight2 * Zoom);

    int HType = FirstHType(L.UserWidth, View);
    int VType = 0;
    if (View.Height < L.UserHeight) {
        VType = 1;
        if (HType == 2)
            HType = 1;
    } else if (qint64(View.Height) - View.ScrollBarHHeight < L.UserHeight) {
        // The content fits only without the horizontal bar: a bar shown for the width pulls
        // in the vertical one, a bar that was needed only for the vertical one goes.
        VType = HType == 1 ? 1 : 0;
        if (HType == 2)
            HType = 0;
    } else if (HType == 2) {
        HType = 0;
    }
    L.HType = HType;
    L.VType = VType;
    L.NowMaxWidth = View.Width - VType * View.ScrollBarVWidth;
    L.NowMaxHeight = View.Height - HType * View.ScrollBarHHeight;
    L.MaxOfsX = Saturate(qint64(L.UserWidth) - L.NowMaxWidth);
    L.MaxOfsY = Saturate(qint64(L.UserHeight) - L.NowMaxHeight);
    return L;
}

QPoint OffsetRange(QPoint Offset, const TImageLayout& Layout)
{
    const int X = std::max(std::min(Offset.x(), Layout.MaxOfsX), 0);
    const int Y = std::max(std::min(Offset.y(), Layout.MaxOfsY), 0);
    return {X, Y};
}

QPoint ZoomOffset(QPoint Offset, double OldZoom, double NewZoom, QSize Visible)
{
    const double HalfW = Visible.width() / 2.0;
    const double HalfH = Visible.height() / 2.0;
    return {RoundSat(NewZoom * (Offset.x() + HalfW) / OldZoom - HalfW),
            RoundSat(NewZoom * (Offset.y() + HalfH) / OldZoom - HalfH)};
}

std::optional<double> FitZoom(TDisplayMode Mode, const TImageLayout& Layout, const TViewMetrics& View)
{
    switch (Mode) {
    case dmFitImage:
        if (Layout.UserWidth2 > 0 && Layout.UserHeight2 > 0)
            return std::min(double(View.Height) / Layout.UserHeight2, double(View.Width) / Layout.UserWidth2);
        break;
    case dmFitWidth:
        if (Layout.UserWidth2 != 0)
            return double(Layout.NowMaxWidth) / Layout.UserWidth2;
        break;
    case dmFitHeight:
        if (Layout.UserHeight2 != 0)
            return double(Layout.NowMaxHeight) / Layout.UserHeight2;
        break;
    case dmCustom:
        break;
    }
    return std::nullopt;
}

int OffsetOnRectAxis(int Offset, int Lo, int Hi, int Visible)
{
    const qint64 End = qint64(Offset) + Visible;
    const bool Covers = Lo < Offset && End < Hi;
    const bool Inside = Lo >= Offset && Hi < End;
    if (Covers || Inside)
        return Offset;
    const qint64 ToLo = qint64(Lo) - Offset;
    const qint64 ToHi = qint64(Hi) - End + 1;
    const qint64 Move = std::llabs(ToLo) < std::llabs(ToHi) ? ToLo : ToHi;
    return Saturate(Offset + Move);
}

TSourceBlit PrepareSource(QSize Source, QSize View, double Zoom, qint64 OffX, qint64 OffY)
{
    TSourceBlit B;
    const double M = Zoom;
    if (M > 1) {
        // The part of the first source pixel that is scrolled off.
        B.DX = -RoundSat(M * Frac(OffX / M));
        B.DY = -RoundSat(M * Frac(OffY / M));
    }
    B.SW = CeilSat(View.width() / M - B.DX);
    B.SH = CeilSat(View.height() / M - B.DY);
    B.DW = RoundSat(M * B.SW);
    B.DH = RoundSat(M * B.SH);
    if (M > 1) {
        B.SX = RoundSat(std::trunc(OffX / M));
        B.SY = RoundSat(std::trunc(OffY / M));
    } else {
        B.SX = Saturate(OffX);
        B.SY = Saturate(OffY);
    }
    const QSize Content(RoundSat(Source.width() * M), RoundSat(Source.height() * M));
    if (Content.width() >= Source.width() && Content.height() >= Source.height())
        return B;
    // Below zoom 1 the blit comes 1:1 from a reduced copy of the whole source.
    B.Reduced = true;
    B.ReducedSize = Content;
    B.SW = B.DW;
    B.SH = B.DH;
    return B;
}

std::vector<int> GrateLines(double Step, int Offset, int Limit)
{
    std::vector<int> Lines;
    // Below one pixel per step (or not a number) the grid would be a solid fill.
    if (!(Step >= 1))
        return Lines;
    const int K = RoundSat(Step);
    // C++'s % keeps the sign of the dividend, as the grate's first line expects.
    double X = double((qint64(K) - Offset) % K);
    for (int Pos = RoundSat(X); Pos < Limit; Pos = RoundSat(X)) {
        Lines.push_back(Pos);
        X += Step;
    }
    return Lines;
}

void TFillRate::CountFill(quint32 Now)
{
    ++IntervalFillCount;
    // Unsigned subtraction stays right across the wrap of the clock.
    const quint32 Elapsed = Now - IntervalStartTime;
    if (Elapsed < 1000)
        return;
    // The first interval has no start to measure from.
    if (IntervalStartTime != 0)
        FPS = quint32(RoundDiv<quint64>(quint64(IntervalFillCount) * 1000000, Elapsed));
    IntervalFillCount = 0;
    IntervalStartTime = Now;
}
