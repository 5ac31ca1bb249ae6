// The fine picture against the extended-precision model pixel for pixel, its background
// refinement, and the exported picture and figures read back.
#include "../PixelColor.h"
#include "ColorMappings.h"
#include "uMain_Export.h"
#include "uMain_Fine.h"
#include "uMain_ReadOut.h"

#include "uCSVFile.h"
#include "uDBitmap.h"
#include "uOutputFormat.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <png.h>

#include <charconv>
#include <cstring>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

namespace {

// Creates the one QGuiApplication of the test process on first call; later calls find it through
// instance() and do nothing. It is never deleted, so it outlasts every test that draws.
void NeedGuiApplication()
{
    // Qt keeps a reference to the argument count and the argument array for as long as the
    // application object lives, so all three must be static and not locals of this call.
    static int Argc = 1;
    static char Name[] = "test";
    static char* Argv[] = {Name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(Argc, Argv);
}

// Builds a wedge of the given angle with both wires inside it at fixed shares of that angle, so
// one function serves every angle tested. At 30 degrees wire A lies at radius 16 and 9 degrees,
// wire B at radius 26 and 16.5 degrees, with opposite charges.
TFieldModel Scene(long double Degrees)
{
    TFieldModel M;
    M.Alpha = Degrees / 180 * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = 0.00744L;
    M.Wires[0] = {{16 * std::cos(M.Alpha * 0.3L), 16 * std::sin(M.Alpha * 0.3L)}, 0.0017607981L};
    M.Wires[1] = {{26 * std::cos(M.Alpha * 0.55L), 26 * std::sin(M.Alpha * 0.55L)}, -0.0017607981L};
    // Comes last because the charges are built from the angle and wires set above. A later change
    // to a wire needs another call.
    M.BuildCharges();
    return M;
}

// The program's starting scene.
TFieldModel ReferenceScene()
{
    TFieldModel M;
    M.Alpha = 30.0L / 180 * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = 0.00744L;
    M.Wires[0] = {{15.628L, 3.19L}, 0.0017607981L};
    M.Wires[1] = {{25.845L, 10.9576L}, -0.0017607981L};
    M.BuildCharges();
    return M;
}

// The same scene as ReferenceScene in the form the export takes, with the angle in degrees and one
// charge for both wires. The two must be changed together, since the export tests write these
// inputs next to results computed from that model.
const TFieldInputs ReferenceInputs = {47.2L, 30, 0.00744L, 15.628L, 3.19L, 25.845L, 10.9576L, 0.0017607981L};

// A frame whose pixel (PX, PY) lies as close as the zoom allows to the world point P.
TFieldFrame FrameWith(const TFieldModel& M, TPoint P, long double Zoom, int PX, int PY)
{
    // The world's y axis points up and the screen's down, hence -P.Y. Rounding down keeps the
    // pixel's sample less than one pixel from P: 10.3 m right of MinX at zoom 4 gives floor(41.2)
    // = 41, so PX = 18 makes the offset 23, and that pixel samples (23 + 18) / 4 = 10.25 m.
    TFieldFrame F;
    F.Scale = Zoom;
    F.OfsX = int(std::floor((P.X - M.MinX) * Zoom)) - PX;
    F.OfsY = int(std::floor((-P.Y - M.MinY) * Zoom)) - PY;
    return F;
}

// The colour the model gives the pixel (X, Y) of frame F.
TColor ModelColor(const TFieldModel& M, const TFieldFrame& F, int X, int Y)
{
    // Works out one pixel from scratch, from screen to world point to field value to colour,
    // without TFineValues, so it can serve as the expectation for the picture computed in bulk.
    return FieldColor(FieldValue(M, F.ViewMode, ScreenToWorld(M, F, X, Y), F.Mapping), F.ColorScale);
}

// Pixels of B (without the overlay) that differ from the model's colour; the first few are
// reported.
int WrongPixels(const TDBitmap& B, const TFieldModel& M, const TFieldFrame& F)
{
    int Wrong = 0;
    // The counter is raised only when the colours differ, because it stands behind the &&.
    // Counting goes on after the third report, so the result is the full number of wrong pixels.
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            if (PixelColor(B, X, Y) != ModelColor(M, F, X, Y) && ++Wrong <= 3)
                ADD_FAILURE() << "pixel " << X << "," << Y << ": " << std::hex << PixelColor(B, X, Y)
                              << " instead of " << ModelColor(M, F, X, Y);
    return Wrong;
}

} // namespace

// Runs 4 angles x 4 zooms x 4 places x 2 modes = 128 small views. One TFineValues serves them all,
// so anything left over from an earlier view would show up as wrong pixels in the next.
TEST(FinePicture, EveryPixelHasTheModelsColourOverManyViews)
{
    NeedGuiApplication();
    TRowWorkers Workers;
    TFineValues Values;
    // Odd sizes leave part of the last group of eight pixels unused.
    constexpr int Width = 37, Height = 23;
    const TColorScale Scales[] = {csSpectrum, csWhite2, csFire, csRB};
    // Selects the colour scale by its remainder modulo 4 and the mapping by its quotient. View 5
    // takes scale 1 and mapping 1 modulo the number of mappings. The mode changes with each view,
    // so vmFi meets csSpectrum and csFire, and vmE meets csWhite2 and csRB.
    int Views = 0;
    for (long double Degrees : {1.0L, 30.0L, 45.0L, 180.0L}) {
        const TFieldModel M = Scene(Degrees);
        // Two of the places are charges, where the field changes most steeply; the others are the
        // wedge's apex and a point at the right edge of the extent.
        const TPoint Places[] = {M.Charges[0].P, M.Charges[M.FirstB].P, {0, 0}, {M.MaxX, M.MinY}};
        for (long double Zoom : {1.0L, 4.0L, 64.0L, 2048.0L})
            for (const TPoint& P : Places)
                for (TViewMode Mode : {vmFi, vmE}) {
                    TFieldFrame F = FrameWith(M, P, Zoom, Width / 2, Height / 2);
                    F.ViewMode = Mode;
                    F.ColorScale = Scales[Views % 4];
                    const std::vector<TColorMapping> Mappings = MappingsFor(Mode, F.ColorScale);
                    // Views is raised here, after the scale was chosen from it, so both choices
                    // belong to the same view.
                    F.Mapping = Mappings[std::size_t(Views++ / 4) % Mappings.size()];
                    SCOPED_TRACE(testing::Message() << double(Degrees) << " degrees, zoom " << double(Zoom) << " at "
                                                    << double(P.X) << "," << double(P.Y) << ", mode " << Mode
                                                    << ", scale " << F.ColorScale << ", mapping step "
                                                    << F.Mapping.Step);
                    TDBitmap B;
                    ASSERT_TRUE(B.SetSize(Width, Height));
                    Values.Compute(M, F, Width, Height, Workers);
                    FillFinePixels(B, Values, F.ColorScale, Workers);
                    EXPECT_EQ(WrongPixels(B, M, F), 0);
                }
    }
}

TEST(FinePicture, PixelSampleIsThePixelsOwnWorldPoint)
{
    // Zoom 8 with the extent's corner on whole metres: the pixel (5, 3) of a frame at offset
    // (11, 13) samples x = (11 + 5) / 8 + MinX and y = -((13 + 3) / 8 + MinY), not the centre of
    // a tile.
    TFieldModel M = Scene(90);
    // Whole-metre corners and a zoom that is a power of two make the sample point exact in binary,
    // which lets the value be compared without a tolerance.
    M.MinX = -2;
    M.MinY = -30;
    TFieldFrame F;
    F.Scale = 8;
    F.OfsX = 11;
    F.OfsY = 13;
    F.ViewMode = vmFi;
    TRowWorkers Workers;
    TFineValues Values;
    Values.Compute(M, F, 16, 16, Workers);
    // Both coordinates come from 16 / 8 = 2, giving the point (0, 28).
    const TPoint P{2 - 2.0L, -(2 - 30.0L)};
    // The stored values are already limited to the range of the colour scale, so the model's value
    // has to go through SaturatedValue before the comparison.
    EXPECT_EQ(Values.Value(5, 3), SaturatedValue(FieldValue(M, vmFi, P), F.ColorScale));
    EXPECT_EQ(Values.Columns(), 16);
    EXPECT_EQ(Values.Rows(), 16);
}

// Computes the values once and colours them into two bitmaps, showing that the cut window and
// transparency act when the pixels are filled.
TEST(FinePicture, ClipAndTransparencyAreRespected)
{
    NeedGuiApplication();
    const TFieldModel M = Scene(30);
    TFieldFrame F = FrameWith(M, M.Charges[0].P, 16, 20, 10);
    F.ViewMode = vmFi;
    F.ColorScale = csSpectrum;
    TRowWorkers Workers;
    TFineValues Values;
    Values.Compute(M, F, 40, 20, Workers);
    for (bool Transparent : {false, true}) {
        SCOPED_TRACE(Transparent ? "transparent" : "opaque");
        TDBitmap B;
        // The whole bitmap starts in the colour that is also its transparent colour. An untouched
        // pixel is therefore recognisable, and in the transparent run no pixel at all may change.
        ASSERT_TRUE(B.SetSize(40, 20, 0x00FF00));
        B.Transparent = Transparent;
        B.TransparentColor = 0x00FF00;
        B.SetCutWindow({4, 2, 30, 15});
        FillFinePixels(B, Values, F.ColorScale, Workers);
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 40; ++X) {
                // The cut window includes its right and bottom edges: columns 4 to 30 and rows 2
                // to 15 are drawn, 27 x 14 pixels.
                const bool Inside = X >= 4 && X <= 30 && Y >= 2 && Y <= 15;
                // A transparent bitmap keeps the pixels of its transparent colour.
                const TColor Expected = Inside && !Transparent ? ModelColor(M, F, X, Y) : TColor(0x00FF00);
                ASSERT_EQ(PixelColor(B, X, Y), Expected) << X << "," << Y;
            }
    }
}

namespace {

// Holds one view, scene and bitmap for the tests of background refinement. The tests steer it
// through BudgetMs and judge it by what Paint returns, by Refining, and by comparing the bitmap
// with freshly painted tile and fine pictures.
class FineViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NeedGuiApplication();
        // The counter is atomic so that the callback may run on another thread than the test's.
        View.SetOnRefined([this] { ++Refined; });
        Model = Scene(30);
        Frame = FrameWith(Model, Model.Charges[0].P, 8, 30, 20);
        Frame.ViewMode = vmE;
        Frame.ColorScale = csFire;
        ASSERT_TRUE(Bitmap.SetSize(60, 40));
    }

    // Polls every 5 ms for up to 2000 rounds, about ten seconds, so a refinement that hangs fails
    // the test instead of blocking it.
    void WaitForRefinement()
    {
        for (int N = 0; N < 2000 && View.Refining(); ++N)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_FALSE(View.Refining());
    }

    // The bitmap shows the tile picture of the frame.
    bool ShowsTiles()
    {
        // Paints the current Model and Frame afresh, so after a change this compares with the new
        // state and not with the one last painted.
        TDBitmap Tiles;
        Tiles.SetSize(Bitmap.Width(), Bitmap.Height());
        Painter.Paint(Tiles, Model, Frame);
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X)
                if (PixelColor(Bitmap, X, Y) != PixelColor(Tiles, X, Y))
                    return false;
        return true;
    }

    // The bitmap shows the fine picture of the frame with its overlay.
    bool ShowsFine()
    {
        // Uses workers and values of its own, so the expected picture owes nothing to what View
        // has kept.
        TDBitmap Fine;
        Fine.SetSize(Bitmap.Width(), Bitmap.Height());
        TRowWorkers Workers;
        TFineValues Values;
        PaintFine(Fine, Model, Frame, Values, Workers);
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X)
                if (PixelColor(Bitmap, X, Y) != PixelColor(Fine, X, Y))
                    return false;
        return true;
    }

    TFineView View;
    std::atomic<int> Refined{0};
    TFieldModel Model;
    TFieldFrame Frame;
    TDBitmap Bitmap;
    // Passed to View.Paint for the tiles and used again by ShowsTiles for the expected picture.
    TFieldPainter Painter;
};

} // namespace

TEST_F(FineViewTest, QuickFrameIsFineAtOnce)
{
    // A budget of 1e9 ms is more than eleven days, so no frame counts as slow.
    View.BudgetMs = 1e9;
    EXPECT_TRUE(View.Paint(Bitmap, Model, Frame, Painter));
    EXPECT_FALSE(View.Refining());
    EXPECT_TRUE(ShowsFine());
    // Also proves that the two pictures differ in this scene; if they were alike, the checks in
    // the other tests could not tell which one is shown.
    EXPECT_FALSE(ShowsTiles());
}

TEST_F(FineViewTest, SlowFrameShowsTilesThenTheRefinedPicture)
{
    // With no time allowed, a frame without ready values is shown as tiles and refined in the
    // background. Paint can then return true only by using finished values.
    View.BudgetMs = 0;
    EXPECT_FALSE(View.Paint(Bitmap, Model, Frame, Painter));
    EXPECT_TRUE(ShowsTiles());
    WaitForRefinement();
    // Requires the callback to have run before Refining turns false, and to have run once for the
    // one refinement.
    EXPECT_EQ(Refined, 1);
    EXPECT_TRUE(View.Paint(Bitmap, Model, Frame, Painter));
    EXPECT_TRUE(ShowsFine());
    // Repainting the same frame reuses the refined values without a new refinement.
    EXPECT_TRUE(View.Paint(Bitmap, Model, Frame, Painter));
    EXPECT_FALSE(View.Refining());
}

// For each kind of change, finishes the values of the old state and then paints the new one. Those
// finished values must be passed over, tiles of the new state shown, and a second refinement must
// supply the fine picture.
TEST_F(FineViewTest, RefinedFrameOfAnEarlierStateIsNeverShown)
{
    View.BudgetMs = 0;
    struct TChange {
        const char* What;
        std::function<void(TFieldModel&, TFieldFrame&)> Apply;
    };
    // The changes add up, as each is applied to the model and frame the previous one left. Moving
    // a wire has to be followed by BuildCharges, or the charges would still belong to the old
    // position.
    const TChange Changes[] = {
        {"model rebuilt", [](TFieldModel& M, TFieldFrame&) { M.Wires[0].P.X += 0.5L; M.BuildCharges(); }},
        {"scrolled", [](TFieldModel&, TFieldFrame& F) { ++F.OfsX; }},
        {"zoomed", [](TFieldModel&, TFieldFrame& F) { F.Scale *= 2; }},
        {"other scale", [](TFieldModel&, TFieldFrame& F) { F.ColorScale = csSpectrum2; }},
        {"other view", [](TFieldModel&, TFieldFrame& F) { F.ViewMode = vmFi; }},
    };
    for (const TChange& C : Changes) {
        SCOPED_TRACE(C.What);
        // Values of the state before the change are finished and waiting when it comes.
        View.Stop();
        // From the second round on, this frame was already shown fine at the end of the round
        // before. It comes out as tiles again only because Stop has dropped those values.
        ASSERT_FALSE(View.Paint(Bitmap, Model, Frame, Painter));
        WaitForRefinement();
        C.Apply(Model, Frame);
        EXPECT_FALSE(View.Paint(Bitmap, Model, Frame, Painter));
        EXPECT_TRUE(ShowsTiles());
        WaitForRefinement();
        EXPECT_TRUE(View.Paint(Bitmap, Model, Frame, Painter));
        EXPECT_TRUE(ShowsFine());
    }
}

// Paints a second frame straight after the first, then checks that only the second has values
// ready.
TEST_F(FineViewTest, NewFrameReplacesTheOneBeingRefined)
{
    View.BudgetMs = 0;
    const TFieldFrame First = Frame;
    ASSERT_FALSE(View.Paint(Bitmap, Model, Frame, Painter));
    Frame.OfsY += 3;
    ASSERT_FALSE(View.Paint(Bitmap, Model, Frame, Painter));
    WaitForRefinement();
    EXPECT_TRUE(View.Paint(Bitmap, Model, Frame, Painter));
    Frame = First;
    // The first frame's refinement was replaced, so going back to it must start over.
    EXPECT_FALSE(View.Paint(Bitmap, Model, Frame, Painter));
    View.Stop();
    WaitForRefinement();
    // Stop ended the refinement the previous Paint began, so there is still nothing ready. This
    // call starts another one, which may be running when the fixture is destroyed.
    EXPECT_FALSE(View.Paint(Bitmap, Model, Frame, Painter));
}

TEST(ReadOut, ShowsPositionPotentialAndFieldFromTheModel)
{
    // The separators are global and changed by other tests, so each test that depends on them sets
    // its own starting state.
    SetDefaultDisplayFormats();
    const TFieldModel M = ReferenceScene();
    const TFieldResults R = M.ComputeResults();
    // Expected is null for points on the grounded sides, where only the potential is checked.
    struct TCase {
        const char* Where;
        TPoint P;
        const char* Expected;
    };
    // Wire A's centre shows FiA and EA of the Results window, to six digits.
    const TCase Cases[] = {
        {"wire A", M.Wires[0].P, "x = 15.628 m   y = 3.19 m   Fi = 4.33386E6 V   |E| = 44717.2 V/m   Ex = -1856.41 V/m   Ey = -44678.6 V/m"},
        {"origin", {0, 0}, nullptr},
        {"x axis", {12.5L, 0}, nullptr},
        {"second side", {20 * std::cos(M.Alpha), 20 * std::sin(M.Alpha)}, nullptr},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Where);
        const QString Text = ReadOutText(M, C.P);
        // The spaces around the text make the match exact: a tiny remainder such as 1E-9 V, or a
        // minus sign before the zero, would fail.
        if (C.Expected)
            EXPECT_EQ(Text.toStdString(), C.Expected);
        else
            EXPECT_TRUE(Text.contains("   Fi = 0 V   ")) << qPrintable(Text);
    }
    EXPECT_TRUE(ReadOutText(M, M.Wires[1].P).contains(QStringLiteral("Fi = -4.4905E6 V"))) << qPrintable(ReadOutText(M, M.Wires[1].P));
    // The read-out's six digits move in steps of 10 V at this size, which sets the tolerance.
    EXPECT_NEAR(double(R.FiA), 4.33386e6, 10);
}

TEST(ReadOut, UsesTheUsersDecimalSeparator)
{
    SetDefaultDisplayFormats();
    DisplayDecimalSeparator = ",";
    // Set to show that it stays out of the text: 44717,2 is written without grouping.
    DisplayThousandSeparator = ".";
    const TFieldModel M = ReferenceScene();
    EXPECT_EQ(ReadOutText(M, M.Wires[0].P).toStdString(),
              "x = 15,628 m   y = 3,19 m   Fi = 4,33386E6 V   |E| = 44717,2 V/m   Ex = -1856,41 V/m   Ey = -44678,6 V/m");
    // Puts the global separators back for the tests that follow.
    SetDefaultDisplayFormats();
}

// A comma, a quote or a line break puts the field in quotes, and inner quotes are doubled. An
// undefined value and a missing unit become empty fields, so each record keeps its three columns,
// and records end in CR LF.
TEST(ExportCSV, QuotesFieldsAsCommaSeparatedValuesDo)
{
    struct TCase {
        const char* Name;
        long double Value;
        const char* Unit;
        const char* Line;
    };
    const TCase Cases[] = {
        {"Plain", 1.5L, "V", "Plain,1.5,V\r\n"},
        {"With, comma", -2, "", "\"With, comma\",-2,\r\n"},
        {"With \"quote\"", 0.25L, "m", "\"With \"\"quote\"\"\",0.25,m\r\n"},
        {"Two\nlines", 1e-300L, "C/m^2", "\"Two\nlines\",1e-300,C/m^2\r\n"},
        {"Undefined", std::nanl(""), "F/m", "Undefined,,F/m\r\n"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QByteArray Text = ValuesCSV({{C.Name, C.Value, C.Unit}});
        EXPECT_EQ(Text.toStdString(), std::string("Quantity,Value,Unit\r\n") + C.Line);
    }
}

TEST(ExportCSV, NumbersReadBackExactlyWhateverTheDisplayFormat)
{
    SetDefaultDisplayFormats();
    // A comma here would split a number into two CSV fields if the export followed the display
    // settings.
    DisplayDecimalSeparator = ",";
    for (long double V : {0.0017607981L, 4333861.0123456789L, -1.49996e-4L, 1e-300L, 47.2L * VacuumPermittivity,
                          3.0L / 7, -0.0L}) {
        const std::string Text = ExactNumber(V).toStdString();
        long double Back = 0;
        const auto R = std::from_chars(Text.data(), Text.data() + Text.size(), Back);
        // from_chars stops at the first character it cannot use, so reaching the end proves that
        // the whole text is one number. It reads a point as the decimal separator whatever the
        // locale.
        EXPECT_EQ(R.ptr, Text.data() + Text.size()) << Text;
        EXPECT_EQ(Back, V) << Text;
        EXPECT_EQ(Text.find(','), std::string::npos) << Text;
    }
    SetDefaultDisplayFormats();
}

TEST(ExportCSV, ReferenceSceneReadsBackWithEveryParameterAndFigure)
{
    const TFieldModel M = ReferenceScene();
    const TFieldResults R = M.ComputeResults();
    std::vector<TNamedValue> Values = InputValues(ReferenceInputs);
    const std::vector<TNamedValue> Results = ResultValues(R);
    Values.insert(Values.end(), Results.begin(), Results.end());
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("results.csv");
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(ValuesCSV(Values));
    // Closing flushes the data before the reader opens the same file by name.
    File.close();

    TCSVFile Reader(3);
    ASSERT_TRUE(Reader.Open(Name));
    EXPECT_EQ(Reader.ReadLine(), QStringList({"Quantity", "Value", "Unit"}));
    std::map<QString, std::pair<long double, QString>> Read;
    while (!Reader.Eof()) {
        const QStringList Fields = Reader.ReadLine();
        // An empty field leaves this at 0, since from_chars does not touch its target when nothing
        // can be read.
        long double V = 0;
        const std::string Text = Fields[1].toStdString();
        std::from_chars(Text.data(), Text.data() + Text.size(), V);
        Read[Fields[0]] = {V, Fields[2]};
    }
    // 8 inputs and 24 results. The map is keyed by name, so the count also shows that no two rows
    // share one.
    EXPECT_EQ(Read.size(), 8u + 24u);
    const std::pair<const char*, long double> Expected[] = {
        {"EpsilonR", 47.2L},  {"Alpha", 30},       {"Tau", 0.0017607981L}, {"FiA", R.FiA},   {"FiB", R.FiB},
        {"CAB", R.CAB},       {"EAB", R.EAB.Abs},  {"FBY", R.FB.Y},        {"SigX12", R.SigX12}};
    for (const auto& [Key, Value] : Expected) {
        ASSERT_TRUE(Read.count(Key)) << Key;
        // Compared without a tolerance: the file has to carry enough digits to give back the same
        // long double.
        EXPECT_EQ(Read[Key].first, Value) << Key;
        // The figure as the Results window shows it.
        EXPECT_EQ(FloatToStr(Read[Key].first, ofIO), FloatToStr(Value, ofIO)) << Key;
    }
    EXPECT_NEAR(double(Read["FiA"].first), 4.33386e6, 10);
    EXPECT_EQ(Read["CAB"].second, "F/m");
    EXPECT_EQ(Read["SigX1"].second, "C/m^2");
    EXPECT_EQ(Read["Alpha"].second, "deg");
}

namespace {

// A PNG read back with libpng: size, pixels as toolkit colours and the text chunks.
struct TReadPng {
    int Width = 0, Height = 0;
    std::vector<TColor> Pixels;
    std::map<std::string, std::string> Texts;
};

// Decodes from memory and copies everything out before libpng's structures are freed. Out should
// start empty, because pixels are appended row by row.
bool ReadPng(const QByteArray& Bytes, TReadPng& Out)
{
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    struct TSource {
        const QByteArray* Bytes;
        qsizetype Pos;
    } Source{&Bytes, 0};
    // libpng reports errors by jumping back here, with setjmp then returning non-zero; the
    // structures are freed and the caller sees false.
    if (setjmp(png_jmpbuf(Png))) {
        png_destroy_read_struct(&Png, &Info, nullptr);
        return false;
    }
    png_set_read_fn(Png, &Source, [](png_structp P, png_bytep Data, size_t Length) {
        auto* S = static_cast<TSource*>(png_get_io_ptr(P));
        // Running out of bytes ends in png_error, which does not return, so the copy below never
        // reads past the array.
        if (S->Pos + qsizetype(Length) > S->Bytes->size())
            png_error(P, "short");
        std::memcpy(Data, S->Bytes->constData() + S->Pos, Length);
        S->Pos += qsizetype(Length);
    });
    // Dropping alpha and the low byte of 16-bit samples leaves three bytes per pixel for a
    // true-colour image, which the indexing by 3 * X relies on.
    png_read_png(Png, Info, PNG_TRANSFORM_STRIP_ALPHA | PNG_TRANSFORM_STRIP_16, nullptr);
    Out.Width = int(png_get_image_width(Png, Info));
    Out.Height = int(png_get_image_height(Png, Info));
    png_bytepp Rows = png_get_rows(Png, Info);
    for (int Y = 0; Y < Out.Height; ++Y)
        for (int X = 0; X < Out.Width; ++X)
            Out.Pixels.push_back(RGB(Rows[Y][3 * X], Rows[Y][3 * X + 1], Rows[Y][3 * X + 2]));
    png_textp Text = nullptr;
    const int Count = png_get_text(Png, Info, &Text, nullptr);
    for (int I = 0; I < Count; ++I)
        Out.Texts[Text[I].key] = Text[I].text;
    // The rows and text entries belong to these structures, so nothing obtained from them may be
    // used after this.
    png_destroy_read_struct(&Png, &Info, nullptr);
    return true;
}

} // namespace

// Encodes the four combinations of tiles or fine with visible or whole, decodes each, and compares
// it with a picture painted directly from the same frame.
TEST(ExportPicture, VisibleAndWholePicturesReadBackWithTheirScene)
{
    NeedGuiApplication();
    const TFieldModel M = ReferenceScene();
    TFieldFrame F = FrameWith(M, M.Wires[0].P, 4, 40, 30);
    F.ViewMode = vmFi;
    F.ColorScale = csSpectrum;
    for (bool Fine : {false, true})
        for (bool Whole : {false, true}) {
            SCOPED_TRACE(testing::Message() << (Fine ? "fine" : "tiles") << (Whole ? ", whole" : ", visible"));
            // The visible picture keeps the frame's offset and a window of 90 x 70 pixels, while
            // the whole one gets its frame and size from the model's extent.
            const TPictureExport E = Whole ? WholeModelExport(M, F, Fine) : TPictureExport{F, 90, 70, Fine, false};
            if (Whole) {
                // At zoom 4 a metre is four pixels; rounding up keeps a partly covered last column
                // or row.
                EXPECT_EQ(E.Width, int(std::ceil((M.MaxX - M.MinX) * 4)));
                EXPECT_EQ(E.Height, int(std::ceil((M.MaxY - M.MinY) * 4)));
                EXPECT_EQ(E.Frame.OfsX, 0);
            }
            QByteArray Bytes;
            QString Error;
            ASSERT_TRUE(EncodePicture(M, E, PictureTexts(InputValues(ReferenceInputs), E), Bytes, Error))
                << qPrintable(Error);
            TReadPng Png;
            ASSERT_TRUE(ReadPng(Bytes, Png));
            ASSERT_EQ(Png.Width, E.Width);
            ASSERT_EQ(Png.Height, E.Height);
            TDBitmap Expected;
            Expected.SetSize(E.Width, E.Height);
            TRowWorkers Workers;
            TFineValues Values;
            if (Fine)
                PaintFine(Expected, M, E.Frame, Values, Workers);
            else
                PaintFieldReference(Expected, M, E.Frame);
            // Differences are summed and checked once, so a wrong picture gives one failure and
            // not thousands.
            int Different = 0;
            for (int Y = 0; Y < E.Height; ++Y)
                for (int X = 0; X < E.Width; ++X)
                    Different += Png.Pixels[std::size_t(Y) * E.Width + X] != PixelColor(Expected, X, Y);
            EXPECT_EQ(Different, 0);
            // Looking up a missing key yields an empty string, so an absent text chunk fails as a
            // mismatch.
            EXPECT_EQ(Png.Texts["Software"], "Corvane");
            EXPECT_EQ(Png.Texts["Alpha"], "30");
            EXPECT_EQ(Png.Texts["EpsilonR"], "47.2");
            EXPECT_EQ(Png.Texts["Tau"], "0.0017607981");
            EXPECT_EQ(Png.Texts["View"], "Fi");
            EXPECT_EQ(Png.Texts["Scale"], "Spectrum");
            EXPECT_EQ(Png.Texts["Zoom"], "4");
            EXPECT_EQ(Png.Texts["FinePicture"], Fine ? "1" : "0");
            EXPECT_EQ(Png.Texts["WholeModel"], Whole ? "1" : "0");
            EXPECT_EQ(Png.Texts["OffsetX"], std::to_string(E.Frame.OfsX));
        }
}

TEST(ExportPicture, TooLargeAPictureIsRefusedWithAReason)
{
    const TFieldModel M = ReferenceScene();
    TFieldFrame F;
    // At this zoom one square metre takes 2048 x 2048, about 4.2 million pixels, so the whole
    // model is far too large to encode.
    F.Scale = 2048;
    const TPictureExport E = WholeModelExport(M, F, true);
    QByteArray Bytes;
    QString Error;
    EXPECT_FALSE(EncodePicture(M, E, {}, Bytes, Error));
    EXPECT_TRUE(Bytes.isEmpty());
    // The reason must name the width asked for, so the user can see what was too large.
    EXPECT_TRUE(Error.contains(QString::number(E.Width))) << qPrintable(Error);
}
