// The arrow grid: field values at the grid points, lengths by their logarithm, and the shapes.
#include "uMain_Arrows.h"

#include "uMain_Canvas.h"
#include "uMain_Conductor.h"
#include "uMain_Workers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr TColor ArrowColor = 0xFFFFFF;
constexpr TColor ArrowOutlineColor = 0x000000;
constexpr double ArrowWidth = 1.0, ArrowOutlineWidth = 3.0;
// The head's two strokes: their length as a share of the arrow's, at most HeadLength pixels, and
// their angle to the shaft.
constexpr double HeadShare = 0.35, HeadLength = 6, HeadAngle = 0.45;

// The first site at or after the frame's first pixel, in the frame's pixels: the sites lie half
// a spacing past the multiples of ArrowSpacing in the zoomed picture.
int FirstSite(int Offset)
{
    const long long From = static_cast<long long>(Offset) - ArrowSpacing / 2;
    const long long K = From >= 0 ? (From + ArrowSpacing - 1) / ArrowSpacing : -(-From / ArrowSpacing);
    return int(K * ArrowSpacing - From);
}

bool WithinWire(const TFieldModel& Model, const TPoint& P)
{
    return std::any_of(Model.Charges.begin(), Model.Charges.end(),
                       [&](const TQ& C) { return Distance(C.P, P) < Model.WireR; });
}

// The field at an arrow's site, or nothing where no arrow stands.
std::optional<TPoint> SiteField(const TFieldModel& Model, const TFieldFrame& Frame, double X, double Y)
{
    const TPoint P = ScreenToWorld(Model, Frame, X, Y);
    if (ReadOutInConductor(Model, P, Frame.Layers.Conductor) || WithinWire(Model, P))
        return std::nullopt;
    const TPoint E = Model.GetE(P);
    const long double Abs = VectorAbs(E);
    if (!(Abs > 0) || !std::isfinite(Abs))
        return std::nullopt;
    return E;
}

} // namespace

std::vector<TFieldArrow> ComputeArrows(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                                       TRowWorkers* Workers)
{
    const int X0 = FirstSite(Frame.OfsX), Y0 = FirstSite(Frame.OfsY);
    const int Columns = X0 < Width ? (Width - X0 + ArrowSpacing - 1) / ArrowSpacing : 0;
    const int Rows = Y0 < Height ? (Height - Y0 + ArrowSpacing - 1) / ArrowSpacing : 0;
    std::vector<std::optional<TPoint>> Fields(std::size_t(Columns) * std::size_t(Rows));
    const auto ComputeRow = [&](int J, int) {
        for (int I = 0; I < Columns; ++I)
            Fields[std::size_t(J) * Columns + I] =
                SiteField(Model, Frame, X0 + I * ArrowSpacing, Y0 + J * ArrowSpacing);
    };
    if (Workers)
        Workers->Run(Rows, ComputeRow);
    else
        for (int J = 0; J < Rows; ++J)
            ComputeRow(J, 0);
    long double Strongest = 0;
    for (const auto& E : Fields)
        if (E)
            Strongest = std::max(Strongest, VectorAbs(*E));
    std::vector<TFieldArrow> Arrows;
    for (int J = 0; J < Rows; ++J)
        for (int I = 0; I < Columns; ++I)
            if (const auto& E = Fields[std::size_t(J) * Columns + I]) {
                const long double Abs = VectorAbs(*E);
                const double Decades = double(std::log10(Strongest / Abs));
                Arrows.push_back({double(X0 + I * ArrowSpacing), double(Y0 + J * ArrowSpacing), double(E->X / Abs),
                                  double(-E->Y / Abs),
                                  std::max(ArrowMinLength, ArrowMaxLength - ArrowPixelsPerDecade * Decades)});
            }
    return Arrows;
}

namespace {

void ArrowShape(TPictureCanvas& Canvas, const TFieldArrow& A, TColor Color, double Width)
{
    const double Half = A.Length / 2;
    const double TipX = A.X + A.DX * Half, TipY = A.Y + A.DY * Half;
    Canvas.Line(A.X - A.DX * Half, A.Y - A.DY * Half, TipX, TipY, Color, Width);
    const double Head = std::min(HeadLength, HeadShare * A.Length);
    for (const double Turn : {HeadAngle, -HeadAngle}) {
        const double C = std::cos(Turn), S = std::sin(Turn);
        const double BX = -(A.DX * C - A.DY * S), BY = -(A.DX * S + A.DY * C);
        Canvas.Line(TipX, TipY, TipX + BX * Head, TipY + BY * Head, Color, Width);
    }
}

} // namespace

void PaintArrows(TPictureCanvas& Canvas, const std::vector<TFieldArrow>& Arrows)
{
    for (const TFieldArrow& A : Arrows)
        ArrowShape(Canvas, A, ArrowOutlineColor, ArrowOutlineWidth);
    for (const TFieldArrow& A : Arrows)
        ArrowShape(Canvas, A, ArrowColor, ArrowWidth);
}
