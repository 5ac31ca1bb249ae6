// The image method's own check: the wedge angle, the groups, the sides sampled and the images
// counted inside the wedge.
#include "uMain_ImageCheck.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A wedge of 180 / n degrees, within the rounding of the angle typed in degrees.
bool WholeFraction(long double Alpha)
{
    const long double N = Pi / Alpha;
    return std::fabs(N - std::nearbyint(N)) < 1e-9L;
}

// Radii along each side, geometrically from far inside the wires to well beyond them; a group
// cut off at the cap has thousands of charges, so the samples are few.
constexpr int SidePoints = 40;
constexpr long double InnerShare = 1e-3L, OuterShare = 4;

long double LargestSidePotential(const TFieldModel& M, const TForEach& ForEach)
{
    const long double Reach = std::max(std::hypot(M.Wires[0].P.X, M.Wires[0].P.Y), std::hypot(M.Wires[1].P.X, M.Wires[1].P.Y));
    std::array<long double, SidePoints> Largest{};
    const auto Sample = [&](int I) {
        const long double R = Reach * InnerShare * std::pow(OuterShare / InnerShare, I / (SidePoints - 1.0L));
        Largest[std::size_t(I)] = std::max(std::fabs(M.GetFi({R, 0})),
                                           std::fabs(M.GetFi({R * std::cos(M.Alpha), R * std::sin(M.Alpha)})));
    };
    if (ForEach)
        ForEach(SidePoints, Sample);
    else
        for (int I = 0; I < SidePoints; ++I)
            Sample(I);
    return *std::max_element(Largest.begin(), Largest.end());
}

// Farther than this from both sides (metres), an image is inside rather than on a side.
constexpr long double SideMargin = 0.005L;

int CountImagesInside(const TFieldModel& M)
{
    int Inside = 0;
    for (int I = 0; I < M.ChargeCount(); ++I) {
        const TPoint& P = M.Charges[I].P;
        const long double R = std::hypot(P.X, P.Y), Theta = std::atan2(P.Y, P.X);
        if (I != 0 && I != M.FirstB && Theta > 0 && Theta < M.Alpha && R * std::sin(Theta) > SideMargin &&
            R * std::sin(M.Alpha - Theta) > SideMargin)
            ++Inside;
    }
    return Inside;
}

} // namespace

TImageCheck CheckImages(const TFieldModel& M, const TForEach& ForEach)
{
    TImageCheck Check;
    if (M.Exact || M.Charges.empty())
        return Check;
    Check.Exact = WholeFraction(M.Alpha) && !M.CapReached && !M.Unbalanced;
    if (!Check.Exact) {
        const long double FiA = std::fabs(M.GetFi(M.Charges[0].P));
        Check.SideShare = FiA > 0 ? LargestSidePotential(M, ForEach) / FiA : 0;
        Check.ImagesInside = CountImagesInside(M);
    }
    return Check;
}
