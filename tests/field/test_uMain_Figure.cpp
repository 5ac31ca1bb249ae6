// The strips round the field picture: the rulers' round positions at several zooms, the scale
// bar, the legend's range, ticks and colours, and the places of picture and strips.
#include "../PixelColor.h"
#include "FieldFrames.h"
#include "uMain_BitmapCanvas.h"
#include "uMain_Figure.h"
#include "uMain_Legend.h"
#include "uMain_Rulers.h"
#include "uOutputFormat.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class Figure : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultDisplayFormats(); }
    void TearDown() override { SetDefaultDisplayFormats(); }
};

// The mapping needs only the extent's corner: x from -6.25 m and y from 5 m down at pixel 0.
TFieldModel Extent()
{
    TFieldModel M;
    M.MinX = -6.25L;
    M.MinY = -5;
    return M;
}

} // namespace

// Worked out by hand from the extent: at zoom 4 the picture's column 0 is x = -6.25 m, row 0 is
// y = 5 m.
TEST_F(Figure, RulerTicksAreRoundPositionsWhereThePictureShowsThem)
{
    const struct {
        const char* Name;
        long double Scale;
        int OfsX, OfsY;
        TRulerAxis Axis;
        int Length, Spacing;
        std::vector<double> Pixels;
        std::vector<const char*> Texts;
    } Cases[] = {
        // x -6.25 ... 43.75 m, at most 5 labels: every 10 m.
        {"zoom 4", 4, 0, 0, raX, 200, 40, {25, 65, 105, 145, 185}, {"0 m", "10 m", "20 m", "30 m", "40 m"}},
        // x -6.25 ... 6.25 m: steps of 1 and 2 m give more than 5 labels.
        {"zoom 16", 16, 0, 0, raX, 200, 40, {20, 100, 180}, {"-5 m", "0 m", "5 m"}},
        // Scrolled to x = 0 ... 0.25 m; 0.1 m lies at 102.4 pixels, drawn at 102.
        {"zoom 1024", 1024, 6400, 0, raX, 256, 64, {0, 102, 205}, {"0 m", "100 mm", "200 mm"}},
        // y 5 m at the top down to -35 m; higher values lie higher up.
        {"y at zoom 4", 4, 0, 0, raY, 160, 40, {140, 100, 60, 20}, {"-30 m", "-20 m", "-10 m", "0 m"}},
        // Scrolled down by 10 rows: y 2.5 ... -37.5 m.
        {"y scrolled", 4, 0, 10, raY, 160, 40, {130, 90, 50, 10}, {"-30 m", "-20 m", "-10 m", "0 m"}},
        {"no room", 4, 0, 0, raX, 0, 40, {}, {}},
    };
    const TFieldModel M = Extent();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::vector<TRulerTick> Ticks = RulerTicks(M, FrameAt(C.Scale, C.OfsX, C.OfsY), C.Axis, C.Length, C.Spacing);
        ASSERT_EQ(Ticks.size(), C.Pixels.size());
        for (size_t I = 0; I < Ticks.size(); ++I) {
            EXPECT_EQ(Ticks[I].Pixel, C.Pixels[I]) << I;
            EXPECT_EQ(Ticks[I].Text, QString::fromUtf8(C.Texts[I])) << I;
        }
    }
}

TEST_F(Figure, ScaleBarIsTheLongestRoundLengthThatFits)
{
    const struct { long double Scale; int MaxPixels; double Pixels; const char* Text; } Cases[] = {
        {4, 100, 80, "20 m"},
        {3, 100, 60, "20 m"},
        {1000, 100, 100, "100 mm"},
        {1000, 99, 50, "50 mm"},
        {0.5L, 300, 250, "500 m"},
        {0, 100, 0, ""},
        {4, 0, 0, ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << double(C.Scale) << " px/m, at most " << C.MaxPixels);
        const TScaleBar Bar = ScaleBarOf(C.Scale, C.MaxPixels);
        EXPECT_NEAR(Bar.Pixels, C.Pixels, 1e-9);
        EXPECT_EQ(Bar.Text, QString::fromUtf8(C.Text));
    }
}

// One colour step is 2000 V or 2000 V/m: the range is the steps each scale tells apart.
TEST_F(Figure, LegendScaleIsTheRangeTheColourScaleTellsApart)
{
    const struct { TViewMode Mode; TColorScale Colors; bool Shown; long double Min, Max; const char* Unit; } Cases[] = {
        {vmFi, csRB, true, -510000, 510000, "V"},
        {vmFi, csSpectrum, true, -3056000, 3058000, "V"},
        {vmFi, csWhite, true, -256000, 254000, "V"},
        {vmE, csRB, true, 0, 510000, "V/m"},
        {vmE, csFire2, true, 0, 1530000, "V/m"},
        {vmStandard, csRB, false, 0, 0, ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Mode << " " << C.Colors);
        const TLegendScale S = LegendScaleOf(FrameAt(1, 0, 0, C.Mode, C.Colors));
        EXPECT_EQ(S.Shown, C.Shown);
        EXPECT_EQ(double(S.Min), double(C.Min));
        EXPECT_EQ(double(S.Max), double(C.Max));
        EXPECT_EQ(S.Unit, QString::fromUtf8(C.Unit));
    }
}

TEST_F(Figure, LegendColoursAreThePicturesColourSteps)
{
    const TLegendScale S = LegendScaleOf(FrameAt(1, 0, 0, vmFi, csRB));
    const struct { long double Value; TColor Color; } Cases[] = {
        {0, RGB(0, 0, 0)},       {2000, RGB(1, 0, 0)},     {2999, RGB(1, 0, 0)},      {3001, RGB(2, 0, 0)},
        {-4000, RGB(0, 0, 2)},   {1e9L, RGB(255, 0, 0)},   {-1e300L, RGB(0, 0, 255)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(double(C.Value));
        EXPECT_EQ(S.Color(C.Value), C.Color);
    }
}

// A bar of N times three lines holds at most N labels.
TEST_F(Figure, LegendTicksAreRoundValuesWithPrefixes)
{
    TLegendScale Decades;
    Decades.Shown = true;
    Decades.Logarithmic = true;
    Decades.Min = 1;
    Decades.Max = 1e6;
    Decades.Unit = QStringLiteral("V/m");
    // Decades cannot reach zero: such a scale is read as a linear one.
    TLegendScale OverZero = Decades;
    OverZero.Min = 0;
    const struct { const char* Name; TLegendScale Scale; int Labels; std::vector<const char*> Texts; } Cases[] = {
        {"Fi RB", LegendScaleOf(FrameAt(1, 0, 0, vmFi, csRB)), 5, {"-400 kV", "-200 kV", "0 V", "200 kV", "400 kV"}},
        {"E spectrum", LegendScaleOf(FrameAt(1, 0, 0, vmE, csSpectrum)), 4, {"0 V/m", "1 MV/m", "2 MV/m", "3 MV/m"}},
        {"Fi white", LegendScaleOf(FrameAt(1, 0, 0, vmFi, csWhite)), 3, {"-200 kV", "0 V", "200 kV"}},
        {"decades", Decades, 4, {"1 V/m", "100 V/m", "10 kV/m", "1 MV/m"}},
        {"decades over zero", OverZero, 4, {"0 V/m", "500 kV/m", "1 MV/m"}},
    };
    const QFont Font = FigureFont();
    const int Line = QFontMetrics(Font).height();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::vector<TLegendTick> Ticks = LegendTicks(C.Scale, 3 * Line * C.Labels + Line, Font);
        ASSERT_EQ(Ticks.size(), C.Texts.size());
        for (size_t I = 0; I < Ticks.size(); ++I)
            EXPECT_EQ(Ticks[I].Text, QString::fromUtf8(C.Texts[I])) << I;
    }
}

// The E view in red: red 255 at the top, black at the bottom, the marked value a white line
// edged in black across the bar.
TEST_F(Figure, LegendBarRunsFromMaximumToMinimumAndMarksTheValue)
{
    const TLegendScale S = LegendScaleOf(FrameAt(1, 0, 0, vmE, csRB));
    const QFont Font = FigureFont();
    const QRect Area(0, 0, LegendWidth(Font), 300);
    const QRect Bar = LegendBar(Area, Font);
    const int X = Bar.center().x();
    for (const bool Marked : {false, true}) {
        SCOPED_TRACE(Marked);
        TDBitmap B;
        ASSERT_TRUE(B.SetSize(Area.width(), Area.height()));
        {
            TBitmapCanvas Canvas(B);
            PaintLegend(Canvas, Area, S, Font, Marked ? std::optional<long double>(255000) : std::nullopt);
        }
        EXPECT_EQ(PixelColor(B, X, Bar.top()), RGB(255, 0, 0));
        EXPECT_LE(PixelColor(B, X, Bar.bottom()), RGB(1, 0, 0));
        const int Middle = int(std::round(LegendRow(S, Bar, 255000)));
        if (Marked) {
            EXPECT_EQ(PixelColor(B, X, Middle), RGB(255, 255, 255));
            EXPECT_EQ(PixelColor(B, X, Middle - 1), RGB(0, 0, 0));
            EXPECT_EQ(PixelColor(B, X, Middle + 1), RGB(0, 0, 0));
        } else
            EXPECT_NEAR(int(PixelColor(B, X, Middle) & 0xFF), 128, 2);
        // Outside the bar the strip is white.
        EXPECT_EQ(PixelColor(B, Area.right(), 0), RGB(255, 255, 255));
    }
}

TEST_F(Figure, LayoutPutsTheStripsOutsideThePicture)
{
    const QFont Font = FigureFont();
    const int RW = RulerWidth(Font), RH = RulerHeight(Font), LW = LegendWidth(Font);
    const QSize P(300, 200);
    const struct { const char* Name; TViewMode Mode; bool Legend, Rulers; QSize Size; QPoint Picture; bool HasLegend; } Cases[] = {
        {"both", vmFi, true, true, QSize(RW + 300 + LW, 200 + RH), QPoint(RW, 0), true},
        {"legend", vmE, true, false, QSize(300 + LW, 200), QPoint(0, 0), true},
        {"rulers", vmE, false, true, QSize(RW + 300, 200 + RH), QPoint(RW, 0), false},
        {"none", vmFi, false, false, P, QPoint(0, 0), false},
        {"standard view", vmStandard, true, false, P, QPoint(0, 0), false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TFigureLayout L = FigureLayout(P, FrameAt(1, 0, 0, C.Mode), C.Legend, C.Rulers, Font);
        EXPECT_EQ(L.Size, C.Size);
        EXPECT_EQ(L.Picture, QRect(C.Picture, P));
        EXPECT_EQ(L.Legend.isEmpty(), !C.HasLegend);
        for (const QRect& Strip : {L.RulerX, L.RulerY, L.Legend})
            EXPECT_FALSE(Strip.intersects(L.Picture));
    }
}
