// The fast tile values against the extended-precision model, tile for tile, and the painter's
// whole picture against the plain per-tile painting.
#include "../PixelColor.h"
#include "ColorMappings.h"
#include "uMain_Painter.h"

#include "uDBitmap.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>

namespace {


// Two wires at fixed fractions of the wedge, as the benchmarks place them.
TFieldModel Scene(long double Degrees, long double Tau = 0.0017607981L, long double R = 0.00744L)
{
    TFieldModel M;
    M.Alpha = Degrees / 180 * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = R;
    M.Wires[0] = {{16 * std::cos(M.Alpha * 0.3L), 16 * std::sin(M.Alpha * 0.3L)}, Tau};
    M.Wires[1] = {{26 * std::cos(M.Alpha * 0.55L), 26 * std::sin(M.Alpha * 0.55L)}, -Tau};
    M.BuildCharges();
    return M;
}

// A frame whose centre shows the world point P.
TFieldFrame FrameAround(const TFieldModel& M, TPoint P, long double Zoom, int Width, int Height)
{
    TFieldFrame F;
    F.Scale = Zoom;
    F.OfsX = int(std::floor((P.X - M.MinX) * Zoom)) - Width / 2;
    F.OfsY = int(std::floor((-P.Y - M.MinY) * Zoom)) - Height / 2;
    return F;
}

// The images' tiles against the model.
int ExpectTilesExact(const TFieldModel& M, const TFieldFrame& F, int Columns, int Rows, TRowWorkers& Workers)
{
    return ExpectTilesExact<TFieldTiles>(M, F, Columns, Rows, Workers);
}

} // namespace

TEST(SaturatedValue, GivesTheSameColourAsTheValueItself)
{
    for (TColorScale Scale : AllScales)
        for (qint64 V = -4000; V <= 4000; ++V)
            ASSERT_EQ(FieldColor(SaturatedValue(V, Scale), Scale), FieldColor(V, Scale)) << Scale << " " << V;
}

TEST(FieldTiles, EqualTheModelTileForTileOverManyScenes)
{
    TRowWorkers Workers;
    int Rechecked = 0, Frames = 0;
    for (long double Degrees : {1.0L, 7.3L, 30.0L, 45.0L, 90.0L, 180.0L}) {
        const TFieldModel M = Scene(Degrees);
        const TPoint Places[] = {M.Charges[0].P, M.Charges[M.FirstB].P, M.Charges[M.FirstB + 1].P, {0.05L, 0.02L}};
        for (long double Zoom : {1.0L, 4.0L, 16.0L, 512.0L})
            for (const TPoint& P : Places)
                for (TViewMode Mode : {vmFi, vmE}) {
                    SCOPED_TRACE(testing::Message() << double(Degrees) << " degrees, zoom " << double(Zoom) << " at "
                                                    << double(P.X) << "," << double(P.Y) << " mode " << Mode);
                    TFieldFrame F = FrameAround(M, P, Zoom, 16 * 13, 16 * 9);
                    F.ViewMode = Mode;
                    Rechecked += ExpectTilesExact(M, F, 13, 9, Workers);
                    ++Frames;
                }
    }
    // The double computation decides almost every tile by itself.
    EXPECT_LT(Rechecked, Frames * 13 * 9 * 7 / 50);
}

TEST(FieldTiles, ValuesCloseToAHalfStepFollowTheModel)
{
    // Tau scales every value: it is chosen so that a tile lies on a half colour step, or a
    // little off it. Where the double result cannot tell the side, the model must decide;
    // further off, the double result decides and must round to the model's step. The tiles lie
    // between the wires, where the potential is not a small remainder of large terms.
    TRowWorkers Workers;
    const long double Offsets[] = {0, 1e-15L, -1e-15L, 1e-13L, -1e-13L, 1e-11L, -1e-11L, 1e-8L, -1e-8L, 1e-5L};
    for (long double Degrees : {1.0L, 30.0L})
        for (TViewMode Mode : {vmFi, vmE}) {
            const TFieldModel Unit = Scene(Degrees, 1e-6L);
            const TPoint A = Unit.Wires[0].P, B = Unit.Wires[1].P;
            for (const TPoint& Place : {TPoint{A.X + 0.31L, A.Y + 0.017L}, TPoint{B.X - 0.43L, B.Y - 0.021L},
                                        TPoint{(A.X + B.X) / 2, (A.Y + B.Y) / 2}}) {
                TFieldFrame F = FrameAround(Unit, Place, 4, 16, 16);
                F.ViewMode = Mode;
                F.ColorScale = csSpectrum;
                const TPoint P = ScreenToWorld(Unit, F, 8, 8);
                const long double Value = ModelValue(Unit, Mode, P);
                // Every mapping has a step of each sign 700.5 steps from its step 0.
                const long double Half = std::copysign(700.5L, Value);
                for (const TColorMapping& Mapping : MappingsFor(Mode, csSpectrum))
                    for (long double Offset : Offsets) {
                        SCOPED_TRACE(testing::Message() << double(Degrees) << " degrees, mode " << Mode << ", offset "
                                                        << double(Offset) << " at " << double(P.X) << ","
                                                        << double(P.Y) << ", mapping step " << Mapping.Step);
                        F.Mapping = Mapping;
                        const long double Target = Mapping.ValueAt(Half + std::copysign(Offset, Half));
                        const TFieldModel M = Scene(Degrees, 1e-6L * Target / Value);
                        TFieldTiles Tiles;
                        Tiles.Compute(M, F, 1, 1, Workers);
                        EXPECT_EQ(Tiles.Value(0, 0), SaturatedValue(FieldValue(M, Mode, P, Mapping), csSpectrum));
                        // In the narrow wedge the potential is a small remainder of large terms,
                        // and the bound is wider there.
                        const int Expected = Offset == 0 ? 1 : Degrees == 30 && std::fabs(Offset) >= 1e-8L ? 0 : -1;
                        if (Expected >= 0) {
                            EXPECT_EQ(Tiles.Rechecked(), Expected);
                        }
                    }
            }
        }
}

TEST(FieldTiles, ScenesOutsideTheDoubleRangeTakeTheModelsValues)
{
    // Unequal charges, a tiny permittivity with a huge charge, a wire radius of zero.
    TRowWorkers Workers;
    TFieldModel Mixed = Scene(45);
    Mixed.Charges[3].Q *= 2;
    TFieldModel Huge;
    Huge.Epsilon = 1e-300L;
    Huge.WireR = 1e-6L;
    Huge.Charges = {{{0, 0}, 1e300L}, {{1, 1}, -1e300L}};
    TFieldModel Thin = Scene(60);
    Thin.WireR = 0;
    for (const TFieldModel* M : {&Mixed, &Huge, &Thin})
        for (TViewMode Mode : {vmFi, vmE}) {
            TFieldFrame F = FrameAround(*M, M->Charges[0].P, 64, 16 * 6, 16 * 5);
            F.ViewMode = Mode;
            ExpectTilesExact(*M, F, 6, 5, Workers);
        }
}

TEST(FieldTiles, ChargesOnTheWireRadiusOfATileCentre)
{
    // A wire of radius 0.5 m around a charge 8 / 16 m from the tile centres of a zoom-16
    // frame: its circle passes exactly through tile centres, where the extended computation
    // counts the charge and a careless double one might not.
    TRowWorkers Workers;
    TFieldModel M = Scene(90, 1e-3L, 0.5L);
    for (TQ& C : M.Charges)
        C.P = {std::round(C.P.X * 2) / 2, std::round(C.P.Y * 2) / 2};
    TFieldFrame F;
    F.Scale = 16;
    F.OfsX = int((M.Charges[0].P.X - M.MinX) * 16) - 72;
    F.OfsY = int((-M.Charges[0].P.Y - M.MinY) * 16) - 72;
    F.ViewMode = vmE;
    ExpectTilesExact(M, F, 10, 10, Workers);
}

TEST(FieldTiles, TilesInsideAWireAreDecidedWithoutTheModel)
{
    // Every tile centre of a zoom-128 frame around a charge lies inside its wire of radius
    // 0.5 m: the charge is left out of the sums there, and no tile needs the model.
    TRowWorkers Workers;
    const TFieldModel M = Scene(90, 1e-3L, 0.5L);
    for (TViewMode Mode : {vmFi, vmE}) {
        SCOPED_TRACE(testing::Message() << "mode " << Mode);
        TFieldFrame F = FrameAround(M, M.Charges[0].P, 128, 16 * 4, 16 * 4);
        F.ViewMode = Mode;
        EXPECT_EQ(ExpectTilesExact(M, F, 4, 4, Workers), 0);
    }
}

TEST(FieldTiles, TheNextFrameOfAChangedSceneUsesItsCharges)
{
    // One tile object draws a scene and then the scene with one charge moved, its sign turned
    // or its magnitude changed (the same number of charges): the second frame must show the
    // second scene.
    struct TChange {
        const char* Name;
        void (*Apply)(TQ& C);
    };
    const TChange Changes[] = {
        {"moved", [](TQ& C) { C.P.X += 0.05L; }},
        {"sign turned", [](TQ& C) { C.Q = -C.Q; }},
        {"magnitude doubled", [](TQ& C) { C.Q *= 2; }},
    };
    TRowWorkers Workers;
    const TFieldModel First = Scene(30);
    for (const TChange& Change : Changes)
        for (TViewMode Mode : {vmFi, vmE}) {
            SCOPED_TRACE(testing::Message() << Change.Name << ", mode " << Mode);
            TFieldModel Second = First;
            Change.Apply(Second.Charges[0]);
            TFieldFrame F = FrameAround(First, First.Charges[0].P, 16, 16 * 6, 16 * 4);
            F.ViewMode = Mode;
            F.ColorScale = csSpectrum;
            TFieldTiles Tiles;
            Tiles.Compute(First, F, 6, 4, Workers);
            Tiles.Compute(Second, F, 6, 4, Workers);
            int Wrong = 0;
            for (int J = 0; J < 4; ++J)
                for (int I = 0; I < 6; ++I) {
                    const TPoint P = ScreenToWorld(Second, F, 16 * I + 8, 16 * J + 8);
                    Wrong += Tiles.Value(I, J) != SaturatedValue(FieldValue(Second, Mode, P, F.Mapping), csSpectrum);
                }
            EXPECT_EQ(Wrong, 0);
        }
}

TEST(FieldPainter, PaintsTheSamePixelsAsThePlainPicture)
{
    static int Argc = 1;
    static char Name[] = "test";
    static char* Argv[] = {Name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(Argc, Argv);
    TFieldPainter Painter;
    for (long double Degrees : {1.0L, 30.0L})
        for (TViewMode Mode : {vmStandard, vmFi, vmE}) {
            SCOPED_TRACE(testing::Message() << double(Degrees) << " degrees, mode " << Mode);
            const TFieldModel M = Scene(Degrees);
            TFieldFrame F = FrameAround(M, M.Charges[0].P, 4, 300, 170);
            F.ViewMode = Mode;
            F.ColorScale = csFire;
            TDBitmap Fast, Plain;
            ASSERT_TRUE(Fast.SetSize(300, 170, 0x00FF00));
            ASSERT_TRUE(Plain.SetSize(300, 170, 0x00FF00));
            // A clip rectangle that cuts tiles: both must stop at it.
            Fast.SetCutWindow({5, 3, 290, 160});
            Plain.SetCutWindow({5, 3, 290, 160});
            Painter.Paint(Fast, M, F);
            PaintFieldReference(Plain, M, F);
            int Different = 0;
            for (int Y = 0; Y < 170; ++Y)
                for (int X = 0; X < 300; ++X)
                    Different += PixelColor(Fast, X, Y) != PixelColor(Plain, X, Y);
            EXPECT_EQ(Different, 0);
        }
}
