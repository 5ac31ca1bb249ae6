// The exact solution of the field model: agreement with the image charges where they close,
// grounded sides, field against the potential's gradient, forces against the energy, and
// finite figures for any scene.
#include "uMain_Model.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <complex>
#include <random>

namespace {

long double Radians(long double Degrees)
{
    return Degrees / 180 * Pi;
}

TPoint Polar(long double R, long double Degrees)
{
    return {R * std::cos(Radians(Degrees)), R * std::sin(Radians(Degrees))};
}

// Wires at fixed fractions of the wedge, as the angle changes.
TFieldModel Scene(long double Degrees, bool Exact, long double R = 0.001L)
{
    TFieldModel M;
    M.Exact = Exact;
    M.Alpha = Radians(Degrees);
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = R;
    M.Wires[0] = {Polar(16, Degrees * 0.3L), 0.0017607981L};
    M.Wires[1] = {Polar(26, Degrees * 0.55L), -0.0017607981L};
    M.BuildCharges();
    return M;
}

void ExpectRelative(long double Actual, long double Expected, long double Tolerance, long double Scale = 0)
{
    const long double Allowed = Tolerance * std::max(std::fabs(Expected), Scale);
    EXPECT_LE(std::fabs(Actual - Expected), Allowed) << double(Actual) << " vs " << double(Expected);
}

void ExpectVector(const TVectorResult& Actual, const TVectorResult& Expected, long double Tolerance)
{
    ExpectRelative(Actual.X, Expected.X, Tolerance, Expected.Abs);
    ExpectRelative(Actual.Y, Expected.Y, Tolerance, Expected.Abs);
    ExpectRelative(Actual.Abs, Expected.Abs, Tolerance);
}

std::vector<long double> Figures(const TFieldResults& R)
{
    return {R.FiA, R.FiAB, R.FiB, R.CA0, R.CAB, R.CB0, R.EA.X, R.EA.Y, R.EA.Abs, R.EAB.X, R.EAB.Y,
            R.EAB.Abs, R.EB.X, R.EB.Y, R.EB.Abs, R.FA.X, R.FA.Y, R.FA.Abs, R.FB.X, R.FB.Y, R.FB.Abs,
            R.SigX1, R.SigX12, R.SigX2};
}

// The closed form in quadruple precision, written from the map w = z^p directly: with
// u = w / w0 and c = conj(w0) / w0 = e^(-2 i p theta0), a wire contributes
// Fi = K/2 ln(|u - c|² / |u - 1|²) = K/2 log1p(-2 Re(u (conj c - 1)) / |u - 1|²) and
// dF/dz = K p u (c - 1) / (z (u - c) (u - 1)); E = (-Re dF/dz, Im dF/dz).
struct TQuadField {
    __float128 Fi = 0, EX = 0, EY = 0;
};

TQuadField QuadReference(const TFieldModel& M, TPoint At)
{
    using TQuad = __float128;
    using TComplex = std::complex<TQuad>;
    const auto Unit = [](TQuad Angle) { return TComplex(cosq(Angle), sinq(Angle)); };
    const TQuad Pi = acosq(-1), X = At.X, Y = At.Y, P = Pi / TQuad(M.Alpha);
    const TQuad R = hypotq(X, Y), Theta = atan2q(Y, X);
    TQuadField Sum;
    for (const TQ& Wire : M.Wires) {
        const TQuad K = TQuad(Wire.Q) / (TQuad(M.Epsilon) * 2 * Pi);
        const TQuad R0 = hypotq(TQuad(Wire.P.X), TQuad(Wire.P.Y)), Theta0 = atan2q(TQuad(Wire.P.Y), TQuad(Wire.P.X));
        const TComplex U = expq(P * logq(R / R0)) * Unit(P * (Theta - Theta0));
        const TComplex C = Unit(-2 * P * Theta0);
        const TQuad Ratio = -2 * (U * (std::conj(C) - TQuad(1))).real() / std::norm(U - TQuad(1));
        Sum.Fi += K / 2 * log1pq(Ratio);
        const TComplex Derivative = K * P * U * (C - TQuad(1)) / (TComplex(X, Y) * (U - C) * (U - TQuad(1)));
        Sum.EX -= Derivative.real();
        Sum.EY += Derivative.imag();
    }
    return Sum;
}

} // namespace

TEST(ExactField, KeepsOnlyTheWiresAndNeverCaps)
{
    const TFieldModel M = Scene(1.234L, true);
    EXPECT_EQ(M.ChargeCount(), 2);
    EXPECT_EQ(M.FirstB, 1);
    EXPECT_FALSE(M.CapReached);
    // The picture spans the circle of the farther wire, with the usual margins.
    EXPECT_NEAR(double(M.MinX), -26 - 52.0 / 8, 1e-12);
    EXPECT_NEAR(double(M.MaxY), 26 + 26.0 / 8 + (52 + 52.0 / 8) / 8 - 26.0 / 8, 1e-12);
}

// Where 180 / Alpha is whole the image charges are exact too: both ways must give the same
// potential, field and every figure of the Results window.
TEST(ExactField, AgreesWithTheImageChargesWhereTheyClose)
{
    for (const long double Degrees : {30.0L, 45.0L, 60.0L, 90.0L, 180.0L}) {
        SCOPED_TRACE(double(Degrees));
        const TFieldModel Images = Scene(Degrees, false), Exact = Scene(Degrees, true);
        ASSERT_FALSE(Images.CapReached);
        const long double Scale = std::fabs(Images.ComputeResults().FiA);
        // Inside the wedge, near a wire (within and beyond its radius), and outside the wedge; not
        // so far away that the image charges' sum cancels to fewer digits than the test asks.
        const TPoint A = Exact.Wires[0].P;
        for (const TPoint P : {Polar(3, Degrees / 2), Polar(40, Degrees * 0.9L), Polar(21, Degrees * 0.45L),
                               TPoint{A.X + 0.0004L, A.Y}, TPoint{A.X, A.Y + 0.002L}, Polar(10, -Degrees / 3),
                               Polar(30, Degrees + 20), Polar(100, Degrees / 5)}) {
            SCOPED_TRACE(double(P.X));
            ExpectRelative(Exact.GetFi(P), Images.GetFi(P), 1e-12L, Scale * 1e-6L);
            const TPoint EI = Images.GetE(P), EE = Exact.GetE(P);
            ExpectVector({EE.X, EE.Y, VectorAbs(EE)}, {EI.X, EI.Y, VectorAbs(EI)}, 1e-12L);
        }
        const std::vector<long double> I = Figures(Images.ComputeResults()), E = Figures(Exact.ComputeResults());
        for (size_t K = 0; K < I.size(); ++K) {
            SCOPED_TRACE(K);
            ExpectRelative(E[K], I[K], 1e-12L);
        }
    }
}

// The sides are grounded for every angle, also where the image charges never close.
TEST(ExactField, BothSidesAreAtZeroVolts)
{
    for (const long double Degrees : {1.0L, 7.3L, 30.0L, 100.0L, 179.0L, 180.0L}) {
        SCOPED_TRACE(double(Degrees));
        const TFieldModel M = Scene(Degrees, true);
        const long double FiA = std::fabs(M.ComputeResults().FiA);
        for (const long double R : {1e-3L, 0.5L, 16.0L, 26.0L, 300.0L, 1000.0L}) {
            EXPECT_LE(std::fabs(M.GetFi({R, 0})), 1e-9L * FiA);
            const TPoint Side = Polar(R, Degrees);
            EXPECT_LE(std::fabs(M.GetFi(Side)), 1e-9L * FiA);
        }
    }
}

// The field is minus the gradient of the potential, inside the wedge and across its sides.
TEST(ExactField, FieldIsTheGradientOfThePotential)
{
    for (const long double Degrees : {1.0L, 7.3L, 45.0L, 100.0L, 179.0L}) {
        SCOPED_TRACE(double(Degrees));
        const TFieldModel M = Scene(Degrees, true);
        for (const long double Fraction : {0.05L, 0.3L, 0.5L, 0.97L, 1.2L, -0.1L})
            for (const long double R : {2.0L, 15.0L, 20.0L, 60.0L}) {
                SCOPED_TRACE(double(Fraction * 1000 + R));
                const TPoint P = Polar(R, Degrees * Fraction);
                const long double H = 1e-6L * R;
                const long double GX = (M.GetFi({P.X + H, P.Y}) - M.GetFi({P.X - H, P.Y})) / (2 * H);
                const long double GY = (M.GetFi({P.X, P.Y + H}) - M.GetFi({P.X, P.Y - H})) / (2 * H);
                const TPoint E = M.GetE(P);
                const long double Abs = VectorAbs(E);
                EXPECT_NEAR(double(E.X), double(-GX), double(1e-6L * Abs + 1e-30L));
                EXPECT_NEAR(double(E.Y), double(-GY), double(1e-6L * Abs + 1e-30L));
            }
    }
}

// The force on a wire is minus the gradient of the energy (QA FiA + QB FiB) / 2 with respect to
// the wire's place: this checks that only the wire's own free-space field is left out.
TEST(ExactField, ForcesAreTheEnergyGradient)
{
    for (const long double Degrees : {7.3L, 45.0L, 100.0L, 179.0L}) {
        SCOPED_TRACE(double(Degrees));
        TFieldModel M = Scene(Degrees, true);
        const auto Energy = [&M](int Wire, long double DX, long double DY) {
            TFieldModel Moved = M;
            Moved.Wires[Wire].P.X += DX;
            Moved.Wires[Wire].P.Y += DY;
            Moved.BuildCharges();
            const TFieldResults R = Moved.ComputeResults();
            return (Moved.Wires[0].Q * R.FiA + Moved.Wires[1].Q * R.FiB) / 2;
        };
        const TFieldResults R = M.ComputeResults();
        const TVectorResult Forces[2] = {R.FA, R.FB};
        const long double H = 1e-5L;
        for (int Wire = 0; Wire < 2; ++Wire) {
            const long double FX = -(Energy(Wire, H, 0) - Energy(Wire, -H, 0)) / (2 * H);
            const long double FY = -(Energy(Wire, 0, H) - Energy(Wire, 0, -H)) / (2 * H);
            EXPECT_NEAR(double(Forces[Wire].X), double(FX), double(1e-6L * Forces[Wire].Abs));
            EXPECT_NEAR(double(Forces[Wire].Y), double(FY), double(1e-6L * Forces[Wire].Abs));
        }
    }
}

// Random angles, wire places (on the sides, at the apex, outside the wedge included), radii and
// points: every figure is a number. A capacitance is undefined only over a zero potential.
TEST(ExactField, AnySceneGivesNumbers)
{
    std::mt19937_64 Random(20);
    std::uniform_real_distribution<long double> Angle(1, 180), Coordinate(0, 1000), Unit(0, 1);
    const auto Place = [&]() -> TPoint {
        switch (Random() % 6) {
        case 0: return {0, 0};
        case 1: return {Coordinate(Random), 0};
        case 2: return {Unit(Random) * 1e-3L, Unit(Random) * 1e-3L};
        default: return {Coordinate(Random), Coordinate(Random)};
        }
    };
    for (int N = 0; N < 3000; ++N) {
        TFieldModel M;
        M.Exact = true;
        const long double Degrees = N % 10 == 0 ? 1 : Angle(Random);
        M.Alpha = Radians(Degrees);
        M.Epsilon = (1 + 999 * Unit(Random)) * VacuumPermittivity;
        M.WireR = std::pow(10.0L, -6 + 9 * Unit(Random));
        const long double Tau = std::pow(10.0L, -6 + 9 * Unit(Random));
        M.Wires[0] = {Place(), Tau};
        M.Wires[1] = {Place(), -Tau};
        if (N % 7 == 0)
            M.Wires[1].P = Polar(Coordinate(Random), Degrees);
        M.BuildCharges();
        SCOPED_TRACE(::testing::Message() << N << " alpha " << double(Degrees));
        const TFieldResults R = M.ComputeResults();
        const std::vector<long double> F = Figures(R);
        for (size_t K = 0; K < F.size(); ++K) {
            const bool Capacitance = K >= 3 && K <= 5;
            const long double Over[] = {R.FiA, R.FiA - R.FiB, R.FiB};
            if (Capacitance && Over[K - 3] == 0)
                continue;
            ASSERT_FALSE(std::isnan(F[K])) << "figure " << K;
        }
        for (int P = 0; P < 4; ++P) {
            const TPoint At = P == 0 ? M.Wires[Random() % 2].P : Place();
            ASSERT_FALSE(std::isnan(M.GetFi(At)));
            const TPoint E = M.GetE(At);
            ASSERT_FALSE(std::isnan(E.X) || std::isnan(E.Y));
        }
    }
}

TEST(ExactField, AgreesWithTheClosedFormInQuadruplePrecisionDownToTheApex)
{
    // Towards the apex the potential falls as r^p; its relative accuracy must not.
    for (long double Degrees : {100.0L, 7.3L, 180.0L, 30.0L, 137.5L, 1.234L}) {
        const TFieldModel M = Scene(Degrees, true);
        for (long double Share : {0.04L, 0.3L, 0.5L, 0.77L, 0.97L})
            for (long double R : {1e-12L, 1e-9L, 1e-6L, 1e-3L, 0.4L, 3.0L, 9.0L, 21.0L, 60.0L, 1e4L}) {
                SCOPED_TRACE(testing::Message() << double(Degrees) << " degrees, " << double(Share) << " of the angle, r = " << double(R));
                const TPoint At = Polar(R, Degrees * Share);
                const TQuadField Reference = QuadReference(M, At);
                const TPoint E = M.GetE(At);
                ExpectRelative(M.GetFi(At), (long double)Reference.Fi, 1e-13L);
                const long double EAbs = std::hypot((long double)Reference.EX, (long double)Reference.EY);
                ExpectRelative(E.X, (long double)Reference.EX, 1e-13L, EAbs);
                ExpectRelative(E.Y, (long double)Reference.EY, 1e-13L, EAbs);
            }
    }
}
