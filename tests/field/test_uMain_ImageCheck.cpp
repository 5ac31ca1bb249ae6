// The image method's check of its own solution: which wedges it solves exactly, and how far
// from 0 V the sides are where it does not.
#include "uMain_ImageCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

long double Radians(long double Degrees)
{
    return Degrees / 180 * Pi;
}

TPoint Polar(long double R, long double Degrees)
{
    return {R * std::cos(Radians(Degrees)), R * std::sin(Radians(Degrees))};
}

TFieldModel Scene(long double Degrees, TPoint A, TPoint B, bool Exact = false)
{
    TFieldModel M;
    M.Exact = Exact;
    M.Alpha = Radians(Degrees);
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = 0.00744L;
    M.Wires[0] = {A, 0.0017607981L};
    M.Wires[1] = {B, -0.0017607981L};
    M.BuildCharges();
    return M;
}

// The starting scene's wires at the same shares of the angle.
TFieldModel Shares(long double Degrees, bool Exact = false)
{
    return Scene(Degrees, Polar(15.95L, Degrees * 0.3847L), Polar(28.07L, Degrees * 0.7637L), Exact);
}

// Each sample on a thread of its own, the last one started first.
void OnThreads(int Count, const std::function<void(int)>& Work)
{
    std::vector<std::thread> Threads;
    for (int I = Count - 1; I >= 0; --I)
        Threads.emplace_back([&Work, I] { Work(I); });
    for (std::thread& T : Threads)
        T.join();
}

TEST(ImageCheck, TellsTheWedgesTheImagesSolveAndWhatIsWrongElsewhere)
{
    // A group that closes grounds both sides whatever the angle; its images inside the wedge
    // are then what is wrong.
    const struct {
        const char* Name;
        TFieldModel M;
        bool Exact, Inside;
        long double MinShare, MaxShare;
    } Cases[] = {
        {"30", Shares(30), true, false, 0, 0},
        {"45", Shares(45), true, false, 0, 0},
        {"60", Shares(60), true, false, 0, 0},
        {"90", Shares(90), true, false, 0, 0},
        {"180", Shares(180), true, false, 0, 0},
        {"72: 180 / 72 is no whole number", Shares(72), false, true, 0, 1e-12L},
        {"100", Shares(100), false, true, 0, 1e-12L},
        {"12.7", Shares(12.7L), false, true, 0, 1e-12L},
        {"12.73: cut off at the cap", Shares(12.73L), false, true, 0, 1},
        {"60, wire A on a side: one image over", Scene(60, Polar(15, 0), Polar(25, 20)), false, false, 1e-3L, 10},
        {"exact 100", Shares(100, true), true, false, 0, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TImageCheck Check = CheckImages(C.M);
        EXPECT_EQ(Check.Exact, C.Exact);
        EXPECT_EQ(Check.ImagesInside > 0, C.Inside) << Check.ImagesInside;
        EXPECT_GE(Check.SideShare, C.MinShare);
        EXPECT_LE(Check.SideShare, C.MaxShare);
        const TImageCheck Shared = CheckImages(C.M, OnThreads);
        EXPECT_EQ(Shared.Exact, Check.Exact);
        EXPECT_EQ(Shared.SideShare, Check.SideShare);
        EXPECT_EQ(Shared.ImagesInside, Check.ImagesInside);
    }
}

} // namespace
