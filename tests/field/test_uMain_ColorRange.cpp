// The colour mappings: steps of values in every mode, their limits on each scale, the problems
// of a range, and the automatic range of a small picture.
#include "WedgeScenes.h"
#include "uMain_AutoRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks how a colour mapping turns a field value into a whole colour step, and which limits and
// colours follow from it. The first three tests work mostly from tables of cases, run through
// StepOf, RangeLimitsOf and RangeProblem, so a new case is one more row. The last two take a model
// from TwoWires, set up a frame by zoom and offsets, and judge the automatic mapping by the
// picture it would colour. The tests share no state, so they can run in any order.
struct TStepCase {
    const char* Name;
    TColorMapping Mapping;
    long double Value;
    qint64 Step;
};

TFieldModel TwoWires(long double Degrees)
{
    return WedgeScenes::Fractions(Degrees, false);
}

} // namespace

TEST(ColorMapping, StepsOfValues)
{
    const long double Inf = std::numeric_limits<long double>::infinity();
    const TColorMapping Fixed = FixedColorMapping();
    // 1000 V per step on Spectrum (it reaches 1528 steps below zero and 1529 above).
    const TColorMapping Kilo = SymmetricColorMapping(1528000, csSpectrum);
    // 0 ... 765 V over Fire 2, a magnitude scale: one volt per step from step 0 up.
    const TColorMapping Fire = RangeColorMapping(0, 765, csFire2, false);
    // -1000 ... 1000 V over RB's 511 steps.
    const TColorMapping Rb = RangeColorMapping(-1000, 1000, csRB, false);
    // 100 V/m ... 10 kV/m in decades over RB: 1 kV/m at step 0.
    const TColorMapping Decades = RangeColorMapping(100, 10000, csRB, true);
    // 1 V/m ... 1 kV/m in decades over White 2: 85 steps per decade.
    const TColorMapping Grey = RangeColorMapping(1, 1000, csWhite2, true);
    // The fixed mapping has 2000 V per step and rounds halves to the even step: 3000 V is 1.5
    // steps and gives 2, -5000 V is -2.5 steps and gives -2. 1e30 V would be 5e26 steps, more than
    // a qint64 holds, so the limit has to apply before the conversion. In decades, zero has no
    // logarithm and takes the lowest step.
    const TStepCase Cases[] = {
        {"fixed zero", Fixed, 0, 0},
        {"fixed below half", Fixed, 2999, 1},
        {"fixed half to even", Fixed, 3000, 2},
        {"fixed negative half to even", Fixed, -5000, -2},
        {"fixed far beyond", Fixed, 1e30L, MaxColorSteps},
        {"fixed infinite", Fixed, -Inf, -MaxColorSteps},
        {"symmetric end", Kilo, 1528000, 1528},
        {"symmetric negative end", Kilo, -1528000, -1528},
        {"symmetric saturated above", Kilo, 2e6L, 1529},
        {"symmetric saturated below", Kilo, -2e6L, -1528},
        {"magnitude range bottom", Fire, 0, 0},
        {"magnitude range below", Fire, -5, 0},
        {"magnitude range top", Fire, 765, 765},
        {"magnitude range beyond", Fire, 1e9L, 765},
        {"magnitude range half to even", Fire, 382.5L, 382},
        {"signed range bottom", Rb, -1000, -255},
        {"signed range middle", Rb, 0, 0},
        {"signed range top", Rb, 1000, 255},
        {"decades bottom", Decades, 100, -255},
        {"decades middle", Decades, 1000, 0},
        {"decades top", Decades, 10000, 255},
        {"decades zero", Decades, 0, -255},
        {"decades below", Decades, 1e-3L, -255},
        {"decades first", Grey, 10, 85},
        {"decades second", Grey, 100, 170},
        {"decades not a number", Grey, std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const TStepCase& C : Cases)
        EXPECT_EQ(C.Mapping.StepOf(C.Value), C.Step) << C.Name;
}

TEST(ColorMapping, LimitsAndColoursOfTheScale)
{
    // A symmetric mapping divides its value by the shorter side of the scale: 127 V on White is
    // one volt per step, and the longer side then reaches -128 V.
    const struct {
        const char* Name;
        TColorMapping Mapping;
        TColorScale Scale;
        long double Minimum, Maximum;
        bool Logarithmic;
    } Cases[] = {
        {"fixed spectrum", FixedColorMapping(), csSpectrum, -1528 * 2000.0L, 1529 * 2000.0L, false},
        {"fixed red and blue", FixedColorMapping(), csRB, -510000, 510000, false},
        {"range on a magnitude scale", RangeColorMapping(-20, 30, csWhite2, false), csWhite2, -20, 30, false},
        {"symmetric white", SymmetricColorMapping(127, csWhite), csWhite, -128, 127, false},
        {"decades", RangeColorMapping(1e-2L, 1e4L, csFire, true), csFire, 1e-2L, 1e4L, true},
    };
    for (const auto& C : Cases) {
        const TColorRangeLimits L = RangeLimitsOf(C.Mapping, C.Scale);
        // The tolerance is relative because the limits run from 0.01 to about 3 million. A row
        // with a limit of 0 would get no tolerance and have to match exactly.
        EXPECT_NEAR(double(L.Minimum), double(C.Minimum), std::fabs(double(C.Minimum)) * 1e-12) << C.Name;
        EXPECT_NEAR(double(L.Maximum), double(C.Maximum), std::fabs(double(C.Maximum)) * 1e-12) << C.Name;
        EXPECT_EQ(L.Logarithmic, C.Logarithmic) << C.Name;
    }
    // The ends of a range take the ends of the scale, and values beyond them stay there.
    const TColorMapping Fire = RangeColorMapping(0, 765, csFire2, false);
    // At one volt per step, -400 V takes the colour of step 0, not that of its magnitude, 400.
    EXPECT_EQ(ColorOfValue(Fire, csFire2, 0), 0x000000u);
    EXPECT_EQ(ColorOfValue(Fire, csFire2, -400), 0x000000u);
    EXPECT_EQ(ColorOfValue(Fire, csFire2, 765), 0xFFFFFFu);
    const TColorMapping Rb = RangeColorMapping(-1000, 1000, csRB, false);
    EXPECT_EQ(ColorOfValue(Rb, csRB, -1e6L), 0xFF0000u);
    EXPECT_EQ(ColorOfValue(Rb, csRB, 1e6L), 0x0000FFu);
}

TEST(ColorMapping, ProblemsOfARange)
{
    const long double Inf = std::numeric_limits<long double>::infinity();
    const long double NaN = std::numeric_limits<long double>::quiet_NaN();
    // Equal ends count as "not below", and 1 + 1e-300 is such a case, since the sum rounds to 1 in
    // a long double. NaN needs a check of its own: each ordering comparison with it is false, so a
    // test for Minimum >= Maximum would let it pass.
    const struct {
        long double Minimum, Maximum;
        bool Logarithmic;
        TRangeProblem Problem;
    } Cases[] = {
        {-5, 5, false, rpNone},        {0, 1e-6L, false, rpNone},     {5, -5, false, rpNotBelow},
        {3, 3, false, rpNotBelow},     {1, 1 + 1e-300L, false, rpNotBelow},
        {-Inf, 5, false, rpNotFinite}, {1, Inf, true, rpNotFinite},  {NaN, 5, false, rpNotFinite},
        {1, NaN, true, rpNotFinite},   {1e-3L, 1e6L, true, rpNone},   {0, 10, true, rpNotPositive},
        {-10, 10, true, rpNotPositive}, {100, 10, true, rpNotBelow},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(RangeProblem(C.Minimum, C.Maximum, C.Logarithmic), C.Problem)
            << double(C.Minimum) << " ... " << double(C.Maximum) << (C.Logarithmic ? " in decades" : "");
}

// A 64 x 48 view of the whole wedge: the automatic step lets most of the picture's values lie
// inside the scale and reach towards both of its ends; scrolling keeps it, zooming changes it.
TEST(ColorMapping, AutomaticRangeFillsTheScaleOfASmallPicture)
{
    const TFieldModel M = TwoWires(30);
    constexpr int Width = 64, Height = 48;
    for (const TViewMode Mode : {vmFi, vmE})
        for (const TColorScale Scale : {csSpectrum, csFire2, csRB}) {
            SCOPED_TRACE(testing::Message() << "mode " << Mode << " scale " << Scale);
            TFieldFrame F;
            // Two pixels per metre, with the apex near column 8 and row 40: the picture spans
            // about 32 m by 24 m and includes a strip below the x axis.
            F.Scale = 2;
            F.OfsX = int(-M.MinX * 2) - 8;
            F.OfsY = int((-20 - M.MinY) * 2);
            F.ViewMode = Mode;
            F.ColorScale = Scale;
            const TColorMapping A = AutomaticColorMapping(M, F, Width, Height, false);
            EXPECT_EQ(A.Offset, 0);
            const qint64 Top = SaturatedValue(MaxColorSteps, Scale);
            int Saturated = 0;
            qint64 Largest = 0;
            for (int Y = 0; Y < Height; ++Y)
                for (int X = 0; X < Width; ++X) {
                    const qint64 S = std::abs(FieldValue(M, Mode, ScreenToWorld(M, F, X, Y), A));
                    Saturated += S >= Top;
                    // Saturated pixels count as 0 here, otherwise a single one beyond the scale
                    // would meet the check on Largest below.
                    Largest = std::max(Largest, S < Top ? S : 0);
                }
            // At most 307 of the 3072 pixels may saturate, and the largest value inside must reach
            // 80 % of the scale: with a Top of 255 that is step 204.
            EXPECT_LE(Saturated, Width * Height / 10);
            EXPECT_GE(Largest, Top * 8 / 10);
            // One object serves the three calls because it has to remember the mapping it made for
            // the first frame.
            TAutoRange Auto;
            const TColorMapping First = Auto.For(M, F, Width, Height, false);
            F.OfsX += 5;
            EXPECT_EQ(Auto.For(M, F, Width, Height, false), First);
            F.Scale = 4;
            EXPECT_NE(Auto.For(M, F, Width, Height, false), First);
        }
}

TEST(ColorMapping, AutomaticDecadesAreWholeAndFewEnough)
{
    const TFieldModel M = TwoWires(45);
    TFieldFrame F;
    F.Scale = 3;
    F.OfsX = int(-M.MinX * 3);
    F.OfsY = int((-25 - M.MinY) * 3);
    F.ViewMode = vmE;
    const TColorRangeLimits L = RangeLimitsOf(AutomaticColorMapping(M, F, 80, 60, true), csRB);
    // Stops here on a linear range, whose minimum may be negative and would turn the logarithms
    // below into NaN.
    ASSERT_TRUE(L.Logarithmic);
    const long double Low = std::log10(L.Minimum), High = std::log10(L.Maximum);
    EXPECT_NEAR(double(Low), std::round(double(Low)), 1e-9);
    EXPECT_NEAR(double(High), std::round(double(High)), 1e-9);
    // One to six decades are allowed; the odd thousandth absorbs rounding in log10. Limits of 100
    // and 100000, for example, give 2 and 5, three decades.
    EXPECT_GE(High - Low, 0.999L);
    EXPECT_LE(High - Low, 6.001L);
    // A picture without values keeps the fixed mapping.
    F.ViewMode = vmStandard;
    // Decades are still asked for, but without values that request has no effect.
    EXPECT_EQ(AutomaticColorMapping(M, F, 80, 60, true), FixedColorMapping());
}
