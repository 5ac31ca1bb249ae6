// Induced charge on the grounded sides, field energy and capacitance coefficients: against the
// closed forms of a plane and of a right-angled wedge, and against the total that the exact
// field must induce on the whole wedge.
#include "uMain_Capacitance.h"
#include "uMain_Induced.h"
#include "WedgeScenes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace WedgeScenes;

void ExpectRelative(long double Actual, long double Expected, long double Tolerance)
{
    EXPECT_LE(std::fabs(Actual - Expected), Tolerance * std::fabs(Expected))
        << double(Actual) << " vs " << double(Expected);
}

long double LnOver2PiEps(long double V)
{
    return std::log(V) / (TwoPi * Eps);
}

class WholeWedge : public testing::TestWithParam<double> {};

// Every field line of a wire in the exact field ends on the grounded wedge.
TEST_P(WholeWedge, ExactFieldInducesMinusTauPerWire)
{
    const TFieldModel M = Fractions(GetParam(), true);
    const TInducedCharges Q = InducedCharges(M);
    ASSERT_EQ(Q.Problem, ipNone);
    ExpectRelative(Q.QInduced[0], -Tau, 1e-9L);
    ExpectRelative(Q.QInduced[1], Tau, 1e-9L);
}

INSTANTIATE_TEST_SUITE_P(Angles, WholeWedge, testing::Values(30.0, 45.0, 90.0, 100.0, 7.3, 180.0, 179.0));

// A wire at (a, h) over a plane: sigma = -Tau h / (pi ((x - a)^2 + h^2)), which gives
// -Tau (1/2 + atan(a / h) / pi) on the positive half and the rest on the negative half.
TEST(InducedCharge, PlaneSplitsAsTheClosedForm)
{
    const struct { bool Exact; TPoint A; } Cases[] = {
        {true, {15.628L, 3.19L}}, {false, {15.628L, 3.19L}}, {true, {-4, 0.25L}}, {false, {0.5L, 30}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Exact << " " << double(C.A.X) << "," << double(C.A.Y));
        const TFieldModel M = Scene(180, C.Exact, C.A, {25.845L, 10.9576L});
        const long double Share = 0.5L + std::atan(C.A.X / C.A.Y) / Pi;
        ExpectRelative(SideCharge(M, 0, wsXAxis), -Tau * Share, 1e-9L);
        ExpectRelative(SideCharge(M, 0, wsSecond), -Tau * (1 - Share), 1e-9L);
        const long double H = C.A.Y;
        for (long double X : {-3.0L, 0.0L, 7.5L, 40.0L}) {
            const TPoint On = {X, 0};
            const long double Sigma = -Tau * H / (Pi * ((X - C.A.X) * (X - C.A.X) + H * H));
            const long double Density = X >= 0 ? SideDensity(WireAlone(M, 0), wsXAxis, X)
                                                : SideDensity(WireAlone(M, 0), wsSecond, -On.X);
            ExpectRelative(Density, Sigma, 1e-12L);
        }
    }
}

// Where the angle is no whole part of 180 degrees the images land inside the wedge and the
// sides carry less than the wire's charge; the image method's figures show by how much.
TEST(InducedCharge, ImageMethodMissesWhereTheImagesDoNotFit)
{
    const TInducedCharges Exact = InducedCharges(Fractions(100, true));
    const TInducedCharges Images = InducedCharges(Fractions(100, false));
    ASSERT_EQ(Images.Problem, ipNone);
    EXPECT_GT(std::fabs(Images.QInduced[0] - Exact.QInduced[0]), 1e-3L * Tau);
    ExpectRelative(InducedCharges(Fractions(45, false)).QInduced[0], -Tau, 1e-9L);
}

TEST(InducedCharge, BadScenesGiveNoNumbers)
{
    const struct { const char* Name; TFieldModel M; TInducedProblem Problem; } Cases[] = {
        {"coinciding", Scene(30, false, {15, 3}, {15, 3}), ipCoincide},
        {"coinciding exact", Scene(30, true, {15, 3}, {15, 3}), ipCoincide},
        {"group cut off", Scene(1.234L, false, {15, 0.2L}, {25, 0.2L}), ipOpen},
        // On a side of a 60 degree wedge the wire loses its image in it: one charge is left over.
        {"group unbalanced", Scene(60, false, {15, 0.001L}, {25, 10}), ipOpen},
        // Wires far outside a 1 degree wedge among 720 images: the quadrature gives up in time.
        {"outside the wedge", Scene(1, false, {15.628L, 3.19L}, {25.845L, 10.9576L}), ipNoConvergence},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TInducedCharges Q = InducedCharges(C.M);
        EXPECT_EQ(Q.Problem, C.Problem);
        EXPECT_TRUE(std::isnan(Q.QInduced[0]) && std::isnan(Q.QSide[1][wsSecond]));
        const TCapacitanceMatrix K = CapacitanceMatrix(C.M);
        if (C.Problem == ipCoincide) {
            EXPECT_TRUE(std::isnan(K.C11) && std::isnan(K.C12) && std::isnan(K.C22));
        }
    }
}

// The potential coefficients over a plane and in a right-angled wedge, written out from the
// images; the capacitance matrix is their inverse.
struct TCoefficientCase {
    const char* Name;
    long double Degrees;
    bool Exact;
};

class Coefficients : public testing::TestWithParam<TCoefficientCase> {};

TEST_P(Coefficients, InvertTheClosedFormPotentialCoefficients)
{
    const TPoint A = {15.628L, 3.19L}, B = {25.845L, 10.9576L};
    const TFieldModel M = Scene(GetParam().Degrees, GetParam().Exact, A, B);
    const auto D = [](TPoint P, TPoint Q) { return std::hypot(P.X - Q.X, P.Y - Q.Y); };
    long double P11, P22, P12;
    if (GetParam().Degrees == 180) {
        P11 = LnOver2PiEps(2 * A.Y / WireR);
        P22 = LnOver2PiEps(2 * B.Y / WireR);
        P12 = LnOver2PiEps(D(A, {B.X, -B.Y}) / D(A, B));
    } else {
        const auto Self = [](TPoint P) { return LnOver2PiEps(2 * P.X * P.Y / (WireR * std::hypot(P.X, P.Y))); };
        P11 = Self(A);
        P22 = Self(B);
        P12 = LnOver2PiEps(D(A, {B.X, -B.Y}) * D(A, {-B.X, B.Y}) / (D(A, B) * D(A, {-B.X, -B.Y})));
    }
    const long double Det = P11 * P22 - P12 * P12;
    const TCapacitanceMatrix K = CapacitanceMatrix(M);
    ExpectRelative(K.C11, P22 / Det, 1e-12L);
    ExpectRelative(K.C22, P11 / Det, 1e-12L);
    ExpectRelative(K.C12, -P12 / Det, 1e-12L);
    ExpectRelative(K.C21, K.C12, 1e-14L);
    EXPECT_GT(K.C11, 0);
    EXPECT_LT(K.C12, 0);
    // The energy of the two charges: 1/2 Tau^2 (P11 + P22 - 2 P12).
    ExpectRelative(FieldEnergy(M, M.ComputeResults()), Tau * Tau * (P11 + P22 - 2 * P12) / 2, 1e-12L);
}

INSTANTIATE_TEST_SUITE_P(Wedges, Coefficients,
                         testing::Values(TCoefficientCase{"Plane", 180, false}, TCoefficientCase{"PlaneExact", 180, true},
                                         TCoefficientCase{"Right", 90, false}, TCoefficientCase{"RightExact", 90, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Reciprocity: the exact field obeys it for any wedge, the image charges wherever both groups
// are the whole set of reflections (a group that drops merged images breaks it).
TEST(Coefficients, MatrixIsSymmetric)
{
    const struct { double Degrees; bool Exact; } Cases[] = {
        {30, true}, {45, true}, {100, true}, {7.3, true}, {137, true}, {30, false}, {45, false}, {100, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Degrees << " " << C.Exact);
        const TCapacitanceMatrix K = CapacitanceMatrix(Fractions(C.Degrees, C.Exact));
        ExpectRelative(K.C21, K.C12, 1e-12L);
    }
}

} // namespace
