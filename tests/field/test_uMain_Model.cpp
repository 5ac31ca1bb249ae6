// Image charges, potential, field strength and derived quantities of the field model.
#include "uMain_Model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

long double Radians(long double Degrees)
{
    // Dividing first keeps the share of the half turn exact for 45, 90 and 180 degrees. Tests that
    // compare bit for bit with a built model must get their angle from here too.
    return Degrees / 180 * Pi;
}

// Wire A carries Tau and wire B the opposite charge. EpsilonR is relative to vacuum, and the
// default radius of 0.001 m is what the touching-wires cases count on.
TFieldModel MakeModel(long double AlphaDegrees, TPoint A, TPoint B, long double Tau = 1e-3L,
                      long double EpsilonR = 1, long double R = 0.001L)
{
    TFieldModel M;
    M.Alpha = Radians(AlphaDegrees);
    M.Epsilon = EpsilonR * VacuumPermittivity;
    M.WireR = R;
    M.Wires[0] = {A, Tau};
    M.Wires[1] = {B, -Tau};
    // The images are generated from the angle and the wires, so this comes after all the
    // assignments.
    M.BuildCharges();
    return M;
}

// The scene the program starts with.
TFieldModel ReferenceScene()
{
    return MakeModel(30, {15.628L, 3.19L}, {25.845L, 10.9576L}, 0.0017607981L, 47.2L, 0.00744L);
}

// Expects Actual to agree with a figure quoted to Digits significant digits.
void ExpectFigure(long double Actual, long double Expected, int Digits)
{
    // The tolerance is relative: half a unit of the last digit for a figure starting with 1, and
    // wider for larger leading digits. 4.33386e6 at 6 digits may be off by about 21.7. An expected
    // zero would allow no deviation at all.
    const long double Tolerance = std::fabs(Expected) * 0.5L * std::pow(10.0L, 1 - Digits);
    EXPECT_NEAR(static_cast<double>(Actual), static_cast<double>(Expected), static_cast<double>(Tolerance));
}

// Charges of the wire's sign minus those of the opposite sign in the group [From, To).
int SignSurplus(const TFieldModel& M, int From, int To)
{
    // The absolute value at the end hides which sign prevails, so a group can be tested without
    // knowing its wire's sign. A balanced group gives 0.
    int Surplus = 0;
    for (int I = From; I < To; ++I)
        Surplus += M.Charges[I].Q > 0 ? 1 : -1;
    return std::abs(Surplus);
}

// The reference scene's wires at the same share of the wedge angle and the same distances.
TFieldModel ReferenceSceneAt(long double Degrees)
{
    const long double Alpha = Radians(Degrees), Reference = Radians(30);
    const auto At = [&](TPoint P) {
        // The polar angle is stretched in proportion while the distance from the apex stays. Wire
        // A stands at about 11.5 degrees in the 30-degree wedge and would stand at about 23 in one
        // of 60. The distance between the two wires therefore changes with the angle.
        const long double R = std::hypot(P.X, P.Y), Theta = std::atan2(P.Y, P.X) / Reference * Alpha;
        return TPoint{R * std::cos(Theta), R * std::sin(Theta)};
    };
    return MakeModel(Degrees, At({15.628L, 3.19L}), At({25.845L, 10.9576L}), 0.0017607981L, 47.2L, 0.00744L);
}

} // namespace

TEST(FieldModel, MirrorReflectsInTheLineAndFlipsTheCharge)
{
    const TQ C{{2, 1}, 5};
    const TQ X = Mirror(C, 0);
    EXPECT_NEAR(double(X.P.X), 2, 1e-15);
    EXPECT_NEAR(double(X.P.Y), -1, 1e-15);
    EXPECT_EQ(X.Q, -5);
    // Reflection in the 45-degree line swaps the coordinates, which makes the expected point easy
    // to read: (2, 1) becomes (1, 2).
    const TQ D = Mirror(C, Radians(45));
    EXPECT_NEAR(double(D.P.X), 1, 1e-15);
    EXPECT_NEAR(double(D.P.Y), 2, 1e-15);
    EXPECT_EQ(D.Q, -5);
}

TEST(FieldModel, RightAngleGroupFollowsTheDepthFirstOrder)
{
    const TFieldModel M = MakeModel(90, {3, 2}, {5, 4});
    ASSERT_EQ(M.ChargeCount(), 8);
    EXPECT_EQ(M.FirstB, 4);
    // From (3, 2) the x axis gives (3, -2), whose image in the other side is (-3, -2), and that
    // one's image in the x axis is (-3, 2). Going breadth first would put (-3, 2) third instead of
    // last.
    const TQ Expected[] = {{{3, 2}, 1e-3L}, {{3, -2}, -1e-3L}, {{-3, -2}, 1e-3L}, {{-3, 2}, -1e-3L}};
    for (int I = 0; I < 4; ++I) {
        SCOPED_TRACE(I);
        EXPECT_NEAR(double(M.Charges[I].P.X), double(Expected[I].P.X), 1e-14);
        EXPECT_NEAR(double(M.Charges[I].P.Y), double(Expected[I].P.Y), 1e-14);
        EXPECT_EQ(M.Charges[I].Q, Expected[I].Q);
    }
    // The second group opens with wire B's own charge, at index FirstB.
    EXPECT_EQ(M.Charges[4].Q, -1e-3L);
}

// The generation written the plain way: recursive, with a linear duplicate search.
void AddRecursively(std::vector<TQ>& Charges, size_t GroupStart, const TQ& C, long double Alpha)
{
    // The search starts at GroupStart, so a charge of B is kept even where one of A's group
    // already stands. The sign of the charge plays no part here.
    for (size_t I = GroupStart; I < Charges.size(); ++I)
        if (Distance(Charges[I].P, C.P) < 0.01L)
            return;
    // The charge is stored before its images are followed, because mirroring twice in the same
    // side leads back to it. Without it in the list the recursion would not end.
    Charges.push_back(C);
    const TQ M0 = Mirror(C, 0), MA = Mirror(C, Alpha);
    // The x axis branch is followed to its end before the other side's, and this sets the order
    // the model is compared with. The depth reaches the group's size, 360 calls for 13 degrees.
    AddRecursively(Charges, GroupStart, M0, Alpha);
    AddRecursively(Charges, GroupStart, MA, Alpha);
}

TEST(FieldModel, ChargesComeInTheOrderOfTheRecursiveGeneration)
{
    for (long double Degrees : {30.0L, 45.5L, 137.5L, 13.0L}) {
        SCOPED_TRACE(double(Degrees));
        const long double Alpha = Radians(Degrees);
        const TFieldModel M = MakeModel(Degrees, {16 * std::cos(Alpha * 0.3L), 16 * std::sin(Alpha * 0.3L)},
                                        {26 * std::cos(Alpha * 0.55L), 26 * std::sin(Alpha * 0.55L)});
        std::vector<TQ> Expected;
        AddRecursively(Expected, 0, M.Wires[0], Alpha);
        const size_t FirstB = Expected.size();
        AddRecursively(Expected, FirstB, M.Wires[1], Alpha);
        ASSERT_EQ(M.ChargeCount(), int(Expected.size()));
        EXPECT_EQ(M.FirstB, int(FirstB));
        for (size_t I = 0; I < Expected.size(); ++I) {
            // Equality is exact on purpose: the same reflections in the same order round alike.
            // Another formula for the mirror image, or another path to the same place, could
            // differ in the last bits.
            EXPECT_EQ(M.Charges[I].P.X, Expected[I].P.X) << I;
            EXPECT_EQ(M.Charges[I].P.Y, Expected[I].P.Y) << I;
            EXPECT_EQ(M.Charges[I].Q, Expected[I].Q) << I;
        }
    }
}

TEST(FieldModel, GroupSizeIsTwiceTheDenominatorOfTheAngle)
{
    // Two reflections in the sides make a turn of twice the wedge angle. For 72 degrees, 2/5 of
    // 180, the turn of 144 degrees closes after 5 steps, and with both signs that makes 10
    // charges.
    const struct { long double Degrees; int Group; } Cases[] = {
        {30, 12}, {45, 8}, {60, 6}, {90, 4}, {72, 10}, {180, 2}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(double(Case.Degrees));
        // Both wires well inside the wedge, away from its sides and off its bisector, which
        // for 72 degrees is a line of symmetry where images coincide.
        const long double Alpha = Radians(Case.Degrees);
        const TFieldModel M = MakeModel(Case.Degrees, {10 * std::cos(Alpha * 0.3L), 10 * std::sin(Alpha * 0.3L)},
                                        {20 * std::cos(Alpha * 0.55L), 20 * std::sin(Alpha * 0.55L)});
        EXPECT_EQ(M.FirstB, Case.Group);
        EXPECT_EQ(M.ChargeCount(), 2 * Case.Group);
        EXPECT_FALSE(M.CapReached);
    }
}

TEST(FieldModel, WireOnASideLosesTheImageThatWouldCoincide)
{
    // Closer than 0.005 m to the x axis, the image in it falls within 0.01 m and is dropped.
    const TFieldModel M = MakeModel(90, {3, 0.004L}, {5, 4});
    // The wire and its image in the x axis are 0.008 m apart, so the image is dropped. The image
    // in the y axis stays, but its own image in the x axis is dropped likewise, which leaves 2 of
    // the usual 4.
    EXPECT_EQ(M.FirstB, 2);
}

TEST(FieldModel, ImagesOfOppositeSignCloseTogetherAreBothKept)
{
    // Near-coincidences of opposite charges, once taken for duplicates, left a group with a
    // charge over and the sides at megavolts. At 72 degrees on the bisector, a line of
    // symmetry of the images, opposite charges coincide exactly.
    const long double Bisector = Radians(36);
    const struct { const char* Name; TFieldModel M; } Cases[] = {
        {"12.73", ReferenceSceneAt(12.73L)},   {"21.2132", ReferenceSceneAt(21.2132L)},
        {"46.43", ReferenceSceneAt(46.43L)},   {"168.09", ReferenceSceneAt(168.09L)},
        {"179.13", ReferenceSceneAt(179.13L)}, {"137.5", ReferenceSceneAt(137.5L)},
        {"72 on the bisector", MakeModel(72, {10 * std::cos(Bisector), 10 * std::sin(Bisector)}, {20, 3})},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TFieldModel& M = Case.M;
        EXPECT_EQ(SignSurplus(M, 0, M.FirstB), 0);
        EXPECT_EQ(SignSurplus(M, M.FirstB, M.ChargeCount()), 0);
        EXPECT_FALSE(M.Unbalanced);
        // The first charge is wire A itself, so its potential serves as the scale for what counts
        // as zero on the side.
        const long double FiA = std::fabs(M.GetFi(M.Charges[0].P));
        for (long double R : {1.0L, 10.0L, 40.0L})
            EXPECT_LT(std::fabs(M.GetFi({R, 0})), 1e-6L * FiA);
    }
    // Index 6 is the 72-degree case. Its ten charges share five places, at 36, 108, 180, 252 and
    // 324 degrees, one of each sign in each, and all ten must be kept. A new case belongs after
    // it, or this index has to move.
    EXPECT_EQ(Cases[6].M.FirstB, 10);
}

TEST(FieldModel, WireOnASideKeepsItsGroupBalancedWhereTheImagesPairUp)
{
    // The images of a wire on a side lie on mirror lines and each loses its image there; in
    // pairs where a side's images come in pairs (n even for 180 / n degrees), else one is left.
    const struct { long double Degrees; int Group; bool Unbalanced; } Cases[] = {
        {30, 6, false}, {45, 4, false}, {90, 2, false}, {60, 3, true}, {180, 1, true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(double(Case.Degrees));
        const long double Alpha = Radians(Case.Degrees);
        // Both sides are tried. At 5 m from the apex 0.0004 radians is 0.002 m off the side, so
        // wire and image are 0.004 m apart, under the 0.01 m limit. At 60 degrees three charges
        // remain, two of one sign and one of the other.
        for (long double Angle : {0.0004L, Alpha - 0.0004L}) {
            // B stands at a third of the angle, clear of the sides and the bisector, so that A's
            // group alone decides whether the model is unbalanced.
            const TFieldModel M = MakeModel(Case.Degrees, {5 * std::cos(Angle), 5 * std::sin(Angle)},
                                            {9 * std::cos(Alpha / 3), 9 * std::sin(Alpha / 3)});
            EXPECT_EQ(M.FirstB, Case.Group);
            EXPECT_EQ(SignSurplus(M, 0, M.FirstB), Case.Unbalanced ? 1 : 0);
            EXPECT_EQ(M.Unbalanced, Case.Unbalanced);
        }
    }
}

TEST(FieldModel, BothWedgeSidesAreGroundedForWedgesOfAWholeFractionOf180Degrees)
{
    const long double Angles[] = {1, 30, 45, 60, 90, 180};
    for (long double Degrees : Angles) {
        SCOPED_TRACE(double(Degrees));
        const long double Mid = Radians(Degrees) / 2;
        const TFieldModel M = MakeModel(Degrees, {4 * std::cos(Mid), 4 * std::sin(Mid)},
                                        {7 * std::cos(Mid / 2), 7 * std::sin(Mid / 2)});
        const long double Scale = std::fabs(M.GetFi({4 * std::cos(Mid), 4 * std::sin(Mid)}));
        // The radii lie on both sides of the wires at 4 and 7 m, from near the apex to far
        // outside, since the images have to cancel along the whole side and not just next to a
        // wire.
        for (long double R : {0.5L, 3.0L, 11.0L, 250.0L}) {
            EXPECT_LT(std::fabs(M.GetFi({R, 0})), Scale * 1e-12L);
            EXPECT_LT(std::fabs(M.GetFi({R * std::cos(M.Alpha), R * std::sin(M.Alpha)})), Scale * 1e-12L);
        }
    }
}

TEST(FieldModel, WireRadiusBoundsThePotentialAndTheFieldOfTheOwnCharge)
{
    TFieldModel M = MakeModel(90, {3, 2}, {5, 4}, 1e-3L, 1, 0.1L);
    const TPoint Far{20, 30};
    const long double FiA = M.GetFi(M.Charges[0].P), FiFar = M.GetFi(Far);
    // The radius is changed without building again: it does not move the charges, and the
    // potential reads it at each call.
    M.WireR = 0.2L;
    EXPECT_NE(M.GetFi(M.Charges[0].P), FiA);
    // Far from the wires the radius must not enter at all, hence the exact comparison.
    EXPECT_EQ(M.GetFi(Far), FiFar);

    // Inside the wire its own charge is left out; at exactly the radius it counts.
    const TPoint Inside{3.05L, 2}, OnRim{3, 2.2L};
    TFieldModel Images = M;
    // Removing the first charge, wire A's own, leaves the field of all the others to compare with.
    // FirstB is not adjusted, so this copy is no longer a consistent model and serves for GetE
    // alone.
    Images.Charges.erase(Images.Charges.begin());
    EXPECT_EQ(M.GetE(Inside).X, Images.GetE(Inside).X);
    EXPECT_NE(M.GetE(OnRim).Y, Images.GetE(OnRim).Y);
}

TEST(FieldModel, ExtentGainsAnEighthBelowAndNineSixtyFourthsAbove)
{
    TFieldModel M;
    M.Alpha = Radians(180);
    M.WireR = 0.001L;
    M.Wires[0] = {{-10, 1}, 1e-3L};
    M.Wires[1] = {{10, 1}, -1e-3L};
    M.BuildCharges();
    // The charges span -10 to 10, so the lower end moves by 20 / 8 = 2.5. The upper one moves by
    // 20 * 9 / 64 = 2.8125, which is an eighth of the range already widened to 22.5. In y the span
    // is 2, from the wires at 1 to their images at -1.
    EXPECT_DOUBLE_EQ(double(M.MinX), -12.5);
    EXPECT_DOUBLE_EQ(double(M.MaxX), 12.8125);
    EXPECT_DOUBLE_EQ(double(M.MinY), -1.25);
    EXPECT_DOUBLE_EQ(double(M.MaxY), 1.28125);
}

TEST(FieldModel, ReferenceSceneReproducesEveryFigure)
{
    const TFieldModel M = ReferenceScene();
    ASSERT_EQ(M.ChargeCount(), 24);
    EXPECT_EQ(M.FirstB, 12);
    // The extremes are taken from the charges themselves, because the model's own MinX to MaxY
    // include the margin.
    long double MinX = 1e9L, MaxX = -1e9L, MinY = 1e9L, MaxY = -1e9L;
    for (const TQ& C : M.Charges) {
        MinX = std::min(MinX, C.P.X); MaxX = std::max(MaxX, C.P.X);
        MinY = std::min(MinY, C.P.Y); MaxY = std::max(MaxY, C.P.Y);
    }
    ExpectFigure(MinX, -25.845L, 5);
    ExpectFigure(MaxX, 25.845L, 5);
    ExpectFigure(MinY, -27.8612L, 6);
    ExpectFigure(MaxY, 27.8612L, 6);

    const TFieldResults R = M.ComputeResults();
    // The capacitances follow from the charge and the potentials: 0.0017607981 / 4.33386e6 gives
    // CA0, and the same charge over FiA - FiB = 8.82436e6 gives CAB. A change in a potential
    // therefore shows up in several rows.
    const struct { const char* Name; long double Actual, Expected; int Digits; } Figures[] = {
        {"FiA", R.FiA, 4.33386e6L, 6},      {"FiB", R.FiB, -4.49050e6L, 6},
        {"CA0", R.CA0, 4.06289e-10L, 6},    {"CB0", R.CB0, 3.92116e-10L, 6},
        {"CAB", R.CAB, 1.99538e-10L, 6},    {"FiAB", R.FiAB, -45342.7L, 6},
        {"EA.X", R.EA.X, -1856.41L, 6},     {"EA.Y", R.EA.Y, -44678.6L, 6},
        {"EA.Abs", R.EA.Abs, 44717.2L, 6},  {"EAB.X", R.EAB.X, 94735.2L, 6},
        {"EAB.Y", R.EAB.Y, 52129.3L, 6},    {"EAB.Abs", R.EAB.Abs, 108131L, 6},
        {"EB.X", R.EB.X, 44671.7L, 6},      {"EB.Y", R.EB.Y, -59822.9L, 6},
        {"EB.Abs", R.EB.Abs, 74661.5L, 6},  {"FA.X", R.FA.X, -3.26876L, 6},
        {"FA.Y", R.FA.Y, -78.6700L, 6},     {"FA.Abs", R.FA.Abs, 78.7379L, 6},
        {"FB.X", R.FB.X, -78.6579L, 6},     {"FB.Y", R.FB.Y, 105.336L, 6},
        {"FB.Abs", R.FB.Abs, 131.464L, 6},  {"SigX1", R.SigX1, -1.49996e-4L, 6},
        {"SigX12", R.SigX12, -2.10982e-5L, 6},
        // The charge induced under the negative wire B is positive.
        {"SigX2", R.SigX2, 1.64098442392939e-5L, 15},
    };
    for (const auto& F : Figures) {
        SCOPED_TRACE(F.Name);
        ExpectFigure(F.Actual, F.Expected, F.Digits);
    }
    // A wire's force is its charge times the field of every other charge at its centre.
    const long double Tau = M.Wires[0].Q;
    EXPECT_NEAR(double(R.FA.X), double(Tau * R.EA.X), 1e-9);
    EXPECT_NEAR(double(R.FB.Y), double(-Tau * R.EB.Y), 1e-9);
}

TEST(FieldModel, CoincidingChargesGiveFiniteForces)
{
    // B placed on A's image in the x axis: two charges of the two groups at one place.
    const TFieldResults R = MakeModel(90, {3, 2}, {3, -2}).ComputeResults();
    // The two charges are at distance zero, where an unguarded division would give infinity or
    // NaN.
    for (long double V : {R.CA0, R.CAB, R.CB0, R.FA.X, R.FA.Y, R.FA.Abs, R.FB.X, R.FB.Y, R.FB.Abs})
        EXPECT_TRUE(std::isfinite(V));
}

TEST(FieldModel, CoincidingWiresLeaveTheCapacitanceBetweenThemUndefined)
{
    const TFieldModel M = MakeModel(90, {3, 2}, {3, 2});
    const TFieldResults R = M.ComputeResults();
    // The wires differ in sign alone, so there is no potential difference to divide the charge by.
    // The result has to be NaN rather than infinity or a huge number, while the forces stay
    // finite.
    EXPECT_TRUE(std::isnan(R.CAB));
    for (long double V : {R.FA.X, R.FA.Y, R.FB.X, R.FB.Y})
        EXPECT_TRUE(std::isfinite(V));
}

TEST(FieldModel, ScenesOutsideTheModelsAssumptionsAreRecognised)
{
    const struct {
        const char* Name;
        long double Degrees;
        TPoint A, B;
        // Coincide and Touch exclude each other: wires in the same place report the first and not
        // the second. With radii of 0.001 m the limit for touching is 0.002 m, which 0.0015 falls
        // under and 0.0025 does not. A wire on a side or at the apex still counts as inside.
        bool OutsideA, OutsideB, Coincide, Touch;
    } Cases[] = {
        {"reference", 30, {15.628L, 3.19L}, {25.845L, 10.9576L}, false, false, false, false},
        {"one-degree wedge", 1, {15.628L, 3.19L}, {25.845L, 10.9576L}, true, true, false, false},
        {"B beyond the side", 30, {15.628L, 3.19L}, {1, 2}, false, true, false, false},
        {"B below the axis", 90, {3, 2}, {3, -2}, false, true, false, false},
        {"on the second side", 45, {2, 2}, {5, 1}, false, false, false, false},
        {"at the apex", 30, {0, 0}, {5, 1}, false, false, false, false},
        {"same place", 30, {5, 1}, {5, 1}, false, false, true, false},
        {"overlapping", 30, {5, 1}, {5.0015L, 1}, false, false, false, true},
        {"just apart", 30, {5, 1}, {5.0025L, 1}, false, false, false, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TFieldModel M = MakeModel(Case.Degrees, Case.A, Case.B);
        EXPECT_EQ(M.WireOutsideWedge(0), Case.OutsideA);
        EXPECT_EQ(M.WireOutsideWedge(1), Case.OutsideB);
        EXPECT_EQ(M.WiresCoincide(), Case.Coincide);
        EXPECT_EQ(M.WiresTouch(), Case.Touch);
    }
}

TEST(FieldModel, OddAnglesStopAtTheCapAndSaySo)
{
    // 1.234 degrees is 617/90000 of 180 and would need 180000 charges to close exactly. At 179.99
    // degrees two reflections turn by just 0.02 degrees, 0.0056 m at 16 m and 0.0091 m at 26 m, so
    // the next image counts as a duplicate and the group closes early.
    const struct { long double Degrees; bool Capped; } Cases[] = {
        {1.234L, true}, {179.99L, false}, {137.5L, false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(double(Case.Degrees));
        const long double Alpha = Radians(Case.Degrees);
        const TFieldModel M = MakeModel(Case.Degrees, {16 * std::cos(Alpha * 0.3L), 16 * std::sin(Alpha * 0.3L)},
                                        {26 * std::cos(Alpha * 0.55L), 26 * std::sin(Alpha * 0.55L)});
        EXPECT_EQ(M.CapReached, Case.Capped);
        EXPECT_LE(M.FirstB, TFieldModel::MaxGroupSize);
        EXPECT_LE(M.ChargeCount() - M.FirstB, TFieldModel::MaxGroupSize);
        // Cutting A's group short must not shift B's, which still begins with the wire's own
        // charge.
        EXPECT_EQ(M.Charges[M.FirstB].Q, -1e-3L);
        // A group cut short keeps as many charges of each sign.
        EXPECT_EQ(SignSurplus(M, 0, M.FirstB), 0);
        EXPECT_EQ(SignSurplus(M, M.FirstB, M.ChargeCount()), 0);
    }
}

TEST(FieldModel, AnglesWithOneDecimalCloseBelowTheCapAndGroundBothSides)
{
    // 12.7 = 180 * 127 / 1800: a group of 3600 charges. On the bisector of these wedges the
    // images of opposite sign lie half-way between those of the wire's sign, far from the
    // duplicate distance.
    for (long double Degrees : {12.7L, 100.1L, 1.1L, 7.3L}) {
        SCOPED_TRACE(double(Degrees));
        const long double Alpha = Radians(Degrees);
        // Charges of one sign are 0.2 degrees apart, 0.056 m at 16 m. Those of the other sign lie
        // 0.1 degrees between them, 0.028 m away and so beyond the 0.01 m limit.
        const TFieldModel M = MakeModel(Degrees, {16 * std::cos(Alpha / 2), 16 * std::sin(Alpha / 2)},
                                        {26 * std::cos(Alpha / 2), 26 * std::sin(Alpha / 2)});
        EXPECT_FALSE(M.CapReached);
        EXPECT_EQ(M.FirstB, 3600);
        EXPECT_EQ(M.ChargeCount(), 7200);
        const long double FiA = M.GetFi(M.Charges[0].P);
        for (long double Radius : {5.0L, 20.0L, 40.0L}) {
            EXPECT_LT(std::fabs(M.GetFi({Radius, 0})), 1e-9L * std::fabs(FiA));
            EXPECT_LT(std::fabs(M.GetFi({Radius * std::cos(Alpha), Radius * std::sin(Alpha)})), 1e-9L * std::fabs(FiA));
        }
    }
}

TEST(FieldModel, OneDegreeWedgeClosesWithoutTheCap)
{
    const TFieldModel M = MakeModel(1, {16 * std::cos(Radians(0.5L)), 16 * std::sin(Radians(0.5L))},
                                    {26 * std::cos(Radians(0.3L)), 26 * std::sin(Radians(0.3L))});
    // One degree is 1/180 of the half turn, which gives 2 * 180 charges.
    EXPECT_EQ(M.FirstB, 360);
    EXPECT_FALSE(M.CapReached);
}

TEST(FieldModel, BuildCallsItsObserverEveryTime)
{
    TFieldModel M;
    int Calls = 0;
    M.OnBuilt = [&] { ++Calls; };
    M.Alpha = Radians(90);
    M.Wires[0] = {{1, 1}, 1};
    M.Wires[1] = {{2, 1}, -1};
    M.BuildCharges();
    // Nothing has changed since the first build, yet the observer must be called again, so a build
    // may not be skipped silently for equal input.
    M.BuildCharges();
    EXPECT_EQ(Calls, 2);
}
