// The message API: every information, warning, error and question of the program is logged,
// kept in the message history and shown in the message window.
#pragma once

#include "uAPI.h"
#include "uReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The answer buttons are TMessageButton; a set of them is a bit mask (bit i offers button i).
inline constexpr int MsgButtonCount = mbCancel + 1;
using TMsgButtons = std::uint32_t;
constexpr TMsgButtons MsgButtons(std::initializer_list<TMessageButton> List)
{
    TMsgButtons Result = 0;
    for (TMessageButton B : List)
        Result |= ButtonBit(B);
    return Result;
}
// "OK", "&Yes", "Yes to &All", … "Cancel".
QString MsgButtonCaption(TMessageButton Button);

enum TIgnoreAll { iaNone, iaSame, iaAll };

// One message of the history.
struct TIgnore {
    TMessageLevel MsgType = mlInformation;
    bool Retry = false;
    TIgnoreAll Ignore = iaNone;
    std::uint8_t Reserved = 0;
    QString Text;            // with its "%k" placeholders, as the caller passed it
    QStringList Param;
    int Res = -1;            // index among the offered buttons; -1 while unanswered
    QStringList Buttons;     // the captions offered
    QDateTime DateTime;
    std::uint16_t TimeLeft = 0;  // seconds until the window closes by itself; 0: never
};
using TIgnorePtr = std::shared_ptr<TIgnore>;

// Seconds every message waits for an answer before its window closes by itself.
inline constexpr std::uint16_t MsgTimeLeft = 15;

// The messages of the run, oldest first. It is capped: beyond MaxCount the oldest entries
// that no "Use Answer for All" answer depends on are dropped, answered ones first.
class TMsgHistory {
public:
    static constexpr int MaxCount = 500;

    int Count() const { return int(FItems.size()); }
    const TIgnorePtr& Item(int Index) const { return FItems[std::size_t(Index)]; }
    // Appends and returns the index of the first dropped entry, or -1 when none was dropped.
    int Add(TIgnorePtr Entry);
    // The index of the oldest unanswered entry, or -1.
    int FirstUnanswered() const;
    // The newest entry answered for all that matches, or null.
    TIgnorePtr FindSameAnswer(TMessageLevel Level, bool Retry, const QString& Text) const;
    void Clear() { FItems.clear(); }

private:
    int DropIndex() const;
    std::deque<TIgnorePtr> FItems;
};

// The history of this run and the answer mode; both belong to the GUI thread.
TMsgHistory& MsgHistory();
TIgnoreAll AnswerMode();
void SetAnswerMode(TIgnoreAll Mode);

// The window that shows the history, installed by the application; without one the messages
// are logged and recorded but stay unanswered.
class TMsgWindow {
public:
    virtual ~TMsgWindow() = default;
    virtual bool Visible() const = 0;
    // Shows the entry at Index modally; returns when the window has closed.
    virtual void ShowModal(int Index) = 0;
    // Tells a visible window that entries were added or that the one at Dropped was removed.
    virtual void HistoryChanged(int Dropped) = 0;
};
void SetMsgWindow(std::shared_ptr<TMsgWindow> Window);

// Where the messages are logged; an empty logger restores the run log.
void SetMsgLogger(TReportHandler Logger);
// Puts the message API behind the lower layers' seams: their reports, retry questions and
// confirmations become messages of the history.
void InstallMessageApi();
// Gives the lower layers' seams their window-less defaults again.
void RemoveMessageApi();

// The core: the index of the chosen button among the offered ones, or -1. Callable from any
// thread; a worker waits while the GUI thread asks.
int MessageDialog(const QString& Text, const QStringList& Params, std::uint16_t TimeLeft,
                  TMsgButtons Buttons, TMessageLevel Level, bool Retry);

void ShowLevelMessage(TMessageLevel Level, const QString& Text, const QStringList& Params = {});
// As ShowLevelMessage for a text that its caller has logged already.
void ShowLoggedMessage(TMessageLevel Level, const QString& Text, const QStringList& Params = {});
void Information(const QString& Text);
void Warning(const QString& Text, const QStringList& Params = {});
void ErrorMsg(const QString& Text, const QStringList& Params = {});
void ErrorCodeMessage(int ErrorCode);
// False only when "&Ignore" was chosen.
bool ErrorRetry(const QString& Text);
// The question after a failed open of a file or address (ErrorCode is the opener's): what failed
// and where the file is, with "&Retry" and "&Ignore"; true for Retry.
bool OpenFailureRetry(const QString& FileName, int ErrorCode);
// Shows the window on the newest message, or says that there is none.
void ShowMessages();

// A retry question that keeps coming back without a person answering it (answered for all,
// closed by itself, silenced) is answered "&Ignore" after this many times in a row, so that a
// caller looping on it ends.
inline constexpr int MaxUnattendedRetries = 3;
