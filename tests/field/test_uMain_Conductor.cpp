// The conductor's pixels against the drawn wedge sides, its hatch, and where the read-out stands
// in the metal.
#include "../PixelColor.h"
#include "uMain_Conductor.h"

#include "uDBitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame whose apex lands on a chosen screen point: the model's extent and the frame's zoom
// and offsets are all the mask reads.
struct TMaskCase {
    const char* Name;
    long double AlphaDegrees;
    long double MinX, MinY, Scale;
    int OfsX, OfsY;
    // '#' marks the conductor's pixels, row by row from the top.
    std::vector<std::string> Rows;
};

TFieldModel WedgeModel(const TMaskCase& C)
{
    TFieldModel M;
    M.Alpha = C.AlphaDegrees / 180 * Pi;
    M.MinX = C.MinX;
    M.MinY = C.MinY;
    return M;
}

TFieldFrame CaseFrame(const TMaskCase& C)
{
    TFieldFrame F;
    F.Scale = C.Scale;
    F.OfsX = C.OfsX;
    F.OfsY = C.OfsY;
    return F;
}

// Apex at the centre of pixel (4, 4) of an 8 x 8 frame unless the case says otherwise; the
// first side's row is inside.
const TMaskCase MaskCases[] = {
    {"90 degrees", 90, -1, -1, 4, 0, 0,
     {"####....", "####....", "####....", "####....", "####....", "########", "########", "########"}},
    {"180 degrees", 180, -1, -1, 4, 0, 0,
     {"........", "........", "........", "........", "........", "########", "########", "########"}},
    // The second side runs through the centres of the diagonal: a centre on it is inside.
    {"45 degrees", 45, -1, -1, 4, 0, 0,
     {"########", "#######.", "######..", "#####...", "####....", "########", "########", "########"}},
    {"30 degrees", 30, -1, -1, 4, 0, 0,
     {"########", "########", "########", "######..", "####....", "########", "########", "########"}},
    // The apex at (4, 7): the second side leans one column left from the seventh row up.
    {"100 degrees", 100, -1, -1.75L, 4, 0, 0,
     {"###.....", "###.....", "####....", "####....", "####....", "####....", "####....", "####...."}},
    {"wider than a half plane", 270, -1, -1, 4, 0, 0,
     {"........", "........", "........", "........", "........", ".....###", ".....###", ".....###"}},
    // Zoom 2 and offsets put the apex at (4, 3) of a 6 x 5 frame.
    {"90 degrees, zoom 2, offsets", 90, -3, -2, 2, 2, 1,
     {"####..", "####..", "####..", "####..", "######"}},
    // The apex lies left of and below the frame: only the second side crosses it.
    {"45 degrees, apex outside", 45, -1, -1, 4, 8, -4,
     {"####....", "###.....", "##......", "#.......", "........", "........", "........", "........"}},
};

class ConductorMask : public ::testing::TestWithParam<TMaskCase> {};

std::vector<std::string> MaskRows(const TConductorMask& Mask, int Width, int Height)
{
    std::vector<std::string> Rows;
    for (int Y = 0; Y < Height; ++Y) {
        std::string Row;
        for (int X = 0; X < Width; ++X)
            Row += Mask.Conductor(X, Y) ? '#' : '.';
        Rows.push_back(Row);
    }
    return Rows;
}

std::vector<std::string> RunRows(const TConductorMask& Mask, int Width, int Height)
{
    std::vector<std::string> Rows;
    for (int Y = 0; Y < Height; ++Y) {
        std::string Row(std::size_t(Width), '.');
        TPixelRun Runs[2];
        const int Count = Mask.Runs(Y, Width, Runs);
        for (int N = 0; N < Count; ++N)
            for (int X = Runs[N].From; X < Runs[N].To; ++X)
                Row[std::size_t(X)] = '#';
        Rows.push_back(Row);
    }
    return Rows;
}

} // namespace

TEST_P(ConductorMask, PixelCentresDecideAgainstTheDrawnSides)
{
    const TMaskCase& C = GetParam();
    const TConductorMask Mask(WedgeModel(C), CaseFrame(C));
    const int Width = int(C.Rows[0].size()), Height = int(C.Rows.size());
    EXPECT_EQ(MaskRows(Mask, Width, Height), C.Rows);
    EXPECT_EQ(RunRows(Mask, Width, Height), C.Rows);
}

// The bitmap gets the metal on the mask's pixels and keeps the field everywhere else.
TEST_P(ConductorMask, PaintsTheMetalOnTheMaskOnly)
{
    const TMaskCase& C = GetParam();
    const int Width = int(C.Rows[0].size()), Height = int(C.Rows.size());
    TDBitmap B;
    B.SetSize(Width, Height);
    constexpr TColor Field = 0x123456;
    B.Bar(Field, ef16);
    PaintConductor(B, TConductorMask(WedgeModel(C), CaseFrame(C)));
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            SCOPED_TRACE(testing::Message() << "pixel " << X << ", " << Y);
            const TColor P = PixelColor(B, X, Y);
            if (C.Rows[std::size_t(Y)][std::size_t(X)] == '#')
                EXPECT_TRUE(P == ConductorColor || P == ConductorHatchColor) << std::hex << P;
            else
                EXPECT_EQ(P, Field);
        }
}

INSTANTIATE_TEST_SUITE_P(Wedges, ConductorMask, ::testing::ValuesIn(MaskCases),
                         [](const auto& Info) {
                             std::string Name;
                             for (const char* C = Info.param.Name; *C; ++C)
                                 Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
                             return Name;
                         });

// Rows far from the apex, where the boundary column comes from a long division: the runs still
// agree with the pixel test on every pixel.
TEST(ConductorMaskRuns, AgreeWithThePixelTestAtHighZoom)
{
    for (const long double Alpha : {1.0L, 12.73L, 72.0L, 100.0L, 179.13L}) {
        SCOPED_TRACE(testing::Message() << "alpha " << double(Alpha));
        TFieldModel M;
        M.Alpha = Alpha / 180 * Pi;
        M.MinX = -3;
        M.MinY = -50;
        TFieldFrame F;
        F.Scale = 1337.25L;
        F.OfsX = 2001;
        F.OfsY = 61000;
        const TConductorMask Mask(M, F);
        for (int Y = 0; Y < 400; Y += 7) {
            TPixelRun Runs[2];
            const int Count = Mask.Runs(Y, 1500, Runs);
            int N = 0;
            for (int X = 0; X < 1500; ++X) {
                while (N < Count && X >= Runs[N].To)
                    ++N;
                const bool InRun = N < Count && X >= Runs[N].From;
                ASSERT_EQ(InRun, Mask.Conductor(X, Y)) << "pixel " << X << ", " << Y;
            }
        }
    }
}

// The hatch belongs to the picture: scrolled by some pixels, the metal shows the same stripes
// moved by as many.
TEST(ConductorHatch, ScrollsWithThePicture)
{
    TFieldModel M;
    M.Alpha = Pi / 2;
    M.MinX = 10;
    M.MinY = -10;
    TFieldFrame F;
    F.Scale = 1;
    const auto Paint = [&](TDBitmap& B, int OfsX) {
        F.OfsX = OfsX;
        B.SetSize(24, 12);
        PaintConductor(B, TConductorMask(M, F));
    };
    TDBitmap A, B;
    Paint(A, 0);
    Paint(B, 3);
    bool Striped = false;
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X + 3 < 24; ++X) {
            ASSERT_EQ(PixelColor(A, X + 3, Y), PixelColor(B, X, Y)) << X << ", " << Y;
            Striped = Striped || PixelColor(A, X, Y) != PixelColor(A, X + 1, Y);
        }
    EXPECT_TRUE(Striped);
}

TEST(ReadOutInConductor, OutsideTheWedgeInExactModeOrWithTheConductorShown)
{
    TFieldModel M;
    M.Alpha = 100 / 180.0L * Pi;
    const struct {
        const char* Where;
        TPoint P;
        bool Exact, Shown, Expected;
    } Cases[] = {
        {"below the x axis, images", {3, -1}, false, false, false},
        {"below the x axis, images, shown", {3, -1}, false, true, true},
        {"below the x axis, exact", {3, -1}, true, false, true},
        {"beyond the second side, exact", {-5, 1}, true, false, true},
        {"inside near the second side", {-0.17L, 1}, true, true, false},
        {"on the x axis", {7, 0}, true, true, false},
        {"on the x axis, negative zero", {7, -0.0L}, true, true, false},
        {"on the second side", {std::cos(M.Alpha) * 4, std::sin(M.Alpha) * 4}, true, true, false},
        {"the apex", {0, 0}, true, true, false},
        {"the negative x axis", {-2, 0}, true, true, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Where);
        M.Exact = C.Exact;
        EXPECT_EQ(ReadOutInConductor(M, C.P, C.Shown), C.Expected);
    }
}

// The metal stays distinct from the field: no colour step of any scale gives either of its
// colours.
TEST(ConductorColors, AreNoColourOfAnyScale)
{
    for (const TColorScale Scale : {csSpectrum, csSpectrum2, csWhite, csWhite2, csFire, csFire2, csRB}) {
        SCOPED_TRACE(Scale);
        for (qint64 V = -2000; V <= 2000; ++V) {
            const TColor C = FieldColor(V, Scale);
            ASSERT_NE(C, ConductorColor) << V;
            ASSERT_NE(C, ConductorHatchColor) << V;
        }
    }
}
