// The exact solution's fast tile values against the extended-precision model, tile for tile,
// and the painter's picture in exact mode against the plain per-tile painting.
#include "../PixelColor.h"
#include "ColorMappings.h"
#include "uMain_Painter.h"

#include "uDBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// BuildCharges comes last: FrameAround reads the extent it leaves in MinX and MinY, and the wires
// must be in place by then. They lie at 0.3 and 0.55 of the angle, so they stay inside the wedge
// whatever the angle.
TFieldModel ExactScene(long double Degrees, long double R = 0.00744L)
{
    TFieldModel M;
    M.Exact = true;
    M.Alpha = Degrees / 180 * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = R;
    M.Wires[0] = {{16 * std::cos(M.Alpha * 0.3L), 16 * std::sin(M.Alpha * 0.3L)}, 0.0017607981L};
    M.Wires[1] = {{26 * std::cos(M.Alpha * 0.55L), 26 * std::sin(M.Alpha * 0.55L)}, -0.0017607981L};
    M.BuildCharges();
    return M;
}

// Puts P in the middle of the view: a tile is 16 pixels wide, so Columns * 8 is half the width,
// 160 pixels for 20 columns. World y grows upwards and screen y downwards, hence -P.Y. The colour
// scale is left for the caller to set.
TFieldFrame FrameAround(const TFieldModel& M, TPoint P, long double Zoom, int Columns, int Rows, TViewMode Mode)
{
    TFieldFrame F;
    F.Scale = Zoom;
    F.OfsX = int(std::floor((P.X - M.MinX) * Zoom)) - Columns * 8;
    F.OfsY = int(std::floor((-P.Y - M.MinY) * Zoom)) - Rows * 8;
    F.ViewMode = Mode;
    return F;
}

// Every exact tile equals the model's value for every scale and colour mapping; returns the share
// of tiles rechecked under the fixed mapping.
double ExpectExactTilesExact(const TFieldModel& M, const TFieldFrame& F, int Columns, int Rows, TRowWorkers& Workers)
{
    return double(ExpectTilesExact<TExactTiles>(M, F, Columns, Rows, Workers)) / (Columns * Rows * std::size(AllScales));
}

} // namespace

// Whole views and close-ups of the places where the formulas are delicate: at a wire, at the
// apex, along the second side and on the cut opposite the wedge.
TEST(ExactTiles, EveryTileHasTheModelsColour)
{
    TRowWorkers Workers;
    for (const long double Degrees : {1.0L, 1.234L, 7.3L, 30.0L, 100.0L, 179.0L, 180.0L})
        for (const TViewMode Mode : {vmFi, vmE}) {
            SCOPED_TRACE(::testing::Message() << double(Degrees) << " mode " << Mode);
            const TFieldModel M = ExactScene(Degrees);
            const long double A = M.Alpha;
            const TPoint Cut = {-20 * std::cos(A / 2), -20 * std::sin(A / 2)};
            const struct { TPoint At; long double Zoom; } Views[] = {
                {{0, 0}, 4}, {M.Wires[0].P, 512}, {M.Wires[1].P, 2048}, {{0, 0}, 64},
                {{10 * std::cos(A), 10 * std::sin(A)}, 128}, {Cut, 32}};
            for (const auto& V : Views) {
                const double Share = ExpectExactTilesExact(M, FrameAround(M, V.At, V.Zoom, 20, 14, Mode), 20, 14, Workers);
                if (V.Zoom == 4) {
                    EXPECT_LT(Share, 0.05) << "the fast values should decide nearly every tile";
                }
            }
        }
}

// Cells of one pixel, as the fine picture takes them, in rows of 37: four whole groups of eight
// and a remainder, around the places where the formulas are delicate.
TEST(ExactTiles, PixelCellsMatchTheModelInWholeGroupsAndTheRemainder)
{
    TRowWorkers Workers;
    constexpr int Width = 37, Height = 9;
    for (const long double Degrees : {1.0L, 30.0L, 100.0L, 180.0L}) {
        const TFieldModel M = ExactScene(Degrees);
        const long double A = M.Alpha;
        const struct { TPoint At; long double Zoom; } Views[] = {
            {{0, 0}, 2}, {{0, 0}, 4096}, {M.Wires[0].P, 8192}, {{-20 * std::cos(A / 2), -20 * std::sin(A / 2)}, 512},
            {{10 * std::cos(A), 10 * std::sin(A)}, 1024}};
        for (const auto& V : Views)
            for (const TViewMode Mode : {vmFi, vmE}) {
                SCOPED_TRACE(::testing::Message() << double(Degrees) << " degrees, zoom " << double(V.Zoom) << " mode "
                                                  << Mode);
                TFieldFrame F;
                F.Scale = V.Zoom;
                F.OfsX = int(std::floor((V.At.X - M.MinX) * V.Zoom)) - Width / 2;
                F.OfsY = int(std::floor((-V.At.Y - M.MinY) * V.Zoom)) - Height / 2;
                F.ViewMode = Mode;
                F.ColorScale = csSpectrum;
                TExactTiles Cells;
                for (const TColorMapping& Mapping : MappingsFor(Mode, csSpectrum)) {
                    F.Mapping = Mapping;
                    Cells.Compute(M, F, Width, Height, Workers, 1);
                    int Wrong = 0;
                    for (int J = 0; J < Height; ++J)
                        for (int I = 0; I < Width; ++I) {
                            const qint64 Expected =
                                SaturatedValue(FieldValue(M, Mode, ScreenToWorld(M, F, I, J), Mapping), csSpectrum);
                            if (Cells.Value(I, J) != Expected && ++Wrong <= 3)
                                ADD_FAILURE() << "pixel " << I << "," << J << ", step " << Mapping.Step << ": "
                                              << Cells.Value(I, J) << " instead of " << Expected;
                        }
                }
            }
    }
}

// Tau scaled so that one tile's value lies on a half colour step, where the double value alone
// could round either way.
TEST(ExactTiles, TileOnAHalfStepTakesTheModelsSide)
{
    TRowWorkers Workers;
    for (const long double Degrees : {1.0L, 1.234L, 7.3L, 100.0L})
        for (const TViewMode Mode : {vmFi, vmE}) {
            SCOPED_TRACE(::testing::Message() << double(Degrees) << " mode " << Mode);
            const TFieldModel Unit = ExactScene(Degrees);
            const TPoint At = {20 * std::cos(Unit.Alpha * 0.4L), 20 * std::sin(Unit.Alpha * 0.4L)};
            const TFieldFrame F = FrameAround(Unit, At, 16, 9, 7, Mode);
            const TPoint Centre = ScreenToWorld(Unit, F, 16 * 4 + 8, 16 * 3 + 8);
            const long double V = ModelValue(Unit, Mode, Centre);
            // The half step next to the value under each mapping, reached by scaling the charges.
            for (const TColorMapping& Mapping : MappingsFor(Mode, csSpectrum)) {
                const long double X = Mapping.Logarithmic ? std::log10(V) : V;
                const long double Steps = (X - Mapping.Offset) / Mapping.Step;
                const long double Target = Mapping.ValueAt(std::floor(Steps) + 0.5L);
                if (Target / V <= 0)
                    continue;
                TFieldModel M = Unit;
                for (TQ& W : M.Wires)
                    W.Q *= Target / V;
                M.BuildCharges();
                ExpectExactTilesExact(M, F, 9, 7, Workers);
            }
        }
}

TEST(ExactTiles, PainterDrawsTheExactPictureWithTheWiresOnly)
{
    const TFieldModel M = ExactScene(100);
    for (const TViewMode Mode : {vmFi, vmE}) {
        TFieldFrame F = FrameAround(M, {0, 10}, 8, 30, 20, Mode);
        F.ColorScale = csSpectrum;
        TDBitmap Fast, Plain;
        // Exactly the 30 x 20 tiles of 16 pixels that the frame was centred for.
        Fast.SetSize(480, 320);
        Plain.SetSize(480, 320);
        TFieldPainter Painter;
        Painter.Paint(Fast, M, F);
        PaintFieldReference(Plain, M, F);
        int Different = 0;
        for (int Y = 0; Y < 320; ++Y)
            for (int X = 0; X < 480; ++X)
                Different += PixelColor(Fast, X, Y) != PixelColor(Plain, X, Y);
        EXPECT_EQ(Different, 0) << "mode " << Mode;
        EXPECT_EQ(Painter.Tiles().Columns(), 30);
    }
}

// Random angles, wire places (on a side, at the apex, outside the wedge), radii and views: the
// fast values never differ from the model's, whatever the formulas meet.
TEST(ExactTiles, RandomScenesAndViewsMatchTheModel)
{
    TRowWorkers Workers;
    std::mt19937_64 Random(2020);
    std::uniform_real_distribution<long double> Unit(0, 1);
    for (int N = 0; N < 150; ++N) {
        TFieldModel M;
        M.Exact = true;
        const long double Degrees = 1 + 179 * Unit(Random);
        M.Alpha = Degrees / 180 * Pi;
        M.Epsilon = VacuumPermittivity * (1 + 999 * Unit(Random));
        M.WireR = std::pow(10.0L, -6 + 5 * Unit(Random));
        const long double Tau = std::pow(10.0L, -6 + 6 * Unit(Random));
        const auto Place = [&]() -> TPoint {
            const long double R = 1000 * Unit(Random) * Unit(Random);
            switch (Random() % 5) {
            case 0: return {R, 0};
            case 1: return {0, 0};
            default: {
                const long double Phi = M.Alpha * (1.4L * Unit(Random) - 0.2L);
                return {std::fabs(R * std::cos(Phi)), std::fabs(R * std::sin(Phi))};
            }
            }
        };
        M.Wires[0] = {Place(), Tau};
        M.Wires[1] = {Place(), -Tau};
        M.BuildCharges();
        const TPoint At = N % 2 ? M.Wires[N % 4 / 2].P : TPoint{(M.MaxX - M.MinX) * (Unit(Random) - 0.5L), 0};
        const long double Zoom = std::pow(2.0L, 11 * Unit(Random));
        SCOPED_TRACE(::testing::Message() << N << " alpha " << double(Degrees) << " zoom " << double(Zoom));
        for (const TViewMode Mode : {vmFi, vmE})
            ExpectExactTilesExact(M, FrameAround(M, At, Zoom, 12, 8, Mode), 12, 8, Workers);
    }
}
