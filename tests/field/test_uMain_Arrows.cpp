// The arrow grid: where arrows stand, where they point, and how the grid follows the view.
#include "WedgeScenes.h"
#include "uMain_Arrows.h"

#include "uMain_BitmapCanvas.h"
#include "uMain_Workers.h"

#include "uDBitmap.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TFieldFrame FrameAt(long double Scale, int OfsX, int OfsY, bool Conductor)
{
    TFieldFrame F;
    F.Scale = Scale;
    F.OfsX = OfsX;
    F.OfsY = OfsY;
    F.Layers.Conductor = Conductor;
    return F;
}

// The frame whose top-left pixel shows the world point (X, Y).
TFieldFrame FrameOver(const TFieldModel& M, long double Scale, long double X, long double Y, bool Conductor)
{
    return FrameAt(Scale, int((X - M.MinX) * Scale), int((-Y - M.MinY) * Scale), Conductor);
}

TPoint SiteOf(const TFieldModel& M, const TFieldFrame& F, const TFieldArrow& A)
{
    return ScreenToWorld(M, F, A.X, A.Y);
}

} // namespace

// Close to wire A (+Tau) the field points away from it, close to wire B towards it; everywhere the
// arrow takes the direction of E, with the screen's y axis pointing down.
TEST(FieldArrows, PointAlongTheField)
{
    for (const bool Exact : {false, true}) {
        SCOPED_TRACE(Exact ? "exact" : "images");
        const TFieldModel M = WedgeScenes::Fractions(60, Exact);
        const TFieldFrame F = FrameOver(M, 40, 0, 30, true);
        const auto Arrows = ComputeArrows(M, F, 1400, 1200);
        ASSERT_FALSE(Arrows.empty());
        int NearWires = 0;
        for (const TFieldArrow& A : Arrows) {
            const TPoint P = SiteOf(M, F, A);
            const TPoint E = M.GetE(P);
            const long double Abs = VectorAbs(E);
            EXPECT_NEAR(A.DX, double(E.X / Abs), 1e-9);
            EXPECT_NEAR(A.DY, double(-E.Y / Abs), 1e-9);
            for (int W = 0; W < 2; ++W) {
                const TPoint C = M.Wires[W].P;
                const long double D = Distance(P, C);
                if (D > 1.5L)
                    continue;
                ++NearWires;
                const double Outward = (A.DX * double(P.X - C.X) - A.DY * double(P.Y - C.Y)) / double(D);
                EXPECT_GT(W == 0 ? Outward : -Outward, 0.9) << "wire " << W;
            }
        }
        EXPECT_GT(NearWires, 2);
    }
}

// The arrows stay out of the metal when it is shown, and always in exact mode, whose values
// beyond the sides are no field; with the images and no conductor they cover the whole frame.
TEST(FieldArrows, NoneInTheConductor)
{
    const struct {
        const char* Name;
        bool Exact, Conductor, ExpectOutside;
    } Cases[] = {
        {"images", false, false, true},
        {"images, conductor", false, true, false},
        {"exact", true, false, false},
        {"exact, conductor", true, true, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TFieldModel M = WedgeScenes::Fractions(100, C.Exact);
        const TFieldFrame F = FrameOver(M, 8, -30, 30, C.Conductor);
        bool Outside = false;
        for (const TFieldArrow& A : ComputeArrows(M, F, 800, 600))
            Outside = Outside || !M.InWedge(SiteOf(M, F, A));
        EXPECT_EQ(Outside, C.ExpectOutside);
    }
}

TEST(FieldArrows, NoneWithinAWire)
{
    TFieldModel M = WedgeScenes::Fractions(90, false);
    M.WireR = 0.4L;
    M.BuildCharges();
    const TFieldFrame F = FrameAt(300, int((M.Wires[0].P.X - M.MinX) * 300) - 200,
                                  int((-M.Wires[0].P.Y - M.MinY) * 300) - 200, true);
    const auto Arrows = ComputeArrows(M, F, 400, 400);
    ASSERT_FALSE(Arrows.empty());
    for (const TFieldArrow& A : Arrows)
        EXPECT_GE(Distance(SiteOf(M, F, A), M.Wires[0].P), M.WireR);
}

// The sites lie every ArrowSpacing pixels of the zoomed picture at any zoom and offset, so the
// grid is laid anew when the zoom changes and moves with the picture when it scrolls.
TEST(FieldArrows, SpacingFollowsTheZoom)
{
    const TFieldModel M = WedgeScenes::Fractions(30, false);
    const struct {
        long double Scale;
        int OfsX, OfsY;
    } Cases[] = {{4, 0, 0}, {8, 0, 0}, {8, 37, -13}, {64, 1001, 777}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << double(C.Scale) << " at " << C.OfsX << ", " << C.OfsY);
        const TFieldFrame F = FrameAt(C.Scale, C.OfsX, C.OfsY, false);
        const auto Arrows = ComputeArrows(M, F, 300, 200);
        ASSERT_GE(Arrows.size(), 20u);
        for (const TFieldArrow& A : Arrows) {
            EXPECT_EQ(std::fmod(A.X + C.OfsX, ArrowSpacing) + (A.X + C.OfsX < 0 ? ArrowSpacing : 0), ArrowSpacing / 2);
            EXPECT_EQ(std::fmod(A.Y + C.OfsY, ArrowSpacing) + (A.Y + C.OfsY < 0 ? ArrowSpacing : 0), ArrowSpacing / 2);
            EXPECT_GE(A.X, 0);
            EXPECT_LT(A.X, 300);
        }
        // Neighbours in a row are ArrowSpacing pixels and ArrowSpacing / zoom metres apart.
        const TPoint P0 = SiteOf(M, F, Arrows[0]), P1 = SiteOf(M, F, Arrows[1]);
        EXPECT_DOUBLE_EQ(Arrows[1].X - Arrows[0].X, ArrowSpacing);
        EXPECT_NEAR(double(P1.X - P0.X), double(ArrowSpacing / C.Scale), 1e-12);
    }
}

// The strongest arrow has the full length; one a decade weaker is shorter by the decade's pixels.
TEST(FieldArrows, LengthFollowsTheLogarithmOfTheField)
{
    const TFieldModel M = WedgeScenes::Fractions(45, false);
    const TFieldFrame F = FrameOver(M, 16, 0, 30, true);
    const auto Arrows = ComputeArrows(M, F, 600, 500);
    ASSERT_GE(Arrows.size(), 10u);
    double Longest = 0;
    long double Strongest = 0;
    for (const TFieldArrow& A : Arrows) {
        Longest = std::max(Longest, A.Length);
        Strongest = std::max(Strongest, VectorAbs(M.GetE(SiteOf(M, F, A))));
        EXPECT_GE(A.Length, ArrowMinLength);
    }
    EXPECT_EQ(Longest, ArrowMaxLength);
    for (const TFieldArrow& A : Arrows) {
        const double Decades = double(std::log10(Strongest / VectorAbs(M.GetE(SiteOf(M, F, A)))));
        if (Decades < 2) {
            EXPECT_NEAR(A.Length, ArrowMaxLength - ArrowPixelsPerDecade * Decades, 1e-9);
        }
    }
}

// The workers compute the same arrows as the calling thread alone.
TEST(FieldArrows, WorkersGiveTheSameArrows)
{
    const TFieldModel M = WedgeScenes::Fractions(72, true);
    const TFieldFrame F = FrameAt(12, 5, 9, true);
    TRowWorkers Workers;
    const auto Alone = ComputeArrows(M, F, 700, 500), Shared = ComputeArrows(M, F, 700, 500, &Workers);
    ASSERT_EQ(Alone.size(), Shared.size());
    for (std::size_t N = 0; N < Alone.size(); ++N) {
        EXPECT_EQ(Alone[N].X, Shared[N].X);
        EXPECT_EQ(Alone[N].Y, Shared[N].Y);
        EXPECT_EQ(Alone[N].Length, Shared[N].Length);
    }
}

// The workers paint the arrows in bands of rows, each with a painter of its own: every pixel,
// at the bands' edges too, comes out as one painter makes it.
TEST(FieldArrows, BandsPaintAsOnePainterDoes)
{
    static int Argc = 1;
    static char Name[] = "test";
    static char* Argv[] = {Name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(Argc, Argv);
    const TFieldModel M = WedgeScenes::Fractions(60, false);
    const TFieldFrame F = FrameOver(M, 30, 0, 30, false);
    const auto Arrows = ComputeArrows(M, F, 700, 500);
    ASSERT_GT(Arrows.size(), 100u);
    TDBitmap Alone, Banded;
    for (TDBitmap* B : {&Alone, &Banded}) {
        B->SetSize(700, 500);
        B->Bar(0x336699, ef16);
    }
    {
        TBitmapCanvas Canvas(Alone);
        PaintArrows(Canvas, Arrows);
    }
    TRowWorkers Workers;
    {
        TBitmapCanvas Canvas(Banded, &Workers);
        PaintArrows(Canvas, Arrows);
    }
    int Painted = 0;
    for (int Y = 0; Y < 500; ++Y)
        for (int X = 0; X < 700; ++X) {
            // The fourth byte is no part of the picture.
            const TPixel A = *Alone.GetPixelAddr(X, Y) & 0xFFFFFF, B = *Banded.GetPixelAddr(X, Y) & 0xFFFFFF;
            ASSERT_EQ(A, B) << X << ", " << Y;
            Painted += A != Alone.ColorToRGBStack(0x336699);
        }
    EXPECT_GT(Painted, 1000);
}
