// Dragging the wires and the wedge side in the main window with real Qt mouse events: the
// boxes, the model, the picture and the Results window follow; a press beside them scrolls.
#include "uDEdit.h"
#include "uDImage.h"
#include "uMain.h"
#include "uMain_Drag.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"
#include "uResults.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

long double Radians(long double Degrees)
{
    return Degrees / 180 * Pi;
}

class MainDrag : public testing::Test {
protected:
    void SetUp() override
    {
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
        Paint();
        const TPoint A = Main->Model().Wires[0].P;
        View.ScrollTo(int((A.X - Main->Model().MinX) * Value) - View.width() / 2,
                      int((-A.Y - Main->Model().MinY) * Value) - View.height() / 2);
        Paint();
    }

    void Paint() { Main->ScrollImageM->grab(); }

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
            QApplication::processEvents();
            Last = P;
        }
        if (Release)
            QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Last);
        Paint();
    }

    void Hover(QPoint P)
    {
        QMouseEvent Event(QEvent::MouseMove, P, Main->ScrollImageM->mapToGlobal(P), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Main->ScrollImageM, &Event);
    }

    TPoint WireA() const { return Main->Model().Wires[0].P; }
    TPoint WireB() const { return Main->Model().Wires[1].P; }
    long double AlphaDegrees() const { return Main->Model().Alpha * 180 / Pi; }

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
    Drag(ScreenOf(WireB()), {ScreenOf(WireB()) + QPoint(5, 0)}, false);
    QTest::keyClick(Main->ScrollImageM, Qt::Key_Escape);
    Paint();
    EXPECT_FALSE(Main->History().CanUndo());
    const QPoint Start = ScreenOf(WireB());
    Drag(Start, {Start + QPoint(8, 0), Start + QPoint(16, 0), Start + QPoint(32, -16)});
    const TScene Dragged = Main->Scene();
    EXPECT_EQ(Main->Undo1->text(), "Undo Drag of Wire B");
    EXPECT_EQ(Main->History().UndoCount(), 1);
    Main->Undo1->trigger();
    EXPECT_TRUE(Main->Scene().SameContent(Before));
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
    ASSERT_LT(Main->Model().MinX, MinX - 2);
    EXPECT_LE((ScreenOf(WireB()) - End).manhattanLength(), 2);
}

TEST_F(MainDrag, PressBesideTheWiresScrollsAsBefore)
{
    const QPoint Offset = Main->ScrollImageM->GetImageOffset();
    const QPoint Beside = ScreenOf(WireA()) + QPoint(-60, 40);
    Drag(Beside, {Beside + QPoint(30, 20)});
    EXPECT_EQ(Main->ScrollImageM->GetImageOffset(), Offset - QPoint(30, 20));
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "15.628");
    EXPECT_NEAR(double(WireA().X), 15.628, 1e-12);
}

TEST_F(MainDrag, EscapePutsTheWireBack)
{
    const QPoint Offset = Main->ScrollImageM->GetImageOffset();
    const QPoint Start = ScreenOf(WireA());
    Drag(Start, {Start + QPoint(40, 40)}, false);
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
    const QPoint OnSide = Along(30, 10), At40 = Along(40, 200), At37 = Along(37.46L, 200);
    TDImage* View = Main->ScrollImageM;
    Drag(OnSide, {At40}, false);
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "40");
    QTest::keyPress(View, Qt::Key_Control);
    QApplication::processEvents();
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "36");
    EXPECT_NEAR(double(AlphaDegrees()), 36, 1e-12);
    QTest::keyRelease(View, Qt::Key_Control);
    QApplication::processEvents();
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
    const auto Fill = Main->ScrollImageM->OnFill;
    Main->ScrollImageM->OnFill = [&](QObject* Sender) {
        ++Fills;
        Fill(Sender);
    };
    QObject::connect(Main->ComboBoxXB->lineEdit(), &QLineEdit::textChanged, [&] { ++Writes; });
    TDImage* View = Main->ScrollImageM;
    const QPoint Start = ScreenOf(WireB());
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Start);
    QApplication::processEvents();
    // Moves that the window system delivers while a frame is being made wait in the queue.
    for (int DX : {8, 16, 24, 30}) {
        const QPoint P = Start + QPoint(DX, 0);
        QCoreApplication::postEvent(View, new QMouseEvent(QEvent::MouseMove, P, View->mapToGlobal(P), Qt::NoButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    }
    Fills = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Fills > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(Fills, 1);
    EXPECT_EQ(Writes, 1);
    // 30 pixels at 16 pixels per metre.
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "27.72");
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Start + QPoint(30, 0));
}

TEST_F(MainDrag, TheSettingsStoreTheDraggedValuesAsTypedInTheUsersFormat)
{
    Main.reset();
    DisplayDecimalSeparator = ",";
    DisplayThousandSeparator = ".";
    Main = std::make_unique<TfMain>(CommaSettings);
    Main->show();
    Zoom(16);
    const QPoint Start = ScreenOf(WireB());
    Drag(Start, {Start + QPoint(-18, 8)});
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "24,72");
    EXPECT_EQ(Main->ComboBoxYB->currentText(), "10,46");
    Main.reset();
    EXPECT_EQ(CommaSettings.ReadRaw("Options", "XB"), "24,72");
    EXPECT_EQ(CommaSettings.ReadRaw("Options", "YB"), "10,46");
    SetDefaultDisplayFormats();
}

TEST_F(MainDrag, ThousandsAreWrittenWithoutASeparator)
{
    Zoom(1);
    const QPoint Start = ScreenOf(WireB());
    Drag(Start, {Start + QPoint(1200, 0)});
    EXPECT_EQ(Main->ComboBoxXB->currentText(), "1000");
}

TEST_F(MainDrag, CursorShowsWhatCanBeGrabbed)
{
    const auto Along = [this](long double Degrees, long double R) {
        return ScreenOf({R * std::cos(Radians(Degrees)), R * std::sin(Radians(Degrees))});
    };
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
    Main->ComboBoxTau->setEditText("2*");
    const QPoint Start = ScreenOf(WireA());
    Hover(Start);
    QTest::mousePress(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, Start);
    EXPECT_FALSE(Main->ScrollImageM->OwnerDragging());
    EXPECT_EQ(Main->ScrollImageM->MouseAction(), mwScroll);
    // The closed hand of the hand scroll, not the cursor that offered the wire.
    EXPECT_EQ(Main->ScrollImageM->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseRelease(Main->ScrollImageM, Qt::LeftButton, Qt::NoModifier, Start);
}

}  // namespace
