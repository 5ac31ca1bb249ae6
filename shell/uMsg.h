// The message API: every information, warning, error and question of the program is logged,
// kept in the message history and shown in the message window.
#pragma once

#include "uReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QObject;

// The answer buttons, by their index; a set of them is a bit mask (bit i offers button i).
enum TMsgButton {
    mbOK, mbYes, mbYesToAll, mbRetry, mbIgnore, mbAbort, mbDelete, mbDeleteAll, mbNo, mbNoToAll,
    mbCancel
};
inline constexpr int MsgButtonCount = mbCancel + 1;
using TMsgButtons = std::uint16_t;
constexpr TMsgButtons MsgButtons(std::initializer_list<TMsgButton> List)
{
    TMsgButtons Result = 0;
    for (TMsgButton B : List)
        Result |= TMsgButtons(1u << B);
    return Result;
}
// "OK", "&Yes", "Yes to &All", … "Cancel".
QString MsgButtonCaption(TMsgButton Button);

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

// Where the messages are logged; an empty logger restores the standard-error one.
void SetMsgLogger(TReportHandler Logger);

// Text operations.
struct TMsgTextPart {
    QString Text;
    int Param = -1;  // the index of the inserted parameter, -1 for the message's own text
};
// Splits Text at its placeholders in one pass from the left: "%k" with k (all of its digits)
// from 1 to the number of parameters becomes parameter k; inserted text is never scanned.
std::vector<TMsgTextPart> SplitParams(const QString& Text, const QStringList& Params);
// Text with every placeholder replaced by "'" + parameter + "'".
QString ReplaceParam(const QString& Text, const QStringList& Params);
// "Error Code " + number + " - " + the system's text for that code.
QString ErrorCodeToStr(int ErrorCode);

// The core: the index of the chosen button among the offered ones, or -1. Callable from any
// thread; a worker waits while the GUI thread asks.
int MessageDialog(const QString& Text, const QStringList& Params, std::uint16_t TimeLeft,
                  TMsgButtons Buttons, TMessageLevel Level, bool Retry);

void ShowLevelMessage(TMessageLevel Level, const QString& Text, const QStringList& Params = {});
void Information(const QString& Text);
void Warning(const QString& Text, const QStringList& Params = {});
void ErrorMsg(const QString& Text, const QStringList& Params = {});
void ErrorCodeMessage(int ErrorCode);
void IOError(const QString& FileName, int ErrorCode);
// True only when "&Retry" was chosen.
bool IOErrorRetry(const QString& FileName, int ErrorCode);
// False only when "&Ignore" was chosen.
bool ErrorRetry(const QString& Text);
// The table index of the chosen button; mbCancel when the message got no answer.
int Confirmation(const QString& Text, TMsgButtons Buttons);
// Logs the exception at the fatal level, naming the source's class when there is one.
void LogException(const std::exception& E, const QObject* Source = nullptr);
// Shows the window on the newest message, or says that there is none.
void ShowMessages();

// A retry question that keeps coming back without a person answering it (answered for all,
// closed by itself, silenced) is answered "&Ignore" after this many times in a row, so that a
// caller looping on it ends.
inline constexpr int MaxUnattendedRetries = 3;
