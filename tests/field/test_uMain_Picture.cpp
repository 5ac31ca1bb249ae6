// Colour rules of the scales, the tile mosaic and the overlay of the field picture.
#include "../PixelColor.h"
#include "FieldFrames.h"
#include "uMain_Picture.h"

#include "uDBitmap.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TColor Rgb(int R, int G, int B)
{
    return RGB(R, G, B);
}

TFieldModel ReferenceScene()
{
    TFieldModel M;
    M.Alpha = 30 / 180.0L * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = 0.00744L;
    M.Wires[0] = {{15.628L, 3.19L}, 0.0017607981L};
    M.Wires[1] = {{25.845L, 10.9576L}, -0.0017607981L};
    M.BuildCharges();
    return M;
}

// QPainter needs an application object for the overlay lines.
class FieldPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int Argc = 1;
        static char Name[] = "test";
        static char* Argv[] = {Name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(Argc, Argv);
    }
};

} // namespace

TEST(FieldColor, EachScaleMapsColourStepsByItsIntegerRule)
{
    const struct { TColorScale Scale; qint64 V; TColor Expected; } Cases[] = {
        {csSpectrum, 0, SpectrumColor(764)},   {csSpectrum, -1, SpectrumColor(764)},
        {csSpectrum, 1, SpectrumColor(765)},   {csSpectrum, 1529, SpectrumColor(1529)},
        {csSpectrum, 99999, SpectrumColor(1529)}, {csSpectrum, -1528, SpectrumColor(0)},
        {csSpectrum, -99999, SpectrumColor(0)},
        {csSpectrum2, -7, SpectrumColor(7)},   {csSpectrum2, 5000, SpectrumColor(1529)},
        {csWhite, 0, Rgb(128, 128, 128)},      {csWhite, -200, Rgb(0, 0, 0)},
        {csWhite, 127, Rgb(255, 255, 255)},    {csWhite, 500, Rgb(255, 255, 255)},
        {csWhite2, -9, Rgb(9, 9, 9)},          {csWhite2, 300, Rgb(255, 255, 255)},
        {csFire, 0, FireColor(383)},           {csFire, -400, FireColor(0)},
        {csFire, 400, FireColor(765)},         {csFire2, -10, FireColor(10)},
        {csFire2, 800, Rgb(255, 255, 255)},
        {csRB, 100, Rgb(100, 0, 0)},           {csRB, -100, Rgb(0, 0, 100)},
        {csRB, 999, Rgb(255, 0, 0)},           {csRB, -999, Rgb(0, 0, 255)},
        {csRB, 0, Rgb(0, 0, 0)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "scale " << Case.Scale << " v " << Case.V);
        EXPECT_EQ(FieldColor(Case.V, Case.Scale), Case.Expected);
    }
}

TEST(FieldColor, ValueIsRoundedToTheNearestStepTiesToEven)
{
    // A potential of exactly 3000 V is 1.5 steps: ties go to the even step 2.
    TFieldModel M;
    M.Epsilon = 1 / TwoPi;
    M.WireR = 1e-6L;
    M.Charges = {{{0, 0}, -3000 / std::log(10.0L)}};
    EXPECT_EQ(FieldValue(M, vmFi, {10, 0}), 2);
    M.Charges[0].Q = -2500 / std::log(10.0L);
    EXPECT_EQ(FieldValue(M, vmFi, {10, 0}), 1);
}

TEST(FieldMapping, ScreenPositionsRoundHalfwayPointsToEven)
{
    // With the extent's corner at the origin and one pixel per metre the screen position is
    // the rounded coordinate itself.
    TFieldModel M;
    M.MinX = M.MinY = 0;
    TFieldFrame F;
    F.Scale = 1;
    const long double Big = 0x1p62L;
    const struct { long double X, Screen; } Cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {-0.5L, 0}, {1.4999999999999999999L, 1},
        {Big + 0.5L, Big}, {Big + 1.5L, Big + 2}, {-(Big + 1.5L), -(Big + 2)}, {0x1p63L - 0.5L, 0x1p63L},
        {1e30L, 1e30L}, {-1e30L, -1e30L},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << double(C.X));
        EXPECT_EQ(WorldToScreenX(M, F, C.X), double(C.Screen));
        EXPECT_EQ(WorldToScreenY(M, F, -C.X), double(C.Screen));
    }
    EXPECT_TRUE(std::isnan(WorldToScreenX(M, F, NAN)));
}

TEST(FieldColor, AbsurdFieldStrengthsSaturateInsteadOfOverflowing)
{
    TFieldModel M;
    M.Epsilon = 1e-300L;
    M.WireR = 1e-6L;
    M.Charges = {{{0, 0}, 1e300L}};
    const qint64 V = FieldValue(M, vmE, {1e-6L, 0});
    EXPECT_GT(V, 0);
    EXPECT_EQ(FieldColor(V, csRB), Rgb(255, 0, 0));
}

TEST_F(FieldPicture, TilesCoverTheBitmapAndTakeTheColourOfTheirCentre)
{
    const TFieldModel M = ReferenceScene();
    TDBitmap B;
    ASSERT_TRUE(B.SetSize(100, 50, 0x00FF00));
    TFieldFrame F;
    F.Scale = 4;
    F.OfsX = 130;
    F.OfsY = 20;
    F.ViewMode = vmFi;
    F.ColorScale = csSpectrum;
    PaintFieldReference(B, M, F);
    // 7 x 4 tiles; the last column and row are clipped to 4 and 2 pixels. Check pixels that no
    // overlay line can reach: far from the axes and the charges of this frame.
    const int Columns = 7, Rows = 4;
    for (int J = 0; J < Rows; ++J)
        for (int I = 0; I < Columns; ++I) {
            SCOPED_TRACE(testing::Message() << "tile " << I << "," << J);
            const TPoint P = ScreenToWorld(M, F, 16 * I + 8, 16 * J + 8);
            const TColor Expected = FieldColor(FieldValue(M, vmFi, P), csSpectrum);
            const int X = std::min(16 * I + 1, 99), Y = std::min(16 * J + 1, 49);
            EXPECT_EQ(PixelColor(B, X, Y), Expected);
        }
    EXPECT_NE(PixelColor(B, 99, 49), Rgb(0, 255, 0));
}

TEST_F(FieldPicture, StandardViewIsBlackWithAxesSidesAndCharges)
{
    const TFieldModel M = ReferenceScene();
    TDBitmap B;
    ASSERT_TRUE(B.SetSize(240, 240, 0x00FF00));
    TFieldFrame F;
    F.Scale = 4;
    F.ViewMode = vmStandard;
    PaintFieldReference(B, M, F);
    const int AxisY = int(WorldToScreenY(M, F, 0)), AxisX = int(WorldToScreenX(M, F, 0));
    // Left of the origin the x axis is grey; right of it the first side is drawn white over it.
    EXPECT_EQ(PixelColor(B, 5, AxisY), Rgb(128, 128, 128));
    EXPECT_EQ(PixelColor(B, AxisX + 20, AxisY), Rgb(255, 255, 255));
    EXPECT_EQ(PixelColor(B, AxisX, 5), Rgb(128, 128, 128));
    EXPECT_EQ(PixelColor(B, 5, 5), Rgb(0, 0, 0));
    // Wire A's square: light red on its outline.
    const double Left = WorldToScreenX(M, F, M.Charges[0].P.X - M.WireR) - 1;
    const double Top = WorldToScreenY(M, F, M.Charges[0].P.Y + M.WireR) - 1;
    bool FoundRed = false;
    for (int Y = int(Top) - 1; Y <= int(Top) + 1; ++Y)
        for (int X = int(Left) - 1; X <= int(Left) + 3; ++X)
            FoundRed |= GetRValue(PixelColor(B, X, Y)) > 100 && GetBValue(PixelColor(B, X, Y)) < GetRValue(PixelColor(B, X, Y));
    EXPECT_TRUE(FoundRed);
}

TEST_F(FieldPicture, FieldStrengthInRedBlueIsNeverBlue)
{
    const TFieldModel M = ReferenceScene();
    TDBitmap B;
    ASSERT_TRUE(B.SetSize(64, 64));
    TFieldFrame F;
    // Below and right of every charge and line (world x above 28 m, y below -28 m), where
    // only tiles are painted.
    F.Scale = 4;
    F.OfsY = 220;
    F.ViewMode = vmE;
    F.ColorScale = csRB;
    bool AnyRed = false;
    for (int Step = 0; Step < 4; ++Step) {
        F.OfsX = 240 + Step * 20;
        PaintFieldReference(B, M, F);
        for (int Y = 0; Y < 64; Y += 16)
            for (int X = 1; X < 64; X += 16) {
                EXPECT_EQ(GetBValue(PixelColor(B, X, Y + 1)), 0) << X << "," << Y;
                AnyRed |= GetRValue(PixelColor(B, X, Y + 1)) > 0;
            }
    }
    EXPECT_TRUE(AnyRed);
}

TEST(FrameTime, CaptionIsRoundedMillisecondsFollowedByMs)
{
    const struct { qint64 Nanoseconds; const char* Caption; } Cases[] = {
        {0, "0ms"},           {499999, "0ms"},        {500000, "1ms"},
        {1499999, "1ms"},     {2500000, "3ms"},       {1234567890, "1235ms"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(FrameTimeCaption(Case.Nanoseconds), Case.Caption) << Case.Nanoseconds;
}

namespace {

// A 90 degree wedge with A = (3, 2) and B = (5, 4): the charges span x from -5 to 5 and y from
// -4 to 4, so the extent is MinX = -6.25, MinY = -5, MaxX = 6.40625, MaxY = 5.125.
TFieldModel RightAngleScene()
{
    TFieldModel M;
    M.Alpha = Pi / 2;
    M.Epsilon = VacuumPermittivity;
    M.WireR = 0.25L;
    M.Wires[0] = {{3, 2}, 1e-3L};
    M.Wires[1] = {{5, 4}, -1e-3L};
    M.BuildCharges();
    return M;
}

} // namespace

// Expected pixels and world points worked out by hand from the extent above, so that a sign
// or offset error in the mapping cannot cancel out against itself.
TEST(FieldMapping, HandComputedScreenAndWorldPoints)
{
    const TFieldModel Scene = RightAngleScene();
    EXPECT_NEAR(double(Scene.MinX), -6.25, 1e-14);
    EXPECT_NEAR(double(Scene.MinY), -5, 1e-14);
    EXPECT_NEAR(double(Scene.MaxX), 6.40625, 1e-14);
    EXPECT_NEAR(double(Scene.MaxY), 5.125, 1e-14);
    // The images carry the rounding of sine and cosine; the mapping is checked on the exact extent.
    TFieldModel M;
    M.MinX = -6.25L;
    M.MinY = -5;
    const struct {
        const char* Name;
        long double Scale;
        int OfsX, OfsY;
        TPoint World;
        double SX, SY;
    } Cases[] = {
        // (0 + 6.25) * 4 = 25; (-0 + 5) * 4 = 20.
        {"origin", 4, 0, 0, {0, 0}, 25, 20},
        // y grows upwards: A at y = 2 lies 8 rows above the axis.
        {"wire A", 4, 0, 0, {3, 2}, 37, 12},
        {"offset view", 4, 10, -6, {0, 0}, 15, 26},
        {"zoom 16, origin", 16, 0, 0, {0, 0}, 100, 80},
        {"zoom 16, wire A", 16, 0, 0, {3, 2}, 148, 48},
        {"zoom 16, wire B", 16, 0, 0, {5, 4}, 180, 16},
        // (-6 + 6.25) * 2 = 0.5 and (-5.5 + 6.25) * 2 = 1.5: ties go to the even pixel.
        {"tie down", 2, 0, 0, {-6, 5}, 0, 0},
        {"tie up", 2, 0, 0, {-5.5L, 4.25L}, 2, 2},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TFieldFrame F = FrameAt(Case.Scale, Case.OfsX, Case.OfsY);
        EXPECT_EQ(WorldToScreenX(M, F, Case.World.X), Case.SX);
        EXPECT_EQ(WorldToScreenY(M, F, Case.World.Y), Case.SY);
    }
    const struct { const char* Name; long double Scale; int OfsX, OfsY; long double PX, PY; TPoint World; } Back[] = {
        {"origin", 4, 0, 0, 25, 20, {0, 0}},
        {"offset view", 4, 10, -6, 15, 26, {0, 0}},
        {"zoom 16, wire A", 16, 0, 0, 148, 48, {3, 2}},
        // The centre of the tile in column 9, row 3 at zoom 16.
        {"tile centre", 16, 0, 0, 152, 56, {3.25L, 1.5L}},
    };
    for (const auto& Case : Back) {
        SCOPED_TRACE(Case.Name);
        const TPoint P = ScreenToWorld(M, FrameAt(Case.Scale, Case.OfsX, Case.OfsY), Case.PX, Case.PY);
        EXPECT_EQ(P.X, Case.World.X);
        EXPECT_EQ(P.Y, Case.World.Y);
    }
}

TEST_F(FieldPicture, HandComputedAxesWireSquareAndTileAtZoom16)
{
    const TFieldModel M = RightAngleScene();
    TDBitmap B;
    ASSERT_TRUE(B.SetSize(200, 100, 0x00FF00));
    PaintFieldReference(B, M, FrameAt(16, 0, 0, vmStandard));
    // The origin is pixel (100, 80): the x axis in row 80, grey left of it and white right of
    // it; the y axis in column 100.
    EXPECT_EQ(PixelColor(B, 50, 80), Rgb(128, 128, 128));
    EXPECT_EQ(PixelColor(B, 120, 80), Rgb(255, 255, 255));
    EXPECT_EQ(PixelColor(B, 100, 10), Rgb(128, 128, 128));
    // Wire A's square, R = 0.25 m: columns 144 - 1 to 152 + 1, rows 44 - 1 to 52 + 1.
    for (const auto& [X, Y] : {std::pair{148, 43}, std::pair{148, 53}, std::pair{143, 48}, std::pair{153, 48}}) {
        const TColor C = PixelColor(B, X, Y);
        EXPECT_GT(GetRValue(C), GetBValue(C)) << X << "," << Y;
    }
    EXPECT_EQ(PixelColor(B, 148, 48), Rgb(0, 0, 0));
    EXPECT_EQ(PixelColor(B, 148, 60), Rgb(0, 0, 0));
    // In the potential view the tile in column 9, row 3 takes the colour of (3.25, 1.5).
    PaintFieldReference(B, M, FrameAt(16, 0, 0, vmFi));
    EXPECT_EQ(PixelColor(B, 157, 60), FieldColor(FieldValue(M, vmFi, {3.25L, 1.5L}), csSpectrum));
    EXPECT_NE(FieldColor(FieldValue(M, vmFi, {3.25L, 1.5L}), csSpectrum), FieldColor(0, csSpectrum));
}
