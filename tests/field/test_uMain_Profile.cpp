// The line profile and the surface charge curves, sampled in double precision, against the
// model's own extended-precision evaluation at the same points.
#include "uMain_Profile.h"
#include "uMain_SideCurves.h"
#include "WedgeScenes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace WedgeScenes;

TFieldModel Scene(long double Degrees, bool Exact)
{
    return Fractions(Degrees, Exact);
}

// Name becomes the suffix of the generated test's name, so it must be unique in the list and hold
// only letters, digits and underscores; hence Exact7_3 for 7.3 degrees.
struct TProfileCase {
    const char* Name;
    long double Degrees;
    bool Exact;
};

class Profile : public testing::TestWithParam<TProfileCase> {};

// The segment runs from near the apex through wire A, whose inside has no values, to beyond B.
TEST_P(Profile, SamplesAgreeWithTheModel)
{
    const TFieldModel M = Scene(GetParam().Degrees, GetParam().Exact);
    const TPoint A = M.Wires[0].P, B = M.Wires[1].P;
    // P0 is A / 4 and P1 is 7 A / 4, so A is the midpoint. With 2001 samples, number 1000 has T =
    // 0.5 and falls on the centre of wire A, which makes the final check on Inside meaningful.
    const TPoint P0 = {A.X / 4, A.Y / 4}, P1 = {A.X * 2 - P0.X, A.Y * 2 - P0.Y};
    const int Points = 2001;
    const TProfile Pr = FieldProfile(M, P0, P1, Points);
    ASSERT_FALSE(Pr.Degenerate);
    ASSERT_EQ(Pr.Samples.size(), size_t(Points));
    const long double Length = Distance(P0, P1);
    const long double UX = (P1.X - P0.X) / Length, UY = (P1.Y - P0.Y) / Length;
    // Typical magnitudes of the scene keep the tolerances above zero where a curve crosses zero.
    // The field's tolerance also adds the local strength, so it widens near a wire.
    const long double FiScale = std::fabs(M.GetFi(B)), EScale = VectorAbs(M.GetE({(A.X + B.X) / 2, (A.Y + B.Y) / 2}));
    int Inside = 0;
    for (int I = 0; I < Points; ++I) {
        const TProfileSample& S = Pr.Samples[I];
        const long double T = (long double)I / (Points - 1);
        const TPoint P = {P0.X + (P1.X - P0.X) * T, P0.Y + (P1.Y - P0.Y) * T};
        SCOPED_TRACE(I);
        EXPECT_NEAR(S.S, double(Length * T), 1e-12 * double(Length));
        // Inside the wire the position S is still checked, but all four values must be NaN. The
        // model comparison is skipped there because NaN fails every EXPECT_NEAR.
        if (Distance(P, A) < M.WireR) {
            ++Inside;
            EXPECT_TRUE(std::isnan(S.Fi) && std::isnan(S.E) && std::isnan(S.EAlong) && std::isnan(S.EAcross));
            continue;
        }
        const TPoint E = M.GetE(P);
        const long double Fi = M.GetFi(P);
        EXPECT_NEAR(S.Fi, double(Fi), 1e-11 * double(FiScale));
        EXPECT_NEAR(S.E, double(VectorAbs(E)), 1e-11 * double(EScale + VectorAbs(E)));
        // EAlong is the dot product with the unit vector (UX, UY), EAcross the one with its left
        // normal (-UY, UX). For a segment along +x they are E.X and E.Y.
        EXPECT_NEAR(S.EAlong, double(E.X * UX + E.Y * UY), 1e-11 * double(EScale + VectorAbs(E)));
        EXPECT_NEAR(S.EAcross, double(E.Y * UX - E.X * UY), 1e-11 * double(EScale + VectorAbs(E)));
    }
    EXPECT_GT(Inside, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Profile,
                         testing::Values(TProfileCase{"Images30", 30, false}, TProfileCase{"Exact30", 30, true},
                                         TProfileCase{"Exact100", 100, true}, TProfileCase{"Exact7_3", 7.3L, true},
                                         TProfileCase{"Images100", 100, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ProfileEdges, DegenerateSegmentsAndPointsOutsideGiveNoNumbers)
{
    const TFieldModel M = Scene(30, false);
    EXPECT_TRUE(FieldProfile(M, {10, 2}, {10, 2}, 100).Degenerate);
    EXPECT_TRUE(FieldProfile(M, {10, 2}, {10, 2}, 100).Samples.empty());
    // A single point is as degenerate as two equal ends.
    EXPECT_TRUE(FieldProfile(M, {10, 2}, {11, 2}, 1).Degenerate);
    // From below the x axis into the wedge: the part outside has no values.
    const TProfile Pr = FieldProfile(M, {10, -2}, {10, 2}, 5);
    // The samples lie at y = -2, -1, 0, 1 and 2. Number 2 is on the x axis itself, and the
    // boundary counts as field.
    ASSERT_EQ(Pr.Samples.size(), 5u);
    EXPECT_TRUE(std::isnan(Pr.Samples[0].Fi) && std::isnan(Pr.Samples[1].E));
    EXPECT_TRUE(std::isfinite(Pr.Samples[2].Fi) && std::isfinite(Pr.Samples[4].EAcross));
    const struct { TPoint P; bool In; } Probes[] = {
        {{10, 2}, true}, {{10, 0}, true}, {{0, 0}, true}, {{10, -1e-9L}, false}, {Polar(10, 31), false},
        {M.Wires[0].P, false}, {{M.Wires[1].P.X + 0.005L, M.Wires[1].P.Y}, false}, {{-1, 1}, false},
    };
    for (const auto& C : Probes)
        EXPECT_EQ(ProbeInField(M, C.P), C.In) << double(C.P.X) << "," << double(C.P.Y);
}

// Far out the images' contributions nearly cancel, so the tolerance scales with the curve's peak.
TEST(SideCurves, AgreeWithTheModelsDensity)
{
    for (const bool Exact : {false, true}) {
        SCOPED_TRACE(Exact);
        const TFieldModel M = Scene(45, Exact);
        const TSideCurves C = SideCurves(M, 301);
        ASSERT_EQ(C.R.size(), 301u);
        EXPECT_EQ(C.R.front(), 0);
        EXPECT_NEAR(C.R.back(), SideCurveReach * 26, 1e-12);
        for (int W = 0; W < 2; ++W) {
            // Density keeps one curve for each wire, so each is compared with a scene that has
            // only that wire's charge.
            const TFieldModel Alone = WireAlone(M, W);
            for (TWedgeSide Side : {wsXAxis, wsSecond}) {
                const std::vector<double>& Curve = C.Density[Side][W];
                double Peak = 0;
                for (double D : Curve)
                    Peak = std::max(Peak, std::fabs(D));
                // Sample 0, at R = 0, counts for the peak but is not compared. Every seventh
                // sample from 1 to 295 is.
                for (size_t I = 1; I < C.R.size(); I += 7)
                    EXPECT_NEAR(Curve[I], double(SideDensity(Alone, Side, C.R[I])), 1e-13 * Peak);
            }
        }
    }
}

} // namespace
