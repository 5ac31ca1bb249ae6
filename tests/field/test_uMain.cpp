// The main and Results windows driven with real Qt events on the offscreen platform.
#include "../PixelColor.h"
#include "uApplication.h"
#include "uColor.h"
#include "uDImage.h"
#include "uInputFormat.h"
#include "uDLabel.h"
#include "uDEdit.h"
#include "uMain.h"
#include "uMain_RangeBoxes.h"
#include "uMain_ViewChoices.h"
#include "uMemorySettings.h"
#include "uMultiLineText.h"
#include "uOutputFormat.h"
#include "uResults.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cmath>

namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The starting texts are written for a "." locale here; other separators are covered below.
        SetDefaultDisplayFormats();
        // These are globals that the window uses when it writes its starting texts, so a test that
        // wants other separators must set them before it constructs TfMain.
        DisplayDecimalSeparator = ".";
        DisplayThousandSeparator = ",";
        // The handler captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        SetExceptionDisplay([this](const QString& M) { Shown << M; });
    }
    void TearDown() override { SetExceptionDisplay(nullptr); }

    // Types Text into an editable box as a user does: select all, then one key per character.
    static void TypeInto(QComboBox* Box, const QString& Text)
    {
        // With everything selected, the first key replaces the old text. Each further key is a
        // change of its own, so typing "100" also passes through "1" and "10", and the model takes
        // those values on the way.
        Box->lineEdit()->selectAll();
        // An empty string would send no key at all and leave the selected text standing, so the
        // box is emptied with Delete.
        if (Text.isEmpty())
            QTest::keyClick(Box->lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(Box->lineEdit(), Text);
    }

    // Types Text after the box's text, one key per character.
    static void Append(QComboBox* Box, const QString& Text)
    {
        Box->lineEdit()->end(false);
        QTest::keyClicks(Box->lineEdit(), Text);
    }

    // The model holds the angle in radians, while the box takes degrees.
    static long double AlphaDegrees(const TfMain& W) { return W.Model().Alpha * 180 / Pi; }

    // Shows the window, whose Results window opens with it by default.
    static TfResults* ShowWithResults(TfMain& W)
    {
        // The window is shown before Results() is asked for. The result can be null when the
        // stored option keeps the Results window closed, so the tests assert on it before using
        // it.
        W.show();
        return W.Results();
    }

    // A box being typed into shows a problem by its colour and its hint, not by a window.
    static bool Marked(const QComboBox* Box)
    {
        const QColor Error = ColorToQColor(ContrastColor(clGrayText));
        const bool Coloured = Box->lineEdit()->palette().color(QPalette::Base) == Error;
        // Colour and hint have to agree: a coloured box without a hint, or a hint on a plain box,
        // fails here in whichever test called the helper.
        EXPECT_EQ(Coloured, !Box->toolTip().isEmpty()) << qPrintable(Box->objectName());
        return Coloured;
    }

    // The next start shows the Results window at Place.
    void ExpectResultsShownAt(QPoint Place)
    {
        TfMain W(Settings);
        W.show();
        ASSERT_NE(W.Results(), nullptr);
        EXPECT_TRUE(W.Results()->isVisible());
        EXPECT_EQ(W.Results()->pos(), Place);
    }

    // Paints the view now and returns its back buffer.
    static const TDBitmap& Frame(TfMain& W)
    {
        // grab() paints at once, without waiting for the event loop. The reference returned below
        // is to the view's own buffer, which the next paint overwrites, so a caller that compares
        // two frames has to copy the first.
        W.ScrollImageM->grab();
        return W.ScrollImageM->Bitmap();
    }

    TMemorySettings Settings;
    QStringList Shown;
};

} // namespace

TEST_F(MainWindow, StartsWithTheReferenceSceneAndItsFrameTime)
{
    TfMain W(Settings);
    // At the starting 30 degrees FirstB is 360 / 30 = 12, and the charge count is twice that, one
    // set for each of the two wires.
    EXPECT_EQ(W.Model().ChargeCount(), 24);
    EXPECT_EQ(W.Model().FirstB, 12);
    EXPECT_NEAR(double(W.Model().Wires[0].P.X), 15.628, 1e-12);
    EXPECT_NEAR(double(W.Model().Epsilon / VacuumPermittivity), 47.2, 1e-12);
    // The frame is painted first because the label below reports the time a frame took.
    Frame(W);
    EXPECT_TRUE(W.LabelTim->Caption().endsWith("ms"));
    EXPECT_TRUE(Shown.isEmpty());
}

// With the fine picture a slow frame is shown as tiles first and refined in the background; the
// frame time then counts from the typed change to the refined frame on screen, not just the
// last fill. Capped images (8192 charges) make the frame slow on any machine.
TEST_F(MainWindow, FrameTimeIsTheWaitFromTheChangeToTheFinishedFrame)
{
    using Clock = std::chrono::steady_clock;
    const auto Ms = [](Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); };
    TfMain W(Settings);
    W.resize(800, 600);
    W.show();
    W.FinePicture1->trigger();
    Frame(W);
    // The first picture's refinement ends before the timed changes: a wait still open would be
    // the one the next frame reports.
    for (int N = 0; N < 3000 && W.Refining(); ++N)
        QTest::qWait(5);
    QApplication::processEvents();
    Frame(W);
    for (const QString Angle : {"1.234", "1.2345"}) {
        SCOPED_TRACE(qPrintable(Angle));
        const Clock::time_point Start = Clock::now();
        W.ComboBoxAlpha->setEditText(Angle);
        Frame(W);
        const bool Refined = W.Refining();
        for (int N = 0; N < 3000 && W.Refining(); ++N)
            QTest::qWait(5);
        const Clock::time_point Idle = Clock::now();
        QApplication::processEvents();
        Frame(W);
        const double Waited = Ms(Clock::now() - Start);
        const QString Caption = W.LabelTim->Caption();
        ASSERT_TRUE(Caption.endsWith("ms")) << qPrintable(Caption);
        const double Shown = Caption.chopped(2).toDouble();
        EXPECT_LE(Shown, Waited + 1);
        EXPECT_TRUE(Refined);
        // The refined frame was painted after the refinement ended.
        EXPECT_GE(Shown, std::floor(Ms(Idle - Start)) - 1);
    }
}

TEST_F(MainWindow, StartingTextsReadInADecimalCommaLocale)
{
    // The separators change before the window exists. The starting texts must then be written with
    // the comma and read back by the same rule, so that 47,2 does not fail or turn into another
    // number.
    DisplayDecimalSeparator = ",";
    DisplayThousandSeparator = QString(QChar(0x00A0));
    TfMain W(Settings);
    EXPECT_EQ(W.ComboBoxEpsilonR->currentText(), "47,2");
    EXPECT_NEAR(double(W.Model().Wires[0].P.X), 15.628, 1e-12);
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, ZoomBoxAndResultsWriteTheUsersDecimalComma)
{
    DisplayDecimalSeparator = ",";
    DisplayThousandSeparator = QString(QChar(0x00A0));
    TfMain W(Settings);
    W.show();
    EXPECT_EQ(W.ComboBoxZoom->currentText(), "1");
    W.ScrollImageM->SetZoom(2.5);
    // The zoom was set from code, so the handler is called by hand here to bring the box into line
    // with the view.
    W.ScrollImageMZoomChange();
    EXPECT_EQ(W.ComboBoxZoom->currentText(), "2,5");
    TfResults* R = W.Results();
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->EditFiA->text().startsWith("4333858,58")) << qPrintable(R->EditFiA->text());
    EXPECT_TRUE(R->EditCA0->text().startsWith("4,06288")) << qPrintable(R->EditCA0->text());
    EXPECT_TRUE(R->EditCA0->text().endsWith("E-10"));
    // Goes through all the edits of the Results window instead of a chosen few: a full stop would
    // mean that a number bypassed the user's format, and a second comma that its thousands were
    // grouped.
    for (const TDEdit* Edit : R->findChildren<TDEdit*>()) {
        SCOPED_TRACE(qPrintable(Edit->objectName()));
        EXPECT_FALSE(Edit->text().contains('.'));
        EXPECT_LE(Edit->text().count(','), 1);
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, TypedExpressionsAndEmptyBoxesSetTheWedge)
{
    TfMain W(Settings);
    TypeInto(W.ComboBoxAlpha, "90");
    EXPECT_NEAR(double(AlphaDegrees(W)), 90, 1e-12);
    // 360 / 90 = 4 charges come before those of the second wire; at 30 degrees it is 12 again.
    EXPECT_EQ(W.Model().FirstB, 4);
    TypeInto(W.ComboBoxAlpha, "2*15");
    EXPECT_NEAR(double(AlphaDegrees(W)), 30, 1e-12);
    EXPECT_EQ(W.Model().FirstB, 12);
    TypeInto(W.ComboBoxAlpha, "45");
    // The box held 45 just before, so 30 shows that an empty box stands for the default angle, not
    // for the last value, and that it is no error.
    TypeInto(W.ComboBoxAlpha, "");
    EXPECT_NEAR(double(AlphaDegrees(W)), 30, 1e-12);
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, TypingMarksAFaultyBoxWithoutInterruptingAndLosesNoKey)
{
    TfMain W(Settings);
    TypeInto(W.ComboBoxAlpha, "90");
    // Every step of "sqrt(2)" up to the last is faulty; "2*" on the way to "2*15" as well.
    const struct { const char* Typed; const char* Text; long double Degrees; bool Faulty; } Steps[] = {
        {"sqrt(", "sqrt(", 90, true},
        {"2)", "sqrt(2)", std::sqrt(2.0L), false},
        {"*", "sqrt(2)*", std::sqrt(2.0L), true},
        {"15", "sqrt(2)*15", 15 * std::sqrt(2.0L), false},
    };
    // The text is selected once, before the loop. Going through TypeInto would select it again at
    // every step and replace what the earlier steps typed, whereas these steps build one
    // expression.
    W.ComboBoxAlpha->lineEdit()->selectAll();
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Text);
        QTest::keyClicks(W.ComboBoxAlpha->lineEdit(), Step.Typed);
        EXPECT_EQ(W.ComboBoxAlpha->currentText(), Step.Text);
        // A faulty step keeps the angle of the last text that could be read: "sqrt(" leaves 90,
        // and "sqrt(2)*" leaves the 1.414 degrees of "sqrt(2)".
        EXPECT_NEAR(double(AlphaDegrees(W)), double(Step.Degrees), 1e-9);
        EXPECT_EQ(Marked(W.ComboBoxAlpha), Step.Faulty);
        EXPECT_EQ(W.LabelNotice->text().startsWith("Alpha: [Error]"), Step.Faulty) << qPrintable(W.LabelNotice->text());
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, OutOfRangeValueIsMarkedAndShownOnlyWhenConfirmed)
{
    TfMain W(Settings);
    TypeInto(W.ComboBoxWireR, "0.01");  // "0", "0." and "0.0" are out of range on the way
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_FALSE(Marked(W.ComboBoxWireR));
    EXPECT_EQ(W.Model().WireR, 0.01L);
    const TDBitmap& Before = Frame(W);
    const TColor Pixel = PixelColor(Before, 40, 40);
    const TFieldModel Model = W.Model();

    {
        // Boxes changed without their change event; WireR is read before XA, yet must not be taken.
        const QSignalBlocker QuietR(W.ComboBoxWireR), QuietXA(W.ComboBoxXA);
        W.ComboBoxWireR->setEditText("0.02");
        W.ComboBoxXA->setEditText("1001");
    }
    EXPECT_THROW(W.ComboBoxChange(), EConvertError);
    EXPECT_EQ(W.Model().WireR, Model.WireR);
    EXPECT_EQ(W.Model().Wires[0].P.X, Model.Wires[0].P.X);
    EXPECT_EQ(W.Model().ChargeCount(), Model.ChargeCount());
    EXPECT_EQ(PixelColor(Frame(W), 40, 40), Pixel);

    // Typed, the box is marked and the picture keeps the last valid values (100 on the way).
    TypeInto(W.ComboBoxXA, "1001");
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_TRUE(Marked(W.ComboBoxXA));
    EXPECT_TRUE(W.ComboBoxXA->toolTip().contains("Value 1001 out of range 0..1000"));
    EXPECT_EQ(W.Model().Wires[0].P.X, 100);

    // Enter in a valid box says nothing; in the faulty one it shows the problem once.
    QTest::keyClick(W.ComboBoxYA, Qt::Key_Return);
    EXPECT_TRUE(Shown.isEmpty());
    QTest::keyClick(W.ComboBoxXA, Qt::Key_Return);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.last().contains("1001"));
    EXPECT_TRUE(Shown.last().startsWith("XA: [Error]")) << "the error box names its box: " << qPrintable(Shown.last());
    EXPECT_TRUE(Marked(W.ComboBoxXA));

    Shown.clear();
    TypeInto(W.ComboBoxXA, "1000");
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_FALSE(Marked(W.ComboBoxXA));
    EXPECT_EQ(W.Model().Wires[0].P.X, 1000);
    EXPECT_EQ(W.Model().WireR, 0.02L);
}

TEST_F(MainWindow, NumericBoxesDoNotCompleteFromTheirLists)
{
    TfMain W(Settings);
    // An editable QComboBox completes typed text from its list by default. A completed "4" would
    // turn into some longer entry and set an angle that the user did not type.
    TypeInto(W.ComboBoxAlpha, "4");
    EXPECT_EQ(W.ComboBoxAlpha->currentText(), "4");
    EXPECT_NEAR(double(AlphaDegrees(W)), 4, 1e-12);
    // The list contains "16", so a completion after the first key could get in the way of "10".
    TypeInto(W.ComboBoxZoom, "10");
    EXPECT_EQ(W.ComboBoxZoom->currentText(), "10");
    EXPECT_EQ(W.ScrollImageM->Zoom(), 10);
}

TEST_F(MainWindow, FaultyZoomIsMarkedAndTheZoomStays)
{
    TfMain W(Settings);
    TypeInto(W.ComboBoxZoom, "8");
    TypeInto(W.ComboBoxZoom, "0.5");
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_TRUE(Marked(W.ComboBoxZoom));
    EXPECT_TRUE(W.LabelNotice->text().startsWith("Zoom: ")) << qPrintable(W.LabelNotice->text());
    EXPECT_EQ(W.ScrollImageM->Zoom(), 8);
    QTest::keyClick(W.ComboBoxZoom, Qt::Key_Return);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.last().startsWith("Zoom: ")) << qPrintable(Shown.last());
    TypeInto(W.ComboBoxZoom, "2");
    EXPECT_FALSE(Marked(W.ComboBoxZoom));
    EXPECT_EQ(W.ScrollImageM->Zoom(), 2);
}

TEST_F(MainWindow, ChangingViewOrScaleRereadsEveryBox)
{
    TfMain W(Settings);
    // The indexes have to differ from the ones the window starts with, because setCurrentIndex
    // signals nothing when the index stays the same.
    const struct { QComboBox* Box; int Index; } Cases[] = {{W.ComboBoxView, 1}, {W.ComboBoxShow, 0}};
    long double X = 10;
    for (const auto& Case : Cases) {
        // X is 11 in the first case and 12 in the second, so the second case cannot pass on the
        // value that the first one left in the model.
        X += 1;
        {
            // XA changes silently, which leaves the change of view or scale as the one event that
            // can carry it into the model.
            const QSignalBlocker Quiet(W.ComboBoxXA);
            W.ComboBoxXA->setEditText(QString::number(double(X)));
        }
        Case.Box->setCurrentIndex(Case.Index);
        EXPECT_EQ(W.Model().Wires[0].P.X, X);
    }
}

// Boxes that read as the values the model was built from keep the model (a trailing zero, the
// same value as an expression, another view); a new value or the other mode rebuilds it. Either
// way the next paint ends the wait for the frame.
TEST_F(MainWindow, ABoxThatReadsTheSameValuesKeepsTheModel)
{
    TfMain W(Settings);
    W.resize(400, 300);
    W.show();
    Frame(W);
    const struct {
        const char* Name;
        std::function<void()> Change;
        bool Rebuilt;
    } Cases[] = {
        {"trailing zero", [&] { Append(W.ComboBoxAlpha, ".0"); }, false},
        // "30.0*" is faulty on the way and changes nothing.
        {"times one", [&] { Append(W.ComboBoxAlpha, "*1"); }, false},
        {"view", [&] { W.ComboBoxView->setCurrentIndex(1); }, false},
        {"new angle", [&] { Append(W.ComboBoxAlpha, "+1"); }, true},
        {"wire moved", [&] { Append(W.ComboBoxXA, "1"); }, true},
        {"exact mode", [&] { W.Exact1->trigger(); }, true},
        {"exact mode, trailing zero", [&] { Append(W.ComboBoxXA, "0"); }, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const unsigned Before = W.Model().Generation;
        C.Change();
        EXPECT_EQ(W.Model().Generation != Before, C.Rebuilt) << W.Model().Generation - Before;
        Frame(W);
        EXPECT_FALSE(W.AwaitingFrame());
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, ZoomBoxAndViewFollowEachOther)
{
    TfMain W(Settings);
    W.resize(906, 648);
    W.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
    EXPECT_EQ(W.ComboBoxZoom->currentText(), "1");

    // A wheel notch with Ctrl zooms the view by 2^(1/4); the box shows the new zoom.
    const QPoint Centre = W.ScrollImageM->rect().center();
    QWheelEvent Wheel(Centre, W.ScrollImageM->mapToGlobal(Centre), {}, {0, 120}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(W.ScrollImageM, &Wheel);
    EXPECT_NE(W.ScrollImageM->Zoom(), 1);
    // The box holds the zoom rounded to fifteen significant digits, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(W.ComboBoxZoom->currentText().toDouble(), W.ScrollImageM->Zoom(), 1e-12);
    // With the cursor at the start, the line edit shows the leading digits of a number that may be
    // wider than the box.
    EXPECT_EQ(W.ComboBoxZoom->lineEdit()->cursorPosition(), 0);  // the start of "1.18920711500272"

    // Choosing 16 sets the zoom; the view does not write the box back.
    W.ComboBoxZoom->setCurrentIndex(W.ComboBoxZoom->findText("16"));
    EXPECT_EQ(W.ScrollImageM->Zoom(), 16);
    // The view stays at 16, yet the box keeps "16.4". Writing the view's zoom back here would
    // overwrite the text while the user is still typing it.
    TypeInto(W.ComboBoxZoom, "16.4");
    EXPECT_EQ(W.ScrollImageM->Zoom(), 16);
    EXPECT_EQ(W.ComboBoxZoom->currentText(), "16.4");
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, ResultsWindowTogglesAndRefillsWhileShown)
{
    TfMain W(Settings);
    TfResults* R = ShowWithResults(W);
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->isVisible());
    EXPECT_TRUE(W.Results1->isChecked());
    EXPECT_TRUE(R->EditFiA->text().startsWith("4333858.58"));
    EXPECT_TRUE(R->EditCA0->text().startsWith("4.06288"));
    EXPECT_TRUE(R->EditCA0->text().contains("E-10"));

    TypeInto(W.ComboBoxAlpha, "90");
    // Kept to tell two cases apart later: a hidden window that still shows the values for 90
    // degrees, and one that was refilled for 30.
    const QString FiA90 = R->EditFiA->text();
    EXPECT_NE(FiA90, "");
    EXPECT_FALSE(FiA90.startsWith("4333858.58"));

    W.Results1->trigger();
    EXPECT_FALSE(R->isVisible());
    EXPECT_FALSE(W.Results1->isChecked());
    TypeInto(W.ComboBoxAlpha, "30");
    EXPECT_EQ(R->EditFiA->text(), FiA90);  // hidden: not refilled

    W.Results1->trigger();
    EXPECT_TRUE(R->isVisible());
    EXPECT_TRUE(W.Results1->isChecked());
    // No box changed since the window was hidden, so showing it must itself refill the edits with
    // the current values for 30 degrees.
    EXPECT_TRUE(R->EditFiA->text().startsWith("4333858.58"));
}

TEST_F(MainWindow, ViewResultsStaysInStepThroughAMinimise)
{
    TfMain W(Settings);
    TfResults* R = ShowWithResults(W);
    ASSERT_NE(R, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(R));
    // Minimised, the window is still shown and the item still checked.
    R->setWindowState(Qt::WindowMinimized);
    // Qt counts a minimised window as visible, so the menu item has to keep its check mark.
    EXPECT_TRUE(R->isVisible());
    EXPECT_TRUE(W.Results1->isChecked());
    R->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(W.Results1->isChecked());
    // One click has to hide the window. Had the minimise cleared the check mark, this click would
    // set it again and show the window instead.
    W.Results1->trigger();
    EXPECT_FALSE(R->isVisible());
    EXPECT_FALSE(W.Results1->isChecked());
}

TEST_F(MainWindow, ResultsWindowComesBackWhereItWasHidden)
{
    const QPoint Place(30, 50);  // the window, grown with the font, stays on an 800 x 600 screen
    {
        TfMain W(Settings);
        W.show();
        TfResults* R = W.Results();
        ASSERT_NE(R, nullptr);
        R->move(Place);
        W.Results1->trigger();  // hiding stores the place
        EXPECT_FALSE(R->isVisible());
        W.Results1->trigger();
        EXPECT_EQ(R->pos(), Place);
        W.close();
    }
    ExpectResultsShownAt(Place);
}

TEST_F(MainWindow, ResultsWindowShownAtTheEndKeepsItsPlace)
{
    const struct {
        const char* Name;
        bool CloseMain;  // File > Exit, or an end without closing ("-Exit", a signal)
    } Cases[] = {{"main window closed", true}, {"program ended", false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QPoint Place(40 + 10 * C.CloseMain, 60);
        {
            TfMain W(Settings);
            W.show();
            ASSERT_NE(W.Results(), nullptr);
            W.Results()->move(Place);
            if (C.CloseMain)
                W.close();
        }
        ExpectResultsShownAt(Place);
    }
}

TEST_F(MainWindow, ResultsWindowIsAToolWindowOfTheMainWindowPlacedAtItsSide)
{
    TfMain W(Settings);
    TfResults* R = ShowWithResults(W);
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->windowFlags().testFlag(Qt::Tool));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(R));
    ASSERT_NE(R->windowHandle(), nullptr);
    EXPECT_EQ(R->windowHandle()->transientParent(), W.windowHandle());
    // Without a stored place it opens at the main window's top, on the screen even where the
    // screen has no room beside the main window.
    const QRect Screen = W.screen()->availableGeometry();
    EXPECT_TRUE(Screen.contains(R->frameGeometry())) << R->frameGeometry().x() << "," << R->frameGeometry().y();
    EXPECT_GT(R->frameGeometry().left(), W.frameGeometry().left());
}

TEST_F(MainWindow, ResultsStayClosedWhenTheSettingsSaySo)
{
    bool Wanted = false;
    // The last argument true writes Wanted to the store, as if an earlier run had ended with the
    // Results window closed.
    Settings.RWBool("Options", "Results", Wanted, true);
    TfMain W(Settings);
    // With the option off Results() gives null, not a hidden window, and the menu item starts
    // unchecked to match.
    EXPECT_EQ(W.Results(), nullptr);
    EXPECT_FALSE(W.Results1->isChecked());
}

TEST_F(MainWindow, SettingsKeepTextsChoicesAndZoomBetweenRuns)
{
    {
        TfMain W(Settings);
        TypeInto(W.ComboBoxAlpha, "45");
        W.ComboBoxShow->setCurrentIndex(csFire);
        // The window is neither shown nor closed in this block, so the choices must have been
        // stored by the time its destructor has finished.
        W.ScrollImageM->SetZoom(8);
    }
    // The store keeps the angle as the text that was typed, not as a converted number, and the
    // scale as its index.
    EXPECT_EQ(Settings.ReadRaw("Options", "Alpha"), "45");
    EXPECT_EQ(Settings.ReadRaw("Options", "Show"), QString::number(csFire));
    TfMain W(Settings);
    EXPECT_EQ(W.ComboBoxAlpha->currentText(), "45");
    EXPECT_EQ(W.ComboBoxShow->currentIndex(), int(csFire));
    EXPECT_EQ(W.ScrollImageM->Zoom(), 8);
    EXPECT_EQ(W.ComboBoxZoom->currentText(), "8");
    EXPECT_NEAR(double(AlphaDegrees(W)), 45, 1e-12);
}

TEST_F(MainWindow, ARestartInAFitModeShowsTheSamePictureAtOnce)
{
    const auto Pixels = [](const TDBitmap& B) {
        const auto* Bytes = reinterpret_cast<const unsigned char*>(B.GLData());
        return std::vector<unsigned char>(Bytes, Bytes + size_t(B.ByteX()) * B.Height());
    };
    for (TDisplayMode Mode : {dmFitImage, dmFitHeight}) {
        SCOPED_TRACE(int(Mode));
        QString Zoom;
        std::vector<unsigned char> Before;
        {
            TfMain W(Settings);
            W.show();
            W.ScrollImageM->SetDisplayMode(Mode);
            W.ScrollImageM->Invalidate();
            Before = Pixels(Frame(W));
            Zoom = W.ComboBoxZoom->currentText();
            ASSERT_NE(Zoom, "1");
        }
        TfMain W(Settings);
        W.show();
        EXPECT_TRUE(Pixels(Frame(W)) == Before) << "the first frame after the restart differs";
        EXPECT_EQ(W.ComboBoxZoom->currentText(), Zoom);
    }
}

TEST_F(MainWindow, StoredTextThatNoLongerConvertsStillOpensTheWindow)
{
    // The bad text is in the store before the window is built. The constructor must not let the
    // conversion error out, but mark the box and give the notice just as if the text had been
    // typed.
    QString Bad = "sqrt(";
    Settings.RWString("Options", "Tau", Bad, true);
    TfMain W(Settings);
    EXPECT_EQ(W.ComboBoxTau->currentText(), "sqrt(");
    EXPECT_TRUE(Marked(W.ComboBoxTau));
    EXPECT_TRUE(W.LabelNotice->text().startsWith("Tau: ")) << qPrintable(W.LabelNotice->text());
    EXPECT_TRUE(Shown.isEmpty());
    // The picture can still be painted.
    W.resize(300, 300);
    // The model must hold usable values even though one box could not be read at the start.
    Frame(W);
}

TEST_F(MainWindow, PictureTilesShowTheModelThroughTheColourScale)
{
    TfMain W(Settings);
    W.resize(906, 648);
    W.show();
    TypeInto(W.ComboBoxZoom, "4");
    W.ComboBoxShow->setCurrentIndex(csSpectrum);
    // The overlay is the same in every mode: where the standard view is black, the Fi view
    // shows the bare tile colour.
    W.ComboBoxView->setCurrentIndex(vmStandard);
    TDBitmap Standard;
    // A real copy is needed: the next Frame call paints the Fi view into the same buffer, and the
    // two pictures would otherwise be one.
    Standard.FromBitmap(&Frame(W));
    W.ComboBoxView->setCurrentIndex(vmFi);
    const TDBitmap& Fi = Frame(W);

    TFieldFrame F;
    // The scale and offsets come from the view after its last paint, so that ScreenToWorld maps a
    // pixel to the world point it was painted for.
    F.Scale = W.ScrollImageM->Zoom();
    F.OfsX = W.ScrollImageM->OfsX();
    F.OfsY = W.ScrollImageM->OfsY();
    int Checked = 0;
    for (int J = 0; J * 16 < W.ScrollImageM->NowMaxHeight(); J += 3)
        for (int I = 0; I * 16 < W.ScrollImageM->NowMaxWidth(); I += 3) {
            // A tile is 16 by 16 pixels, has one colour, and takes its value at its centre. For I
            // = 3 it covers the columns 48 to 63; the colour is read at 53 and the field is
            // computed at 56. Steps of 3 sample every third tile in both directions.
            const int X = 16 * I + 5, Y = 16 * J + 5;
            // A pixel that is not black in the standard view belongs to the overlay, which would
            // hide the tile colour in the Fi view too.
            if (PixelColor(Standard, X, Y) != RGB(0, 0, 0))
                continue;
            const TPoint P = ScreenToWorld(W.Model(), F, 16 * I + 8, 16 * J + 8);
            EXPECT_EQ(PixelColor(Fi, X, Y), FieldColor(FieldValue(W.Model(), vmFi, P), csSpectrum)) << I << "," << J;
            ++Checked;
        }
    // Guards against a loop that skipped nearly all its tiles and so proved nothing.
    EXPECT_GT(Checked, 100);
}

TEST_F(MainWindow, SceneNoticesAppearWithoutInterrupting)
{
    TfMain W(Settings);
    TfResults* R = ShowWithResults(W);
    ASSERT_NE(R, nullptr);
    // The Results window has a notice label of its own, found here by object name, which must
    // repeat the main window's text in each case.
    const QLabel* ResultsNotice = R->findChild<QLabel*>("LabelNotice");
    ASSERT_NE(ResultsNotice, nullptr);
    EXPECT_TRUE(W.LabelNotice->text().isEmpty());

    // Wire A at (15.628, 3.19) stands at about 11.5 degrees, so a wedge of 12 still contains it
    // while one of 1 does not. The closing case returns to 30 and must clear the notice that the
    // others left.
    const struct { const char* Box; const char* Text; const char* Notice; } Cases[] = {
        {"ComboBoxAlpha", "1", "Wires A and B lie outside the wedge"},
        {"ComboBoxAlpha", "1.234", "Image charges stop at 4096"},
        {"ComboBoxAlpha", "12", "Wire B lies outside the wedge"},
        {"ComboBoxAlpha", "30", ""},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TypeInto(W.findChild<QComboBox*>(Case.Box), Case.Text);
        EXPECT_EQ(W.LabelNotice->text().contains(Case.Notice), true) << qPrintable(W.LabelNotice->text());
        // A search for an empty text succeeds in any string, so the check above says nothing for
        // the last case. This one demands that the label really is empty there.
        EXPECT_EQ(W.LabelNotice->text().isEmpty(), *Case.Notice == 0);
        EXPECT_EQ(ResultsNotice->text(), W.LabelNotice->text());
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, WedgesTheImagesDoNotSolveAreNamedWithASwitchToTheExactSolution)
{
    TfMain W(Settings);
    TfResults* R = ShowWithResults(W);
    ASSERT_NE(R, nullptr);
    const QLabel* ResultsNotice = R->findChild<QLabel*>("LabelNotice");
    const QWidget* MainSwitch = W.LabelNotice->findChild<QWidget*>("ButtonExact");
    const QWidget* ResultsSwitch = ResultsNotice->findChild<QWidget*>("ButtonExact");
    ASSERT_TRUE(MainSwitch && ResultsSwitch);
    const struct { const char* Alpha; bool Notice; } Cases[] = {
        {"72", true}, {"100", true}, {"12.7", true}, {"12.73", true},
        {"30", false}, {"45", false}, {"60", false}, {"90", false}, {"180", false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Alpha);
        TypeInto(W.ComboBoxAlpha, Case.Alpha);
        EXPECT_EQ(W.LabelNotice->text().contains("do not solve this wedge exactly"), Case.Notice)
            << qPrintable(W.LabelNotice->text());
        EXPECT_EQ(ResultsNotice->text(), W.LabelNotice->text());
        EXPECT_EQ(!MainSwitch->isHidden(), Case.Notice);
        EXPECT_EQ(!ResultsSwitch->isHidden(), Case.Notice);
    }
    TypeInto(W.ComboBoxAlpha, "100");
    EXPECT_TRUE(W.LabelNotice->text().contains("the sides keep up to")) << qPrintable(W.LabelNotice->text());
    QTest::mouseClick(const_cast<QWidget*>(ResultsSwitch), Qt::LeftButton);
    EXPECT_TRUE(W.Exact1->isChecked());
    EXPECT_TRUE(W.Model().Exact);
    EXPECT_FALSE(W.LabelNotice->text().contains("do not solve")) << qPrintable(W.LabelNotice->text());
    EXPECT_TRUE(MainSwitch->isHidden());
    EXPECT_TRUE(ResultsSwitch->isHidden());
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, CoincidingWiresLeaveTheCapacitanceEmptyAndSayWhy)
{
    TfMain W(Settings);
    TfResults* R = ShowWithResults(W);
    ASSERT_NE(R, nullptr);
    // Both texts are copied from wire A, so the wires end up at exactly the same point and the
    // distance between them is zero.
    TypeInto(W.ComboBoxXB, W.ComboBoxXA->currentText());
    TypeInto(W.ComboBoxYB, W.ComboBoxYA->currentText());
    EXPECT_TRUE(W.LabelNotice->text().contains("coincide")) << qPrintable(W.LabelNotice->text());
    EXPECT_EQ(R->EditCAB->text(), "");
    // The potential at A does not depend on that distance alone, so its edit still has a value
    // while the capacitance has none.
    EXPECT_FALSE(R->EditFiA->text().isEmpty());
    TypeInto(W.ComboBoxYB, "3.195");  // 5 mm apart, within two radii of 7.44 mm
    EXPECT_TRUE(W.LabelNotice->text().contains("touch")) << qPrintable(W.LabelNotice->text());
    // Touching wires get the notice but also a number; the edit stays empty just for wires that
    // coincide.
    EXPECT_FALSE(R->EditCAB->text().isEmpty());
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(MainWindow, SurfaceChargeUnderTheNegativeWireIsPositive)
{
    TfMain W(Settings);
    TfResults* R = ShowWithResults(W);
    ASSERT_NE(R, nullptr);
    // A conducting surface takes the sign opposite to that of the charge above it, so the value
    // under B is positive. It is compared to its last digit, the two below by their leading
    // digits.
    EXPECT_EQ(R->EditSigX2->text(), "1.64098442392939E-5");
    // Under A and at the midpoint the induced charge is negative.
    EXPECT_TRUE(R->EditSigX1->text().startsWith("-0.000149995870")) << qPrintable(R->EditSigX1->text());
    EXPECT_TRUE(R->EditSigX12->text().startsWith("-2.10981798")) << qPrintable(R->EditSigX12->text());
}


TEST_F(MainWindow, EditsThatArriveTogetherMakeOneFrameOfTheNewestValues)
{
    TfMain W(Settings);
    W.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
    // Events left over from showing the window are handled now, so that a frame they cause is not
    // counted below.
    QApplication::processEvents();
    int Fills = 0;
    const auto Fill = W.ScrollImageM->OnFill;
    // The wrapper counts a fill and then calls the original handler, so the view goes on painting
    // the real picture.
    W.ScrollImageM->OnFill = [&](QObject* Sender) {
        ++Fills;
        Fill(Sender);
    };
    // Keys typed while a frame is being made wait in the queue and arrive together.
    for (const char* Text : {"4", "45", "1", "10"})
        QMetaObject::invokeMethod(W.ComboBoxAlpha, [&W, Text] { W.ComboBoxAlpha->setEditText(Text); },
                                  Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Fills > 0; }, 5000));
    // A second fill, if the edits caused one, gets time to arrive before the count is checked.
    QTest::qWait(20);
    EXPECT_EQ(Fills, 1);
    EXPECT_NEAR(double(AlphaDegrees(W)), 10, 1e-9);
    // 360 / 10 = 36, from the last of the four texts; "4", "45" and "1" were replaced before a
    // frame was made.
    EXPECT_EQ(W.Model().FirstB, 36);
}

TEST_F(MainWindow, ExactModeReplacesTheImageChargesAndIsKept)
{
    {
        TfMain W(Settings);
        TfResults* R = ShowWithResults(W);
        ASSERT_NE(R, nullptr);
        // This angle does not divide 360 evenly, so the image charges run to their limit and the
        // notice appears, which gives the exact mode something to remove.
        TypeInto(W.ComboBoxAlpha, "1.234");
        EXPECT_TRUE(W.LabelNotice->text().contains("Image charges stop")) << qPrintable(W.LabelNotice->text());
        EXPECT_FALSE(W.Exact1->isChecked());
        W.Exact1->trigger();
        EXPECT_TRUE(W.Model().Exact);
        // In exact mode the count falls to the two wires themselves; the images are gone.
        EXPECT_EQ(W.Model().ChargeCount(), 2);
        EXPECT_FALSE(W.LabelNotice->text().contains("Image charges")) << qPrintable(W.LabelNotice->text());
        TypeInto(W.ComboBoxAlpha, "100");
        // The expected texts are computed afresh from a copy of the window's model and put through
        // the same display format, so the edits must match them character for character.
        TFieldModel Expected = W.Model();
        ASSERT_TRUE(Expected.Exact);
        EXPECT_EQ(R->EditFiA->text(), FloatToStr(Expected.ComputeResults().FiA, ofDisplay));
        EXPECT_EQ(R->EditFB->text(), FloatToStr(Expected.ComputeResults().FB.Abs, ofDisplay));
        // A faulty box keeps the last valid values, which take the new mode all the same.
        TypeInto(W.ComboBoxXA, "1001");
        // XA still reads 1001 at this point, so the change of mode works on the stored values and
        // must not wait until all the boxes can be read.
        W.Exact1->trigger();
        EXPECT_FALSE(W.Model().Exact);
        EXPECT_GT(W.Model().ChargeCount(), 2);
        // Switched on once more, so that the mode the window leaves in the settings differs from
        // the one it first started with.
        W.Exact1->trigger();
        W.close();
    }
    TfMain W(Settings);
    EXPECT_TRUE(W.Exact1->isChecked());
    EXPECT_TRUE(W.Model().Exact);
    EXPECT_TRUE(Shown.isEmpty());
}

namespace {

// Pixels of the field lines' yellow in the picture.
// Pixels of the field lines' yellow over the black standard view, anti-aliased to any strength.
// Sixteen smooth lines of a whole model at the window's zoom cover some hundred of them.
int YellowPixels(TfMain& W)
{
    W.ScrollImageM->repaint();
    const TDBitmap& B = W.ScrollImageM->Bitmap();
    int Count = 0;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) {
            const TColor C = PixelColor(B, X, Y);
            Count += (C & 0xFF) > 0 && (C & 0xFF) == ((C >> 8) & 0xFF) && (C >> 16) == 0;
        }
    return Count;
}

} // namespace

TEST_F(MainWindow, LinesFollowTheModelAndAreKept)
{
    {
        TfMain W(Settings);
        W.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
        W.ComboBoxView->setCurrentIndex(vmStandard);
        EXPECT_EQ(YellowPixels(W), 0);
        W.FieldLines1->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return YellowPixels(W) > 40; }, 20000));
        // A new model hides the lines of the old one until its own are ready.
        TypeInto(W.ComboBoxAlpha, "100");
        W.Exact1->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return YellowPixels(W) > 40; }, 20000));
        W.FieldLines1->trigger();
        EXPECT_EQ(YellowPixels(W), 0);
        W.EquipotentialLines1->trigger();
        W.close();
    }
    TfMain W(Settings);
    EXPECT_TRUE(W.EquipotentialLines1->isChecked());
    EXPECT_FALSE(W.FieldLines1->isChecked());
    EXPECT_TRUE(Shown.isEmpty());
}

// The user's colour range: the boxes appear with the choice, each keystroke repaints the picture
// through the typed range, and a faulty limit is marked while the picture keeps the last range
// that had no problem.
TEST_F(MainWindow, TypedColourRangeRepaintsAndMarksFaultyLimits)
{
    TfMain W(Settings);
    W.show();
    const TColorScale Scale = W.CurrentFrame().ColorScale;
    W.ViewChoices().ColorRangeUser1->trigger();
    TRangeBoxes* Boxes = W.RangeBoxes();
    ASSERT_NE(Boxes, nullptr);
    EXPECT_TRUE(Boxes->isVisible());
    const auto Type = [&](TDEdit* Box, const QString& Text) {
        Box->selectAll();
        QTest::keyClick(Box, Qt::Key_Delete);
        QTest::keyClicks(Box, Text);
    };
    const struct {
        const char *Minimum, *Maximum;
        bool Decades, MinimumMarked, MaximumMarked;
        long double ShownMinimum, ShownMaximum;
    } Cases[] = {
        {"0", "2e4", false, false, false, 0, 2e4L},
        {"5e4", "2e4", false, true, true, 0, 2e4L},
        {"abc", "3e4", false, true, false, 0, 2e4L},
        {"-1e4", "", false, false, true, 0, 2e4L},
        {"-1e4", "1e4*3", false, false, false, -1e4L, 3e4L},
        {"0", "1e5", true, true, false, 0, 0},
        {"10", "1e5", true, false, false, 10, 1e5L},
        {"1", "1/0", true, false, true, 10, 1e5L},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Minimum << " ... " << C.Maximum << (C.Decades ? " in decades" : ""));
        if (C.Decades != W.ViewChoices().ColorRangeLogarithmic1->isChecked())
            W.ViewChoices().ColorRangeLogarithmic1->trigger();
        Type(Boxes->EditMin, QString::fromLatin1(C.Minimum));
        Type(Boxes->EditMax, QString::fromLatin1(C.Maximum));
        EXPECT_EQ(!Boxes->Problem(false).isEmpty(), C.MinimumMarked) << qPrintable(Boxes->Problem(false));
        EXPECT_EQ(!Boxes->Problem(true).isEmpty(), C.MaximumMarked) << qPrintable(Boxes->Problem(true));
        const TFieldFrame F = W.CurrentFrame();
        // Decades without any valid limits yet keep the fixed range.
        const TColorMapping Expected = C.ShownMaximum == 0
                                           ? FixedColorMapping()
                                           : RangeColorMapping(C.ShownMinimum, C.ShownMaximum, Scale, C.Decades);
        EXPECT_EQ(F.Mapping, Expected);
        // The picture shows the range: a tile's colour follows the model through it.
        const TDBitmap& B = Frame(W);
        const TPoint P = ScreenToWorld(W.Model(), F, 16 * 7 + 8, 16 * 5 + 8);
        EXPECT_EQ(PixelColor(B, 16 * 7 + 3, 16 * 5 + 3), FieldColor(FieldValue(W.Model(), vmE, P, F.Mapping), Scale));
    }
    // With the potential the decades rest: the item is disabled and the fixed range is shown.
    W.ComboBoxView->setCurrentIndex(vmFi);
    EXPECT_FALSE(W.ViewChoices().ColorRangeLogarithmic1->isEnabled());
    EXPECT_TRUE(W.ViewChoices().ColorRangeLogarithmic1->isChecked());
    EXPECT_EQ(W.CurrentFrame().Mapping, FixedColorMapping());
    // Fixed hides the boxes.
    W.ViewChoices().ColorRangeFixed1->trigger();
    EXPECT_FALSE(Boxes->isVisible());
    EXPECT_TRUE(Shown.isEmpty());
}
