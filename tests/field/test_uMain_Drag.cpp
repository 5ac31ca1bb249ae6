// Dragging the wires and the wedge side in the main window with real Qt mouse events: the
// boxes, the model, the picture and the Results window follow; a press beside them scrolls.
#include "uDEdit.h"
#include "uDImage.h"
#include "uMain.h"
#include "uMain_Drag.h"
#include "uMain_ProfileTool.h"
#include "uMain_ReadOut.h"
#include "uMain_Views.h"
#include "uMain_Voltmeter.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"
#include "uProfile.h"
#include "uResults.h"
#include "uResults_Extras.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <qcustomplot.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives a real main window with mouse and key events and compares what the boxes, the model, the
// picture and the other windows show afterwards. The MainDrag fixture builds a new window for each
// test and offers the steps the tests are made of: zoom, paint, convert between world and screen,
// drag and hover. A test takes a pixel from ScreenOf, sends events there, and then reads the
// result back through the window. MainVoltmeter and MainProfile derive from the fixture and reuse
// its drag for probes and segments. Pixels are valid just for the present zoom, offsets and model
// extent, so they are taken again once one of these has changed.
long double Radians(long double Degrees)
{
    return Degrees / 180 * Pi;
}

// World y points up and screen y down, so a move of -16 pixels raises a wire. At the usual zoom of
// 16 a pixel is 0.0625 m, and dragged coordinates are written in hundredths; at zoom 1 they are
// whole metres.
class MainDrag : public testing::Test {
protected:
    void SetUp() override
    {
        // The display formats are globals, and one test below switches them to the comma. They are
        // set before the window is built, because its boxes show numbers in that format.
        SetDefaultDisplayFormats();
        DisplayLeadingZero = 1;
        Main = std::make_unique<TfMain>(Settings);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        Zoom(16);
    }

    // The view at a zoom, laid out, with wire A in its middle.
    void Zoom(double Value)
    {
        TDImage& View = *Main->ScrollImageM;
        View.SetZoom(Value);
        // Painted before scrolling so that ScrollTo works on a view already laid out at the new
        // zoom.
        Paint();
        const TPoint A = Main->Model().Wires[0].P;
        // The wire's distance from the picture's left edge in pixels, less half the view's width,
        // puts the wire in the middle. The y coordinate is negated because the screen counts
        // downwards.
        View.ScrollTo(int((A.X - Main->Model().MinX) * Value) - View.width() / 2,
                      int((-A.Y - Main->Model().MinY) * Value) - View.height() / 2);
        Paint();
    }

    // grab() renders the widget at once, without waiting for the event loop; the image itself is
    // thrown away.
    void Paint() { Main->ScrollImageM->grab(); }

    // Just the zoom and the offsets are filled in, which is what the conversions between world and
    // screen are given here. The frame is a snapshot and does not follow later scrolling.
    TFieldFrame Frame() const
    {
        TFieldFrame F;
        F.Scale = Main->ScrollImageM->Zoom();
        F.OfsX = Main->ScrollImageM->OfsX();
        F.OfsY = Main->ScrollImageM->OfsY();
        return F;
    }

    // Where a world point is painted in the present frame.
    QPoint ScreenOf(const TPoint& P) const
    {
        const TFieldFrame F = Frame();
        // int() cuts off the fraction, so the pixel can be off by nearly one in each direction.
        // That is why the tests allow a distance of 2 between painted and expected points.
        return QPoint(int(WorldToScreenX(Main->Model(), F, P.X)), int(WorldToScreenY(Main->Model(), F, P.Y)));
    }

    // A left drag through the points; the last one is released unless Release is false.
    void Drag(QPoint From, std::initializer_list<QPoint> Through, bool Release = true)
    {
        TDImage* View = Main->ScrollImageM;
        QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, From);
        QPoint Last = From;
        for (QPoint P : Through) {
            QTest::mouseMove(View, P);
            // Moves are applied from the event loop, and those that wait together are merged.
            // Handling events after each one makes every point a step of its own.
            QApplication::processEvents();
            Last = P;
        }
        // Without the release the drag stays open, so a test can look at the state in mid-drag or
        // press Escape. Such a test sends its own release if it needs one.
        if (Release)
            QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Last);
        Paint();
    }

    void Hover(QPoint P)
    {
        // The event is built by hand with no button held, and sendEvent delivers it before
        // returning, so the cursor or marker can be read on the next line.
        QMouseEvent Event(QEvent::MouseMove, P, Main->ScrollImageM->mapToGlobal(P), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Main->ScrollImageM, &Event);
    }

    TPoint WireA() const { return Main->Model().Wires[0].P; }
    TPoint WireB() const { return Main->Model().Wires[1].P; }
    long double AlphaDegrees() const { return Main->Model().Alpha * 180 / Pi; }

    // Both stores are declared before Main. Members are destroyed in reverse order, so the window
    // goes first, while the settings it was given still exist.
    TMemorySettings Settings;
    TMemorySettings CommaSettings;
    std::unique_ptr<TfMain> Main;
};

TEST_F(MainDrag, WireAFollowsTheMouseIntoBoxesModelPictureAndResults)
{
    const QString FiA = Main->Results()->EditFiA->text();
    const QPoint Start = ScreenOf(WireA());
    // 16 pixels per metre: 32 to the right and 16 up is 2 m right and 1 m up.
    Drag(Start, {Start + QPoint(10, -3), Start + QPoint(32, -16)}, false);
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "17.63");
    EXPECT_EQ(Main->ComboBoxYA->currentText(), "4.19");
    // The model takes the rounded number of the box: 15.628 + 32/16 is 17.628, but the wire stands
    // at 17.63.
    EXPECT_NEAR(double(WireA().X), 17.63, 1e-12);
    EXPECT_NEAR(double(WireA().Y), 4.19, 1e-12);
    // The Results window follows before the release.
    EXPECT_NE(Main->Results()->EditFiA->text(), FiA);
    QTest::mouseRelease(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, Start + QPoint(32, -16));
    Paint();
    EXPECT_NEAR(double(WireA().X), 17.63, 1e-12);
    EXPECT_NEAR(double(WireB().X), 25.845, 1e-12);
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "25.8450");
    // The plane held still under the mouse, so the wire is painted where it was let go.
    const QPoint Painted = ScreenOf(WireA());
    EXPECT_LE((Painted - (Start + QPoint(32, -16))).manhattanLength(), 2);
}

// A drag is one step of the history however many moves it had; Escape makes none.
TEST_F(MainDrag, ADragIsOneUndoStep)
{
    const TScene Before = Main->Scene();
    // The button is not released, so Escape arrives in the middle of the drag.
    Drag(ScreenOf(WireB()), {ScreenOf(WireB()) + QPoint(5, 0)}, false);
    QTest::keyClick(Main->ScrollImageM, Qt::Key_Escape);
    Paint();
    EXPECT_FALSE(Main->History().CanUndo());
    // The pixel is taken again after the cancelled drag, when the wire is back in its place.
    const QPoint Start = ScreenOf(WireB());
    Drag(Start, {Start + QPoint(8, 0), Start + QPoint(16, 0), Start + QPoint(32, -16)});
    const TScene Dragged = Main->Scene();
    EXPECT_EQ(Main->Undo1->text(), "Undo Drag of Wire B");
    EXPECT_EQ(Main->History().UndoCount(), 1);
    Main->Undo1->trigger();
    EXPECT_TRUE(Main->Scene().SameContent(Before));
    // Undo restores the text with its trailing zero, not merely a number of equal value.
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "25.8450");
    EXPECT_NEAR(double(WireB().X), 25.845, 1e-12);
    Main->Redo1->trigger();
    EXPECT_TRUE(Main->Scene().SameContent(Dragged));
    EXPECT_EQ(Main->Undo1->text(), "Undo Drag of Wire B");
}

TEST_F(MainDrag, TheOuterWireStaysUnderTheMouseWhileTheExtentGrows)
{
    const long double MinX = Main->Model().MinX;
    const QPoint Start = ScreenOf(WireB());
    const QPoint End = Start + QPoint(50, -30);
    Drag(Start, {Start + QPoint(20, -10), End});
    // Makes sure that the extent really grew. With more than 2 m added on the left the picture
    // would jump by over 32 pixels if the offsets were not corrected, and only then does the next
    // check mean something.
    ASSERT_LT(Main->Model().MinX, MinX - 2);
    EXPECT_LE((ScreenOf(WireB()) - End).manhattanLength(), 2);
}

TEST_F(MainDrag, PressBesideTheWiresScrollsAsBefore)
{
    const QPoint Offset = Main->ScrollImageM->GetImageOffset();
    const QPoint Beside = ScreenOf(WireA()) + QPoint(-60, 40);
    Drag(Beside, {Beside + QPoint(30, 20)});
    // The picture follows the hand: moved 30 pixels to the right, the offset falls by 30.
    EXPECT_EQ(Main->ScrollImageM->GetImageOffset(), Offset - QPoint(30, 20));
    // The text still has three decimals. A drag of the wire would have rewritten it in hundredths.
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "15.628");
    EXPECT_NEAR(double(WireA().X), 15.628, 1e-12);
}

TEST_F(MainDrag, EscapePutsTheWireBack)
{
    const QPoint Offset = Main->ScrollImageM->GetImageOffset();
    const QPoint Start = ScreenOf(WireA());
    Drag(Start, {Start + QPoint(40, 40)}, false);
    // 40 pixels down is 2.5 m, so the box should show about 0.69 by now. Without this check Escape
    // could pass with nothing to take back.
    ASSERT_NE(Main->ComboBoxYA->currentText(), "3.1900");
    QTest::keyClick(Main->ScrollImageM, Qt::Key_Escape);
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "15.628");
    EXPECT_EQ(Main->ComboBoxYA->currentText(), "3.1900");
    EXPECT_NEAR(double(WireA().Y), 3.19, 1e-12);
    // The rest of the press neither moves the wire nor scrolls.
    QTest::mouseMove(Main->ScrollImageM, Start + QPoint(80, 80));
    QTest::mouseRelease(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, Start + QPoint(80, 80));
    QApplication::processEvents();
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "15.628");
    EXPECT_EQ(Main->ScrollImageM->GetImageOffset(), Offset);
}

TEST_F(MainDrag, WiresStayWithinTheLimitsOfTheirBoxes)
{
    // The moves go well past the limits: 200 pixels down at zoom 16 is 12.5 m and would put the
    // wire at -9.31 m. The coordinate that is not dragged is rewritten as well, hence 15.63 for
    // 15.628.
    const struct {
        const char* Name;
        double Zoom;
        QPoint Move;
        const char *X, *Y;
    } Cases[] = {
        {"below the x axis", 16, {0, 200}, "15.63", "0.00"},
        {"left of the y axis", 16, {-400, 0}, "0.00", "3.19"},
        {"beyond 1000 m", 1, {3000, -3000}, "1000", "1000"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case leaves the wire at a limit, so the boxes are reset first. This has to come
        // before Zoom, which centres the view on wire A.
        Main->ComboBoxXA->setEditText("15.628");
        Main->ComboBoxYA->setEditText("3.19");
        Zoom(C.Zoom);
        const QPoint Start = ScreenOf(WireA());
        Drag(Start, {Start + C.Move});
        EXPECT_EQ(Main->ComboBoxXA->currentText(), C.X);
        EXPECT_EQ(Main->ComboBoxYA->currentText(), C.Y);
        EXPECT_NEAR(double(WireA().X), QString(C.X).toDouble(), 1e-12);
        EXPECT_NEAR(double(WireA().Y), QString(C.Y).toDouble(), 1e-12);
        EXPECT_FALSE(Main->ScrollImageM->OwnerDragging());
    }
}

TEST_F(MainDrag, TheSideTurnsInTenthsAndSnapsToDivisorsWithCtrl)
{
    // Points far along the rays, where one pixel is a small part of a tenth of a degree.
    const auto Along = [this](long double Degrees, long double R) {
        return ScreenOf({R * std::cos(Radians(Degrees)), R * std::sin(Radians(Degrees))});
    };
    // The pixels are fixed before the side moves. At 200 m a tenth of a degree is about 5.6
    // pixels, while at 10 m it would be less than a third of one.
    const QPoint OnSide = Along(30, 10), At40 = Along(40, 200), At37 = Along(37.46L, 200);
    TDImage* View = Main->ScrollImageM;
    Drag(OnSide, {At40}, false);
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "40");
    // The mouse stands still, so the key alone has to trigger the new angle. 40 degrees lies
    // between 180/5 = 36 and 180/4 = 45, and 36 is nearer.
    QTest::keyPress(View, Qt::Key_Control);
    QApplication::processEvents();
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "36");
    EXPECT_NEAR(double(AlphaDegrees()), 36, 1e-12);
    QTest::keyRelease(View, Qt::Key_Control);
    QApplication::processEvents();
    // Letting go of Ctrl returns to 40, so the snapped angle must not replace the one the mouse
    // points at.
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "40");
    QTest::mouseMove(View, At37);
    QApplication::processEvents();
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, At37);
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "37.5");
    EXPECT_NEAR(double(AlphaDegrees()), 37.5, 1e-12);
}

TEST_F(MainDrag, MovesThatArriveTogetherAreAppliedOnceWithTheNewest)
{
    int Fills = 0, Writes = 0;
    // The original handler is kept and called from the counting one, so the view is still filled
    // as usual.
    const auto Fill = Main->ScrollImageM->OnFill;
    Main->ScrollImageM->OnFill = [&](QObject* Sender) {
        ++Fills;
        Fill(Sender);
    };
    QObject::connect(Main->ComboBoxXB->lineEdit(), &QLineEdit::textChanged, [&] { ++Writes; });
    TDImage* View = Main->ScrollImageM;
    const QPoint Start = ScreenOf(WireB());
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Start);
    // Lets the press finish first, so that the moves posted below are alone in the queue.
    QApplication::processEvents();
    // Moves that the window system delivers while a frame is being made wait in the queue.
    for (int DX : {8, 16, 24, 30}) {
        const QPoint P = Start + QPoint(DX, 0);
        // postEvent takes ownership of the event and returns at once, so the four moves pile up
        // until the loop runs again. sendEvent would have handled them one by one.
        QCoreApplication::postEvent(View, new QMouseEvent(QEvent::MouseMove, P, View->mapToGlobal(P), Qt::NoButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    }
    // Fills made by the press do not count. Writes is not reset, so the press itself must not
    // rewrite the box either.
    Fills = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Fills > 0; }, 5000));
    // Waits a little longer after the first fill, to catch a second one that should not come.
    QTest::qWait(20);
    EXPECT_EQ(Fills, 1);
    EXPECT_EQ(Writes, 1);
    // 30 pixels at 16 pixels per metre.
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "27.72");
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Start + QPoint(30, 0));
}

TEST_F(MainDrag, TheSettingsStoreTheDraggedValuesAsTypedInTheUsersFormat)
{
    // The first window is closed before the globals change, so that the new one is built wholly in
    // the comma format.
    Main.reset();
    DisplayDecimalSeparator = ",";
    DisplayThousandSeparator = ".";
    // A store of its own keeps the new window from reading texts that the first one may have
    // written with a decimal point.
    Main = std::make_unique<TfMain>(CommaSettings);
    Main->show();
    Zoom(16);
    const QPoint Start = ScreenOf(WireB());
    Drag(Start, {Start + QPoint(-18, 8)});
    // 18 pixels to the left is 1.125 m: 25.845 - 1.125 = 24.72.
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "24,72");
    EXPECT_EQ(Main->ComboBoxYB->currentText(), "10,46");
    // The window is destroyed before the store is read, so values written as late as that are
    // included.
    Main.reset();
    EXPECT_EQ(CommaSettings.ReadRaw("Options", "XB"), "24,72");
    EXPECT_EQ(CommaSettings.ReadRaw("Options", "YB"), "10,46");
    // Puts the globals back for tests that run later in the same process.
    SetDefaultDisplayFormats();
}

TEST_F(MainDrag, ThousandsAreWrittenWithoutASeparator)
{
    Zoom(1);
    const QPoint Start = ScreenOf(WireB());
    Drag(Start, {Start + QPoint(1200, 0)});
    // 1200 m to the right is cut to the limit of 1000 m, the first value long enough to need a
    // thousand separator.
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "1000");
}

TEST_F(MainDrag, CursorShowsWhatCanBeGrabbed)
{
    const auto Along = [this](long double Degrees, long double R) {
        return ScreenOf({R * std::cos(Radians(Degrees)), R * std::sin(Radians(Degrees))});
    };
    // The point 2 pixels off the centre of wire B shows that a near miss still grabs it, while 40
    // pixels each way is too far.
    const struct {
        const char* Name;
        QPoint P;
        Qt::CursorShape Shape;
    } Cases[] = {
        {"wire A", ScreenOf(WireA()), Qt::SizeAllCursor},
        {"wire B", ScreenOf(WireB()) + QPoint(2, 2), Qt::SizeAllCursor},
        {"the side at 30 degrees", Along(30, 10), Qt::SizeFDiagCursor},
        {"beside them: the open hand of the hand scroll", ScreenOf(WireA()) + QPoint(40, 40), Qt::BitmapCursor},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Hover(C.P);
        EXPECT_EQ(Main->ScrollImageM->cursor().shape(), C.Shape);
    }
}

TEST_F(MainDrag, AFaultyBoxLeavesThePressToTheHandScroll)
{
    // An unfinished expression has no value, so the boxes as a whole do not describe a scene that
    // could be dragged.
    Main->ComboBoxTau->setEditText("2*");
    const QPoint Start = ScreenOf(WireA());
    Hover(Start);
    // Pressed directly instead of through Drag, because the state is checked while the button is
    // still down.
    QTest::mousePress(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, Start);
    EXPECT_FALSE(Main->ScrollImageM->OwnerDragging());
    EXPECT_EQ(Main->ScrollImageM->MouseAction(), mwScroll);
    // The closed hand of the hand scroll, not the cursor that offered the wire.
    EXPECT_EQ(Main->ScrollImageM->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseRelease(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, Start);
}

}  // namespace

namespace {

// The voltmeter: two clicks after View > "Voltmeter" place its probes; they are dragged like the
// wires, and their potentials and difference appear in the read-out line and the Results window.
class MainVoltmeter : public MainDrag {
protected:
    // An empty list of points leaves a press and a release on the same pixel.
    void Click(QPoint P) { Drag(P, {}); }

    // The inverse of ScreenOf. It uses the present frame, so a pixel noted before a scroll or zoom
    // would give another world point.
    TPoint WorldOf(QPoint P) const { return ScreenToWorld(Main->Model(), Frame(), P.x(), P.y()); }

    const TVoltmeter& Voltmeter() const { return Main->Views().Voltmeter(); }
    QString ReadOut() const { return Main->LabelReadOut->text(); }
    TResultsExtras& Extras() const { return *Main->Results()->Extras; }
};

TEST_F(MainVoltmeter, TwoClicksPlaceTheProbesAndTheFiguresFollow)
{
    Main->Views().Voltmeter1->trigger();
    EXPECT_TRUE(Voltmeter().Active());
    EXPECT_TRUE(ReadOut().contains("first probe")) << ReadOut().toStdString();
    const QPoint A = ScreenOf(WireA());
    const QPoint P1 = A + QPoint(-40, 20), P2 = A + QPoint(60, -30);
    Click(P1);
    EXPECT_TRUE(ReadOut().contains("second probe")) << ReadOut().toStdString();
    Click(P2);
    // Stops the test if a probe is absent, since both are read below.
    ASSERT_EQ(Voltmeter().Probes().Placed, 2);
    for (const auto& [Probe, Pixel] : {std::pair{0, P1}, std::pair{1, P2}}) {
        // Probes keep the exact point under the mouse; unlike wires they are not rounded to
        // hundredths.
        EXPECT_NEAR(double(Voltmeter().Probes().P[Probe].X), double(WorldOf(Pixel).X), 1e-12);
        EXPECT_NEAR(double(Voltmeter().Probes().P[Probe].Y), double(WorldOf(Pixel).Y), 1e-12);
    }
    // The wire did not move: the clicks belonged to the voltmeter.
    EXPECT_NEAR(double(WireA().X), 15.628, 1e-12);
    const long double Fi1 = Main->Model().GetFi(Voltmeter().Probes().P[0]);
    const long double Fi2 = Main->Model().GetFi(Voltmeter().Probes().P[1]);
    EXPECT_TRUE(ReadOut().contains("U = Fi1 - Fi2 = " + ReadOutNumber(Fi1 - Fi2) + " V")) << ReadOut().toStdString();
    EXPECT_TRUE(ReadOut().contains("Fi1 = " + ReadOutNumber(Fi1) + " V"));
    EXPECT_EQ(Extras().EditProbe1->text(), FloatToStr(Fi1, ofDisplay));
    EXPECT_EQ(Extras().EditProbe2->text(), FloatToStr(Fi2, ofDisplay));
    EXPECT_EQ(Extras().EditVoltage->text(), FloatToStr(Fi1 - Fi2, ofDisplay));
    // A parameter change moves the figures, not the probes.
    Main->ComboBoxTau->setEditText("0.002");
    // The voltage is computed again from the changed model, and the field must agree as soon as
    // the box text is set.
    EXPECT_EQ(Extras().EditVoltage->text(), FloatToStr(Main->Model().GetFi(Voltmeter().Probes().P[0]) -
                                                           Main->Model().GetFi(Voltmeter().Probes().P[1]), ofDisplay));
    // A press beside the probes drags the wire as before.
    Drag(A, {A + QPoint(16, 0)});
    // One metre to the right gives 16.628, which the box rounds to 16.63; the tolerance covers
    // that difference.
    EXPECT_NEAR(double(WireA().X), 16.628, 0.01);
    // Switched off, the probes and their figures go.
    Main->Views().Voltmeter1->trigger();
    EXPECT_EQ(Voltmeter().Probes().Placed, 0);
    EXPECT_FALSE(ReadOut().contains("Fi1") || ReadOut().contains("probe")) << ReadOut().toStdString();
    EXPECT_TRUE(Extras().EditVoltage->text().isEmpty());
}

TEST_F(MainVoltmeter, ProbesAreDraggedAndEscapePutsThemBack)
{
    Main->Views().Voltmeter1->trigger();
    const QPoint A = ScreenOf(WireA());
    const QPoint P1 = A + QPoint(-40, 20), P2 = A + QPoint(60, -30);
    Click(P1);
    Click(P2);
    Drag(P1, {P1 + QPoint(10, 5), P1 + QPoint(20, 10)});
    EXPECT_NEAR(double(Voltmeter().Probes().P[0].X), double(WorldOf(P1 + QPoint(20, 10)).X), 1e-12);
    const TPoint Before = Voltmeter().Probes().P[1];
    Drag(P2, {P2 + QPoint(-15, 15)}, false);
    EXPECT_NE(double(Voltmeter().Probes().P[1].X), double(Before.X));
    QTest::keyClick(Main->ScrollImageM, Qt::Key_Escape);
    // The release arrives away from the old place and must not move the probe there after Escape.
    QTest::mouseRelease(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, P2 + QPoint(-15, 15));
    // Compared exactly, because Escape has to bring back the saved point, not one worked out again
    // from a pixel.
    EXPECT_EQ(double(Voltmeter().Probes().P[1].X), double(Before.X));
    EXPECT_EQ(double(Voltmeter().Probes().P[1].Y), double(Before.Y));
}

// Below the x axis or inside a wire a probe has no potential: a notice, never a number.
TEST_F(MainVoltmeter, ProbesOutsideTheFieldGiveANotice)
{
    // A wire half a metre thick: 8 pixels around its centre.
    Main->ComboBoxWireR->setEditText("0.5");
    Main->Views().Voltmeter1->trigger();
    // The click lands on the wire's centre, yet it places a probe: while probes are being placed,
    // the voltmeter comes before the wire.
    Click(ScreenOf(WireA()));
    Click(ScreenOf({WireA().X, -1}));
    EXPECT_TRUE(ReadOut().contains("Probe 1 lies outside the field.")) << ReadOut().toStdString();
    EXPECT_TRUE(ReadOut().contains("Probe 2 lies outside the field."));
    EXPECT_FALSE(ReadOut().contains("U ="));
    EXPECT_FALSE(ReadOut().contains("nan", Qt::CaseInsensitive));
    // The voltage needs both probes, so its field is empty too.
    for (TDEdit* E : {Extras().EditProbe1, Extras().EditVoltage, Extras().EditProbe2})
        EXPECT_TRUE(E->text().isEmpty());
}

TEST_F(MainVoltmeter, ProbesAreStored)
{
    Main->Views().Voltmeter1->trigger();
    const QPoint A = ScreenOf(WireA());
    Click(A + QPoint(-40, 20));
    Click(A + QPoint(60, -30));
    const TProbes Placed = Voltmeter().Probes();
    // The assignment below builds the new window before it destroys the old one. close() therefore
    // has to write the settings, or the new window would find nothing.
    Main->close();
    Main = std::make_unique<TfMain>(Settings);
    EXPECT_TRUE(Main->Views().Voltmeter1->isChecked());
    ASSERT_EQ(Voltmeter().Probes().Placed, 2);
    EXPECT_EQ(double(Voltmeter().Probes().P[1].X), double(Placed.P[1].X));
    EXPECT_EQ(double(Voltmeter().Probes().P[0].Y), double(Placed.P[0].Y));
    // A damaged count is dropped: the voltmeter waits for new clicks.
    Main->close();
    // The voltmeter has two probes, so a stored count of 3 cannot be right.
    int Placed3 = 3;
    Settings.RWNum("Voltmeter", "Placed", Placed3, true);
    Main = std::make_unique<TfMain>(Settings);
    EXPECT_EQ(Voltmeter().Probes().Placed, 0);
}

} // namespace

namespace {

// The profile: a Shift + drag on the picture draws the segment and opens its window, whose
// curves sample the model along it; the end points are dragged, and a marker follows the mouse
// on the picture and on the plot.
class MainProfile : public MainDrag {
protected:
    void ShiftDrag(QPoint From, QPoint To)
    {
        TDImage* View = Main->ScrollImageM;
        // The moves carry no modifier, so Shift at the press has to decide that this is a segment
        // and not a scroll.
        QTest::mousePress(View, Qt::LeftButton, Qt::ShiftModifier, From);
        QTest::mouseMove(View, To);
        QApplication::processEvents();
        QTest::mouseRelease(View, Qt::LeftButton, Qt::ShiftModifier, To);
        Paint();
    }
    TPoint WorldOf(QPoint P) const { return ScreenToWorld(Main->Model(), Frame(), P.x(), P.y()); }
    const TSegment& Segment() const { return Main->Views().ProfileTool().Segment(); }
    TfProfile* Window() const { return Main->Views().Profile(); }
    // Returns a copy, so the points a test holds do not change when the window samples the segment
    // again. The window must exist, as its pointer is not checked here.
    std::vector<QCPGraphData> Curve(int Graph) const
    {
        std::vector<QCPGraphData> V;
        for (const QCPGraphData& P : *Window()->PlotProfile->graph(Graph)->data())
            V.push_back(P);
        return V;
    }
};

TEST_F(MainProfile, ShiftDragDrawsTheSegmentAndItsCurvesFollowTheModel)
{
    const QPoint A = ScreenOf(WireA());
    // The segment runs straight through wire A: after 60 of its 140 pixels across it has risen by
    // 30, which is the wire's centre.
    const QPoint From = A + QPoint(-60, 30), To = A + QPoint(80, -40);
    ShiftDrag(From, To);
    ASSERT_TRUE(Segment().Drawn);
    EXPECT_NEAR(double(Segment().P[0].X), double(WorldOf(From).X), 1e-12);
    EXPECT_NEAR(double(Segment().P[1].Y), double(WorldOf(To).Y), 1e-12);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Main->Views().Profile1->isChecked());
    // The press did not scroll the picture or move the wire.
    EXPECT_NEAR(double(WireA().X), 15.628, 1e-12);
    const std::vector<QCPGraphData> Fi = Curve(0), E = Curve(1);
    ASSERT_EQ(Fi.size(), size_t(TfProfile::Points));
    // The key of a sample is its distance from the first end point in metres, so the last key
    // equals the segment's length.
    const long double Length = Distance(Segment().P[0], Segment().P[1]);
    EXPECT_NEAR(Fi.back().key, double(Length), 1e-9);
    int Gaps = 0;
    for (size_t I = 0; I < Fi.size(); I += 41) {
        const long double T = Fi[I].key / Length;
        const TPoint P = {Segment().P[0].X + (Segment().P[1].X - Segment().P[0].X) * T,
                          Segment().P[0].Y + (Segment().P[1].Y - Segment().P[0].Y) * T};
        // NaN marks a sample without a value, such as one inside the wire. It is counted and
        // skipped, because EXPECT_NEAR fails on NaN.
        if (std::isnan(Fi[I].value)) {
            ++Gaps;
            continue;
        }
        // The extra 1 V keeps the tolerance from shrinking to nothing where the potential is close
        // to zero.
        EXPECT_NEAR(Fi[I].value, double(Main->Model().GetFi(P)), 1e-9 * std::fabs(double(Main->Model().GetFi(P))) + 1);
        EXPECT_NEAR(E[I].value, double(VectorAbs(Main->Model().GetE(P))), 1e-9 * E[I].value);
    }
    EXPECT_LT(Gaps, 3);
    // A parameter change resamples the segment.
    const double Before = Curve(0)[500].value;
    Main->ComboBoxTau->setEditText("0.003");
    // The potential is proportional to Tau, so raising it from 0.0017607981 to 0.003 multiplies
    // the sample by about 1.704.
    EXPECT_NEAR(Curve(0)[500].value, Before * 0.003 / 0.0017607981, 1e-6 * std::fabs(Before));
}

TEST_F(MainProfile, EndPointsAreDraggedAndTheMarkerFollowsTheMouse)
{
    const QPoint A = ScreenOf(WireA());
    const QPoint From = A + QPoint(-60, 30), To = A + QPoint(80, 30);
    ShiftDrag(From, To);
    Drag(To, {To + QPoint(10, 10), To + QPoint(20, 20)});
    EXPECT_NEAR(double(Segment().P[1].X), double(WorldOf(To + QPoint(20, 20)).X), 1e-12);
    EXPECT_NEAR(double(Segment().P[0].X), double(WorldOf(From).X), 1e-12);
    const TSegment Before = Segment();
    Drag(From, {From + QPoint(-30, 0)}, false);
    QTest::keyClick(Main->ScrollImageM, Qt::Key_Escape);
    QTest::mouseRelease(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, From + QPoint(-30, 0));
    EXPECT_EQ(double(Segment().P[0].X), double(Before.P[0].X));
    // The mouse on the picture, on the segment's middle: the plot's marker stands there.
    const QPoint End = To + QPoint(20, 20);
    const QPoint Middle = (From + End) / 2;
    Hover(Middle);
    EXPECT_TRUE(Window()->Marker->visible());
    // The tolerance is two pixels in metres, 0.125 m at zoom 16, because the middle is rounded to
    // a whole pixel.
    EXPECT_NEAR(Window()->Marker->graphKey(), double(Distance(Segment().P[0], Segment().P[1])) / 2,
                2 / Main->ScrollImageM->Zoom());
    Hover(Middle + QPoint(0, 40));
    EXPECT_FALSE(Window()->Marker->visible());
    // The mouse on the plot puts the marker on the picture.
    QCustomPlot* Plot = Window()->PlotProfile;
    const double S = double(Distance(Segment().P[0], Segment().P[1])) / 3;
    // The event is aimed with the plot's own axis, so it lands on distance S whatever the size of
    // the window or the range shown.
    QMouseEvent Move(QEvent::MouseMove, QPointF(Plot->xAxis->coordToPixel(S), Plot->height() / 2.0),
                     Plot->mapToGlobal(QPointF(Plot->xAxis->coordToPixel(S), Plot->height() / 2.0)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Plot, &Move);
    ASSERT_TRUE(Main->Views().ProfileTool().Marker().has_value());
    EXPECT_NEAR(*Main->Views().ProfileTool().Marker(), S, 1e-6 * S + 0.01);
}

TEST_F(MainProfile, ZeroLengthSegmentGivesANoticeAndTheSegmentIsStored)
{
    const QPoint A = ScreenOf(WireA()) + QPoint(-60, 30);
    // Press and release on one pixel give a segment of length zero. The window still opens, but
    // with a notice in place of curves.
    ShiftDrag(A, A);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Curve(0).empty());
    EXPECT_TRUE(Window()->LabelNotice->text().contains("no length")) << Window()->LabelNotice->text().toStdString();
    const QPoint To = A + QPoint(50, -20);
    ShiftDrag(A, To);
    EXPECT_TRUE(Window()->LabelNotice->text().isEmpty());
    const TSegment Drawn = Segment();
    QTemporaryDir Dir;
    const QString Csv = Dir.filePath("profile.csv");
    ASSERT_TRUE(Window()->Export(pfCSV, Csv));
    QFile File(Csv);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QList<QByteArray> Lines = File.readAll().split('\n');
    // The column heads are the line at index 11 and the samples follow, so the file needs at least
    // 12 + Points lines.
    ASSERT_GT(Lines.size(), 11 + TfProfile::Points);
    // The file ends its lines with CR LF; splitting at the line feed leaves the carriage return in
    // place.
    EXPECT_EQ(Lines[11], "s [m],Fi [V],|E| [V/m],E along [V/m],E across [V/m]\r");
    Main->close();
    Main = std::make_unique<TfMain>(Settings);
    EXPECT_TRUE(Segment().Drawn);
    EXPECT_EQ(double(Segment().P[1].X), double(Drawn.P[1].X));
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Curve(0).size(), size_t(TfProfile::Points));
}

// Opened from the menu without a segment, the window asks for one and the next drag draws it.
TEST_F(MainProfile, MenuThenDragDrawsTheSegment)
{
    Main->Views().Profile1->trigger();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->LabelNotice->text().contains("Shift")) << Window()->LabelNotice->text().toStdString();
    const QPoint From = ScreenOf(WireA()) + QPoint(-60, 30);
    // A plain drag without Shift: the window opened from the menu is waiting for a segment, so
    // this one press draws it instead of scrolling.
    Drag(From, {From + QPoint(40, 0)});
    EXPECT_TRUE(Segment().Drawn);
    EXPECT_EQ(Curve(0).size(), size_t(TfProfile::Points));
    // The next plain drag beside the segment scrolls again.
    const QPoint Offset = Main->ScrollImageM->GetImageOffset();
    Drag(From + QPoint(0, 60), {From + QPoint(30, 80)});
    EXPECT_EQ(Main->ScrollImageM->GetImageOffset(), Offset - QPoint(30, 20));
}

} // namespace
