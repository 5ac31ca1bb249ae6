// The lines' double-precision potential and field strength against the model's extended ones,
// for the image charges and the exact solution, near and far from the wires.
#include "uMain_LineField.h"

#include "WedgeScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

TEST(LineField, AgreesWithTheModel)
{
    struct TCase {
        long double Degrees;
        bool Exact;
    };
    const TCase Cases[] = {{30, false}, {30, true}, {100, true}, {7.3L, true}, {180, true}, {1, true}, {45, false}};
    std::mt19937_64 Random(5);
    std::uniform_real_distribution<long double> Unit(0, 1);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::Message() << double(C.Degrees) << (C.Exact ? " exact" : " images"));
        const TFieldModel M = WedgeScenes::Fractions(C.Degrees, C.Exact);
        const TLineField F(M);
        const long double Scale = M.Wires[0].Q / (M.Epsilon * TwoPi);
        for (int N = 0; N < 400; ++N) {
            // Anywhere in the wedge within 40 m of the apex, and a tenth of the points next to wire A.
            const long double R = N % 10 == 0 ? 0.01L + 0.5L * Unit(Random) : 40 * Unit(Random);
            const long double Phi = N % 10 == 0 ? TwoPi * Unit(Random) : C.Degrees / 180 * Pi * Unit(Random);
            const TPoint Base = N % 10 == 0 ? M.Wires[0].P : TPoint{};
            const TPoint P = {Base.X + R * std::cos(Phi), Base.Y + R * std::sin(Phi)};
            double EX, EY;
            const double Fi = F.FiE(double(P.X), double(P.Y), EX, EY);
            const TPoint E = M.GetE(P);
            ASSERT_NEAR(Fi, double(M.GetFi(P)), double(1e-9L * Scale)) << double(P.X) << " " << double(P.Y);
            ASSERT_EQ(F.Fi(double(P.X), double(P.Y)), Fi);
            const double Tolerance = 1e-8 * double(VectorAbs(E)) + 1e-12 * double(Scale);
            ASSERT_NEAR(EX, double(E.X), Tolerance);
            ASSERT_NEAR(EY, double(E.Y), Tolerance);
        }
    }
}
