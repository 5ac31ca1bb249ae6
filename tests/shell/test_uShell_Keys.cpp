// The shell's windows without a mouse: Tab reaches every control and comes back, Alt and a
// letter act on their control, Enter and Escape answer the window.
#include "../KeyboardChecks.h"
#include "uAbout.h"
#include "uDButton.h"
#include "uMsg.h"
#include "uMsgDlg.h"
#include "uOptions.h"
#include "ufOptions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace KeyboardChecks;

class ShellKeys : public testing::Test {
protected:
    void SetUp() override { MsgHistory().Clear(); }
    // The history and the answer mode are global, so both are put back for the next test.
    void TearDown() override
    {
        MsgHistory().Clear();
        SetAnswerMode(iaNone);
    }
    // The message window on a question with three answers, the first one focused.
    std::unique_ptr<TfMsgDlg> Question()
    {
        auto E = std::make_shared<TIgnore>();
        E->MsgType = mlConfirmation;
        E->Text = QStringLiteral("Save the scene?");
        // The position is the answer's index in Res: Yes is 0, No is 1, Cancel is 2.
        E->Buttons = {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")};
        E->DateTime = QDateTime::currentDateTime();
        E->TimeLeft = 15;
        // The history must be empty before this, since ShowItem(0) below shows its first entry.
        MsgHistory().Add(E);
        // Shared with the history, so a test can read the answer in Res after the window has dealt
        // with it.
        Entry = E;
        auto D = std::make_unique<TfMsgDlg>();
        D->ShowItem(0);
        Activate(*D);
        return D;
    }
    std::unique_ptr<TfOptions> Options()
    {
        auto D = std::make_unique<TfOptions>("Global Options", GlobalOptions(), std::vector<TOptionTemplate>{},
                                             TOptionChanged{}, GlobalParams());
        Activate(*D);
        // Key presses go to the focused control, so one must have the focus before a test sends
        // any.
        FocusSomewhere(*D);
        return D;
    }

    TIgnorePtr Entry;
};

TEST_F(ShellKeys, TabVisitsEveryControlBothWays)
{
    const std::unique_ptr<TfMsgDlg> Message = Question();
    ASSERT_TRUE(HasFocus(Message->Buttons().front())) << "the first answer has the focus";
    ExpectTabReachesEveryControl(*Message);
    // Each window is hidden before the next opens, so that two of them do not compete for the
    // focus.
    Message->hide();
    const std::unique_ptr<TfOptions> Dialog = Options();
    ExpectTabReachesEveryControl(*Dialog);
    Dialog->hide();
    TfAbout About;
    Activate(About);
    FocusSomewhere(About);
    ExpectTabReachesEveryControl(About);
}

// The message window's answers: by the focused button, by its letter, by Escape for the last.
TEST_F(ShellKeys, AMessageIsAnsweredFromTheKeyboard)
{
    const struct {
        const char* Name;
        std::function<void(TfMsgDlg&)> Press;
        // The expected button index, or -1 where the key must leave the question unanswered.
        int Answer;
    } Cases[] = {
        {"Enter on the first answer", [](TfMsgDlg&) { QTest::keyClick(Focused(), Qt::Key_Return); }, 0},
        {"Tab to the second answer and Enter",
         [](TfMsgDlg& D) {
             // Focused() is asked again on each pass because every Tab moves the focus. The loop
             // ends only if Tab reaches the second button, which the test above covers.
             while (!HasFocus(D.Buttons()[1]))
                 QTest::keyClick(Focused(), Qt::Key_Tab);
             QTest::keyClick(Focused(), Qt::Key_Return);
         },
         1},
        {"Space on the focused answer", [](TfMsgDlg&) { QTest::keyClick(Focused(), Qt::Key_Space); }, 0},
        {"Alt+N", [](TfMsgDlg&) { PressAlt(Qt::Key_N); }, 1},
        {"Escape", [](TfMsgDlg&) { QTest::keyClick(Focused(), Qt::Key_Escape); }, 2},
        {"Enter in the text", [](TfMsgDlg& D) {
             // Enter in the message text must give the first answer instead of being used up by
             // the text control.
             D.Memo->setFocus();
             QTest::keyClick(Focused(), Qt::Key_Return);
         }, 0},
        {"Enter in the index box only jumps", [](TfMsgDlg& D) {
             D.EditIndex->setFocus();
             QTest::keyClick(Focused(), Qt::Key_Return);
         }, -1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        MsgHistory().Clear();
        // A new window and entry for each case, so an earlier answer cannot be mistaken for this
        // one.
        const std::unique_ptr<TfMsgDlg> D = Question();
        Case.Press(*D);
        // The answer may arrive after the key press returns, hence the wait. The -1 case skips it,
        // as it would only run into the time limit.
        if (Case.Answer >= 0) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return Entry->Res >= 0; }, 1000));
        }
        EXPECT_EQ(Entry->Res, Case.Answer);
    }
}

// The options dialog closes by Enter and Escape from any editor; the about window by either.
TEST_F(ShellKeys, EnterAndEscapeCloseTheOptionsAndTheAboutWindow)
{
    const struct {
        const char* Name;
        Qt::Key Key;
        int Result;
    } Cases[] = {{"Enter", Qt::Key_Return, mrOk}, {"Escape", Qt::Key_Escape, mrCancel}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::unique_ptr<TfOptions> D = Options();
        // Every editor is tried, since one that keeps Enter or Escape for itself would stop the
        // dialog from closing.
        for (int Index = 0; Index < int(GlobalOptions().size()); ++Index) {
            SCOPED_TRACE(qPrintable(GlobalOptions()[std::size_t(Index)].Name));
            // The same dialog serves all editors, so the result is cleared first. Otherwise mrOk
            // from editor 0 would let editor 1 pass without doing anything.
            D->SetModalResult(mrNone);
            D->Editor(Index)->setFocus();
            QTest::keyClick(Focused(), Case.Key);
            EXPECT_EQ(D->ModalResult(), Case.Result);
        }
        TfAbout About;
        Activate(About);
        FocusSomewhere(About);
        QTest::keyClick(Focused(), Case.Key);
        // This window is judged by its visibility, not by a result: either key must hide it.
        EXPECT_FALSE(About.isVisible());
    }
}

TEST_F(ShellKeys, AltAndALetterActOnTheirControl)
{
    TfAbout About;
    Activate(About);
    // Leaves the version view first, otherwise ViewInfo() could be 0 without Alt+V doing anything.
    About.ButtonStatistics->click();
    // Moves the focus elsewhere, so the letter has to find its control by itself.
    About.ButtonOk->setFocus();
    PressAlt(Qt::Key_V);
    EXPECT_TRUE(QTest::qWaitFor([&] { return About.ViewInfo() == 0; }, 1000)) << "back to the version view";
    // Out of the way, so that Alt+C reaches the options dialog.
    About.hide();
    const std::unique_ptr<TfOptions> D = Options();
    PressAlt(Qt::Key_C);
    // Alt+C must act like Cancel. The wait allows for a click that is handled only after the key
    // press returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return D->ModalResult() == mrCancel; }, 1000));
}

} // namespace
