// The arrow grid: field values at the grid points, lengths by their logarithm, and the shapes.
#include "uMain_Arrows.h"

#include "uMain_Canvas.h"
#include "uMain_Conductor.h"
#include "uMain_FastField.h"
#include "uMain_Workers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr TColor ArrowColor = 0xFFFFFF;
constexpr TColor ArrowOutlineColor = 0x000000;
// The head's length as a share of the arrow's, at most HeadLength pixels; the half widths of the
// head and the shaft.
constexpr double HeadShare = 0.35, HeadLength = 7, HeadHalfWidth = 3.5, ShaftHalfWidth = 1;

// The first site at or after the frame's first pixel, in the frame's pixels: the sites lie half
// a spacing past the multiples of ArrowSpacing in the zoomed picture.
int FirstSite(int Offset)
{
    const long long From = static_cast<long long>(Offset) - ArrowSpacing / 2;
    const long long K = From >= 0 ? (From + ArrowSpacing - 1) / ArrowSpacing : -(-From / ArrowSpacing);
    return int(K * ArrowSpacing - From);
}

// The field at an arrow's site, or nothing where no arrow stands. An arrow only shows a direction
// and a logarithm, so the double precision of the plots' evaluation is ample.
std::optional<TPoint> SiteField(const TFieldModel& Model, const TFastField& Field, const TFieldFrame& Frame, double X,
                                double Y)
{
    const TPoint P = ScreenToWorld(Model, Frame, X, Y);
    if (ReadOutInConductor(Model, P, Frame.Layers.Conductor) || Field.NearACharge(double(P.X), double(P.Y)))
        return std::nullopt;
    double Fi, EX, EY;
    Field.At(double(P.X), double(P.Y), Fi, EX, EY);
    const double Abs = std::hypot(EX, EY);
    if (!(Abs > 0) || !std::isfinite(Abs))
        return std::nullopt;
    return TPoint{EX, EY};
}

} // namespace

std::vector<TFieldArrow> ComputeArrows(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                                       TRowWorkers* Workers)
{
    const int X0 = FirstSite(Frame.OfsX), Y0 = FirstSite(Frame.OfsY);
    const int Columns = X0 < Width ? (Width - X0 + ArrowSpacing - 1) / ArrowSpacing : 0;
    const int Rows = Y0 < Height ? (Height - Y0 + ArrowSpacing - 1) / ArrowSpacing : 0;
    std::vector<std::optional<TPoint>> Fields(std::size_t(Columns) * std::size_t(Rows));
    const TFastField Field(Model);
    const auto ComputeRow = [&](int J, int) {
        for (int I = 0; I < Columns; ++I)
            Fields[std::size_t(J) * Columns + I] =
                SiteField(Model, Field, Frame, X0 + I * ArrowSpacing, Y0 + J * ArrowSpacing);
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

// The seven corners of an arrow: the shaft's two tail corners and two neck corners, the head's
// two barbs and its tip.
constexpr int ArrowCorners = 7;

void AddArrowCorners(std::vector<TScreenPoint>& Points, const TFieldArrow& A)
{
    const double Half = A.Length / 2, Head = std::min(HeadLength, HeadShare * A.Length);
    const double NX = -A.DY, NY = A.DX;
    const auto At = [&](double Along, double Across) {
        return TScreenPoint{A.X + A.DX * Along + NX * Across, A.Y + A.DY * Along + NY * Across};
    };
    Points.push_back(At(-Half, ShaftHalfWidth));
    Points.push_back(At(Half - Head, ShaftHalfWidth));
    Points.push_back(At(Half - Head, HeadHalfWidth));
    Points.push_back(At(Half, 0));
    Points.push_back(At(Half - Head, -HeadHalfWidth));
    Points.push_back(At(Half - Head, -ShaftHalfWidth));
    Points.push_back(At(-Half, -ShaftHalfWidth));
}

} // namespace

void PaintArrows(TPictureCanvas& Canvas, const std::vector<TFieldArrow>& Arrows)
{
    std::vector<TScreenPoint> Points;
    Points.reserve(Arrows.size() * ArrowCorners);
    for (const TFieldArrow& A : Arrows)
        AddArrowCorners(Points, A);
    Canvas.Polygons(Points, ArrowCorners, ArrowColor, ArrowOutlineColor);
}
