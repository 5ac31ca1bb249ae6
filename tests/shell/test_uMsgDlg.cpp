// The message window: size rule, countdown on an injected clock, answers, Shift functions and
// browsing the history, with real widgets on the offscreen platform.
#include "uMsgDlg.h"
#include "uMsgDlg_Layout.h"
#include "uSounds.h"
#include "uTranslateHook.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fills in the measurements that stay the same across the layout tests, so that each test varies
// just the text, the captions and the work area.
TMsgDlgMetrics Metrics(int WidestLine, int Lines, int LineHeight, std::vector<int> Captions,
                       QRect WorkArea)
{
    TMsgDlgMetrics M;
    M.CreatedRight = 427;
    M.MemoLeft = 48;
    M.MemoTop = 100;
    M.WidestLine = WidestLine;
    M.Lines = Lines;
    M.LineHeight = LineHeight;
    M.CaptionWidths = std::move(Captions);
    M.WorkArea = WorkArea;
    M.Border = 4;
    M.Frame = 30;
    return M;
}

} // namespace

TEST(MsgDlgSound, EachLevelHasTheDesktopSoundOfItsKind)
{
    const struct {
        TMessageLevel Level;
        const char* Sound;
    } Cases[] = {
        {mlConfirmation, "SystemQuestion"}, {mlDebug, "SystemExclamation"},
        {mlInformation, "SystemExclamation"}, {mlWarning, "SystemExclamation"},
        {mlError, "SystemHand"}, {mlFatalError, "SystemHand"},
    };
    // The level goes through its sound index to the sound name, so this checks both steps
    // together.
    for (const auto& C : Cases)
        EXPECT_EQ(WinSoundName(LevelSoundIndex(C.Level)), C.Sound) << MessageLevelToStr(C.Level).toStdString();
    // A message without a level has no sound, marked by -1 rather than an index.
    EXPECT_EQ(LevelSoundIndex(mlNone), -1);
}

TEST(MsgDlgLayout, SizeFollowsFieldsTextAndButtons)
{
    TMsgDlgMetrics M = Metrics(200, 1, 14, {20, 75}, QRect(0, 0, 1280, 1000));

    TMsgDlgLayout L = LayoutMsgDlg(M);
    // 427 plus a margin of 8. The text would need 200 + 48 + 12 = 260 and the button row 81 + 8 +
    // 85 + 16 = 190, so both fit inside.
    EXPECT_EQ(L.Width, 435);  // the "Created:" field decides
    // One line of text still gets room for three, 48 pixels in all. Five lines further down get
    // room for six.
    EXPECT_EQ(L.MemoHeight, 3 * 14 + 6);
    EXPECT_FALSE(L.ScrollBar);
    ASSERT_EQ(L.Buttons.size(), 2u);
    // Buttons are placed from the right edge inwards. This one is its caption of 75 plus 10 wide,
    // and its top is 8 below the memo: 100 + 48 + 8 = 156.
    EXPECT_EQ(L.Buttons[1], QRect(435 - 8 - 85, 100 + 48 + 8, 85, 23));
    // The caption of 20 plus 10 would give 30, but a button is not made narrower than 81. Its left
    // edge comes to 253.
    EXPECT_EQ(L.Buttons[0], QRect(435 - 8 - 85 - 8 - 81, 156, 81, 23));
    EXPECT_EQ(L.Height, 156 + 23 + 8);

    M.WidestLine = 600;  // the text decides
    M.Lines = 5;
    L = LayoutMsgDlg(M);
    // 660, now wider than the 435 needed by the field.
    EXPECT_EQ(L.Width, 600 + 48 + 12);
    EXPECT_EQ(L.MemoHeight, 6 * 14 + 6);

    M.WidestLine = 10;  // the button row decides
    M.CaptionWidths.assign(8, 100);
    // Eight buttons of 100 + 10, seven gaps of 8 and a margin of 8 on both sides: 880 + 56 + 16 =
    // 952.
    EXPECT_EQ(LayoutMsgDlg(M).Width, 8 * 110 + 7 * 8 + 16);
}

TEST(MsgDlgLayout, LongTextScrollsAndTheWindowStaysInTheWorkArea)
{
    TMsgDlgMetrics M = Metrics(5000, 1000, 10, {20}, QRect(0, 0, 800, 600));
    const TMsgDlgLayout L = LayoutMsgDlg(M);
    EXPECT_TRUE(L.ScrollBar);
    // The integer division rounds down to whole lines: 412 / 10 * 10 + 6 = 416, so no line is cut
    // off at the bottom.
    EXPECT_EQ(L.MemoHeight, (600 - 60 - 128) / 10 * 10 + 6);
    EXPECT_EQ(L.Width, 800 - 8);
    // QRect::right() is left + width - 1, hence the + 1. The button row follows the limited window
    // width of 792, not the width the text asked for.
    EXPECT_EQ(L.Buttons[0].right() + 1, 800 - 8 - 8);

    M.WidestLine = 100;  // scrolling text widens a window that fits by 20 pixels
    EXPECT_EQ(LayoutMsgDlg(M).Width, 435 + 20);
}

namespace {

class MsgDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        MsgHistory().Clear();
        SetAnswerMode(iaNone);
    }
    void TearDown() override
    {
        MsgHistory().Clear();
        SetAnswerMode(iaNone);
        // Tests install lambdas and a widget that live on their own stack, so these global hooks
        // must not stay set after the test.
        SetMsgDlgTerminate(nullptr);
        SetMainForm(nullptr);
    }
    // Puts an entry straight into the history, without the message functions, so nothing is shown
    // or logged. The returned pointer shares the entry with the history, which lets a test see
    // what the dialog writes into it.
    TIgnorePtr Add(const QString& Text, QStringList Buttons, QStringList Params = {},
                   std::uint16_t TimeLeft = 15)
    {
        auto E = std::make_shared<TIgnore>();
        E->MsgType = mlConfirmation;
        E->Text = Text;
        E->Param = std::move(Params);
        E->Buttons = std::move(Buttons);
        E->DateTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
        E->TimeLeft = TimeLeft;
        MsgHistory().Add(E);
        return E;
    }
    // The dialog on the fake clock, showing Index.
    std::unique_ptr<TfMsgDlg> Open(int Index)
    {
        // The clock reads Now in milliseconds, so a test moves time by adding to Now and then
        // calling Tick. Both lambdas capture the fixture, so the dialog must not outlive it.
        auto D = std::make_unique<TfMsgDlg>([this] { return Now; });
        D->OnClosed = [this] { ++Closed; };
        D->ShowItem(Index);
        // Shown without a modal loop, so the test goes on and can drive the controls.
        D->show();
        return D;
    }
    int64_t Now = 1000;
    int Closed = 0;
};

} // namespace

TEST_F(MsgDlg, ShowsTheEntryWithEveryControl)
{
    Add("first", {"OK"});
    Add("Open %1 now?", {"&Yes", "&No"}, {"<b>a&amp;b</b>.txt"});
    auto D = Open(1);
    EXPECT_EQ(D->windowTitle(), "Confirmation");
    // The field counts from 1, so item 1 shows as "2".
    EXPECT_EQ(D->EditIndex->text(), "2");
    EXPECT_EQ(D->LabelCount->text(), "2");
    EXPECT_FALSE(D->LabelDateTime->text().isEmpty());
    EXPECT_FALSE(D->ImageIcon->pixmap().isNull());
    // Markup in a parameter shows as written.
    EXPECT_EQ(D->Memo->toPlainText(), "Open <b>a&amp;b</b>.txt now?");
    ASSERT_EQ(D->Buttons().size(), 2u);
    EXPECT_EQ(D->Buttons()[0]->objectName(), "Button0");
    EXPECT_EQ(D->Buttons()[1]->text(), "&No");
    EXPECT_TRUE(D->Buttons()[0]->isDefault());
    for (QPushButton* B : D->Buttons())
        EXPECT_TRUE(B->isEnabled());
    // A right margin of 8, less one more because QRect::right() names the last pixel inside.
    EXPECT_EQ(D->Buttons()[1]->geometry().right(), D->width() - 9);
    EXPECT_GE(D->width(), 427 + 8);
}

// The message is translated before its parameters go in, so a file name stays as it is; a
// system error text is not the program's own and stays as the system gave it.
TEST_F(MsgDlg, ShowsTextCaptionAndButtonsInTheUsersLanguage)
{
    const QHash<QString, QString> German = {{"Open %1 now?", "%1 jetzt öffnen?"}, {"Confirmation", "Bestätigung"},
                                            {"&Yes", "Ja"}, {"Use Answer for All", "Antwort für alle"},
                                            {"Never Show", "Nie mehr zeigen"}};
    // Lines without a translation come back unchanged. The lambda holds a reference to the local
    // German table.
    SetTranslateHandler([&German](const QString& Line) { return German.value(Line, Line); });
    SetTranslateWindowHandler([](QObject* Window) {
        for (QPushButton* B : Window->findChildren<QPushButton*>())
            B->setText(TranslateText(B->text()));
    });
    // The parameter repeats a word of the message. Had it been filled in first, "Open now? now?"
    // would not be found in the table.
    Add("Open %1 now?", {"&Yes"}, {"now?"});
    Add("Error Code 2 - Open %1 now?", {"&Yes"}, {"a"});
    auto D = Open(0);
    EXPECT_EQ(D->Memo->toPlainText(), "now? jetzt öffnen?");
    EXPECT_EQ(D->windowTitle(), "Bestätigung");
    EXPECT_EQ(D->Buttons()[0]->text(), "Ja");
    EXPECT_EQ(D->ButtonAll->text(), "Antwort für alle");
    D->SetShiftDown(true);
    // The Shift captions are set while the window is open, so they have to be translated at that
    // moment too.
    EXPECT_EQ(D->ButtonAll->text(), "Nie mehr zeigen");
    D->ShowItem(1);
    EXPECT_EQ(D->Memo->toPlainText(), "Error Code 2 - Open a now?");
    // Must be cleared before German goes out of scope, and the fixture's TearDown does not do it.
    SetTranslateHandler({});
    SetTranslateWindowHandler({});
}

TEST_F(MsgDlg, CountdownClosesAfterItsTimeWithoutActivity)
{
    const TIgnorePtr E = Add("Wait", {"OK"});
    auto D = Open(0);
    Now += 5000;
    D->Tick();
    // 15 seconds allowed, 5 gone.
    EXPECT_EQ(D->LabelTimeLeft->text(), "10 s");
    // Sent to the memo's viewport, a child widget, so the dialog has to notice activity in its
    // children too.
    QTest::mouseMove(D->Memo->viewport(), QPoint(5, 5));  // activity restarts the countdown
    // 19 seconds since opening but 14 since the mouse moved. Without the restart the window would
    // be closed by now.
    Now += 14000;
    D->Tick();
    EXPECT_TRUE(D->isVisible());
    EXPECT_EQ(D->LabelTimeLeft->text(), "1 s");
    // 14000 + 1001 is just past the 15000 allowed.
    Now += 1001;
    D->Tick();
    EXPECT_FALSE(D->isVisible());
    EXPECT_EQ(Closed, 1);
    // Running out of time is not an answer, so the entry remains unanswered and can come up again.
    EXPECT_EQ(E->Res, -1);
}

TEST_F(MsgDlg, BackgroundClickKeepsTheMessageAndCountdownClickStopsTheTimer)
{
    const TIgnorePtr E = Add("Stay", {"OK"});
    auto D = Open(0);
    EXPECT_TRUE(D->CountdownRunning());
    // Stops the countdown for good by setting the entry's TimeLeft to 0, so the 100 seconds added
    // below change nothing.
    QTest::mouseClick(D->LabelTimeToClose, Qt::LeftButton);
    EXPECT_FALSE(D->CountdownRunning());
    QTest::mouseClick(D.get(), Qt::LeftButton, {}, QPoint(300, 70));
    EXPECT_EQ(E->TimeLeft, 0);
    Now += 100000;
    D->Tick();
    EXPECT_TRUE(D->isVisible());
    EXPECT_TRUE(D->LabelTimeLeft->text().isEmpty());
}

TEST_F(MsgDlg, AnswerRecordsTheButtonAndShowsTheOldestUnansweredNext)
{
    // Its Res is still -1, as the countdown would leave it, so it is the next to be shown once the
    // newer question is answered.
    const TIgnorePtr Old = Add("old, closed by itself", {"OK"});
    const TIgnorePtr Asked = Add("Save?", {"&Yes", "&No"});
    auto D = Open(1);
    QTest::mouseClick(D->Buttons()[1], Qt::LeftButton);
    EXPECT_EQ(Asked->Res, 1);
    EXPECT_EQ(Asked->Ignore, iaNone);
    EXPECT_EQ(Asked->TimeLeft, 0);
    // An answer closes the window only when no unanswered entry is left. Here item 0 still waits,
    // so the same window moves on to it.
    EXPECT_EQ(D->ActItem, 0);
    EXPECT_TRUE(D->isVisible());
    QTest::mouseClick(D->Buttons()[0], Qt::LeftButton);
    EXPECT_EQ(Old->Res, 0);
    EXPECT_FALSE(D->isVisible());

    D->ShowItem(1);  // an answered entry shows its answer pressed and cannot be answered again
    EXPECT_TRUE(D->Buttons()[1]->isChecked());
    EXPECT_FALSE(D->Buttons()[0]->isEnabled());
    EXPECT_FALSE(D->ButtonAll->isEnabled());
}

TEST_F(MsgDlg, UseAnswerForAllAndItsShiftFormNeverShow)
{
    struct TCase {
        bool Shift;
        TIgnoreAll Expected;
        const char* AllCaption;
        const char* ExitCaption;
    } Cases[] = {{false, iaSame, "Use Answer for All", "Close Program"},
                 {true, iaAll, "Never Show", "Terminate"}};
    // Each pass clicks the "all" button first and then answers. The entry and the global mode are
    // checked after the answer, with Shift deciding between iaSame and iaAll.
    for (const TCase& C : Cases) {
        // Clears the entry and answer mode of the pass before, otherwise Open(0) would show the
        // old, already answered question.
        SetUp();
        const TIgnorePtr E = Add("Delete?", {"&Yes", "&No"});
        auto D = Open(0);
        D->ButtonAll->click();
        // Shift goes down after the "all" button was clicked, so its new meaning also applies to a
        // choice already made.
        if (C.Shift)
            QTest::keyPress(D->Buttons()[0], Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_EQ(D->ButtonAll->text(), C.AllCaption);
        EXPECT_EQ(D->ButtonExit->text(), C.ExitCaption);
        D->Buttons()[0]->click();
        EXPECT_EQ(E->Ignore, C.Expected);
        EXPECT_EQ(AnswerMode(), C.Expected);
    }
}

TEST_F(MsgDlg, ShiftReleaseRestoresTheCaptions)
{
    Add("x", {"OK"});
    auto D = Open(0);
    QTest::keyPress(D->Buttons()[0], Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(D->Buttons()[0], Qt::Key_Shift);
    EXPECT_EQ(D->ButtonAll->text(), "Use Answer for All");
    EXPECT_FALSE(D->ShiftDown);
}

TEST_F(MsgDlg, ArrowsAndIndexBrowseTheHistory)
{
    for (int I = 1; I <= 5; ++I)
        Add(QString::number(I), {"OK"});
    auto D = Open(4);
    // Item 4 is the newest, so going right stays there instead of wrapping round.
    D->ButtonRight->click();
    EXPECT_EQ(D->ActItem, 4);
    D->ButtonLeft->click();
    EXPECT_EQ(D->ActItem, 3);
    EXPECT_EQ(D->Memo->toPlainText(), "4");
    struct TCase {
        const char* Typed;
        int Expected;
    } Cases[] = {{"2", 1}, {"99", 4}, {"0", 0}, {"abc", 0}, {"1+2", 2}};
    // With five entries "99" is held to the last and "0" to the first. "1+2" is calculated as 3,
    // which is item 2.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Typed);
        D->EditIndex->setText(QString::fromLatin1(C.Typed));
        QTest::keyClick(D->EditIndex, Qt::Key_Return);
        EXPECT_EQ(D->ActItem, C.Expected);
        // The field is rewritten with the number really shown, so after "99" it reads "5".
        EXPECT_EQ(D->EditIndex->text(), QString::number(C.Expected + 1));
    }
}

TEST_F(MsgDlg, CloseProgramClosesTheMainWindowAndTerminateEndsAtOnce)
{
    int Terminated = -1;
    // Stands in for ending the process, which would take the test run with it. -1 means it was not
    // called.
    SetMsgDlgTerminate([&](int Code) { Terminated = Code; });
    Add("x", {"OK"});
    QWidget Main;
    Main.show();
    SetMainForm(&Main);
    auto D = Open(0);
    D->ButtonExit->click();
    EXPECT_FALSE(Main.isVisible());
    EXPECT_FALSE(D->isVisible());
    // Without Shift the main window is asked to close, and the process is not ended directly.
    EXPECT_EQ(Terminated, -1);

    D = Open(0);
    D->SetShiftDown(true);
    D->ButtonExit->click();
    EXPECT_EQ(Terminated, 1);

    Terminated = -1;
    // With no main window to close, the button ends the program even without Shift.
    SetMainForm(nullptr);
    D->SetShiftDown(false);
    D->ButtonExit->click();
    EXPECT_EQ(Terminated, 1);
}

TEST_F(MsgDlg, QueuedMessageRaisesTheCountOfTheVisibleWindow)
{
    InstallMessageDialog();
    int Answer = -2;
    int QueuedAnswer = -2;
    // Queued before the first question because that call blocks. The lambda then runs inside the
    // window's own event loop.
    QTimer::singleShot(0, [&] {
        // The window is already visible, so this returns mbCancel at once and just adds an entry.
        QueuedAnswer = Confirmation("Second?", MsgButtons({mbYes, mbNo}));
        // The message functions own the window, so it has to be found among the application's
        // top-level widgets.
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* D = dynamic_cast<TfMsgDlg*>(W); D && D->isVisible()) {
                EXPECT_EQ(D->LabelCount->text(), "2");
                D->Buttons()[0]->click();  // answers the first question
                EXPECT_EQ(D->Memo->toPlainText(), "Second?");
                // Nothing is left unanswered after this click, so the window closes and the first
                // Confirmation returns. The No comes too late for the second caller, who already
                // has mbCancel.
                D->Buttons()[1]->click();
            }
    });
    Answer = Confirmation("First?", MsgButtons({mbYes, mbNo}));
    SetMsgWindow(nullptr);
    SetReportHandler(nullptr);
    SetRetryHandler(nullptr);
    SetConfirmationHandler(nullptr);
    EXPECT_EQ(Answer, mbYes);
    EXPECT_EQ(QueuedAnswer, mbCancel);
}
