// The message window: shows one entry of the message history at a time, lets the user answer
// it, browse the others, answer a series at once or silence every further message, and closes
// by itself after the entry's time without activity.
#pragma once

#include "uDForm.h"
#include "uMsg.h"
#include "uProjectVersion.h"

#include <QTimer>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class TfMsgDlg : public TDForm {
public:
    // The window reads time only through Clock.
    explicit TfMsgDlg(TMsClock Clock = MonotonicMs, QWidget* Parent = nullptr);

    int ActItem = 0;
    bool ShiftDown = false;

    // Shows the history entry at Index and sizes the window for it.
    void ShowItem(int Index);
    // The remaining seconds shown, or closes the window when the time without activity is up.
    void Tick();
    // Activity restarts the countdown.
    void Activity();
    void SetShiftDown(bool Down);
    // Follows the history: new entries raise the count, a dropped one shifts ActItem.
    void HistoryChanged(int Dropped);
    // Called once the window has closed.
    std::function<void()> OnClosed;

    // The controls, by their names.
    QPushButton* ButtonLeft;
    QPushButton* ButtonRight;
    QLineEdit* EditIndex;
    QLabel* LabelCount;
    QPushButton* ButtonExit;
    QPushButton* ButtonAll;
    QLabel* ImageIcon;
    QLabel* LabelTimeToClose;
    QLabel* LabelTimeLeft;
    QLabel* LabelCreated;
    QLabel* LabelDateTime;
    QTextEdit* Memo;
    const std::vector<QPushButton*>& Buttons() const { return FButtons; }
    bool CountdownRunning() const { return FTimer.isActive(); }

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateControls();
    void NameControls();
    void ConnectControls();
    void WatchActivity();
    void FillText(const TIgnore& Entry);
    void FillButtons(const TIgnore& Entry);
    void ApplyLayout(const TIgnore& Entry);
    void Answer(int Index);
    void Exit();
    void JumpTo();
    bool EnterPressed(QObject* Target);
    void RefreshCount();

    TMsClock FClock;
    int64_t FLastActivity = 0;
    QTimer FTimer;
    std::vector<QPushButton*> FButtons;
};

// Installs the message window behind the message API and the lower layers' report call.
void InstallMessageDialog();
// Messages are logged and go to standard error again, for the time after the windows.
void RemoveMessageDialog();
// The desktop's event sound of a message level, played before its window shows: an index of
// the desktop's event sounds, or -1 for none.
int LevelSoundIndex(TMessageLevel Level);
// How "Terminate" ends the process; tests replace it.
void SetMsgDlgTerminate(std::function<void(int ExitCode)> Terminate);
