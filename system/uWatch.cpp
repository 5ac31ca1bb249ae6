// The watch list, its activation pass and its hook on the application object.
#include "uWatch.h"

#include "uAPI.h"
#include "uOutputFormat.h"

#include <QCoreApplication>
#include <QObject>

namespace {

// Remembers a last-write time per file and, when the application becomes active, asks about files
// whose time has changed and reloads them. WatchFile adds entries and installs the hook, whose
// slot calls CheckWatchedFiles; that runs passes over the list, one CheckEntry per entry.
// Questions and reload callbacks may change the list in mid-pass, so a pass works from copied Ids
// and looks each entry up again.
struct TEntry {
    TWatchedFile File;
    uint64_t Id = 0; // survives changes of the list made while a question is open
};

QList<TEntry>& List()
{
    static QList<TEntry> Entries;
    return Entries;
}

uint64_t NextId = 1;
int ActivationCount = 0;
bool HookInstalled = false;

// Receives the application's state changes; the signal exists only on a GUI application, so the
// connection is made by name and this unit needs nothing above Qt Core.
class TActivationHook : public QObject {
    Q_OBJECT
public slots:
    void StateChanged(Qt::ApplicationState State)
    {
        if (State == Qt::ApplicationActive)
            CheckWatchedFiles();
    }
};

void InstallHook()
{
    QCoreApplication* App = QCoreApplication::instance();
    // Without an application object the flag stays false, so a later WatchFile tries again.
    if (HookInstalled || !App)
        return;
    HookInstalled = true;
    if (App->metaObject()->indexOfSignal("applicationStateChanged(Qt::ApplicationState)") < 0)
        return;
    auto* Hook = new TActivationHook;
    // The application owns the hook and deletes it with itself.
    Hook->setParent(App);
    QObject::connect(App, SIGNAL(applicationStateChanged(Qt::ApplicationState)), Hook,
                     SLOT(StateChanged(Qt::ApplicationState)));
}

// The pointer goes into the list and holds only until the list changes.
TEntry* Find(uint64_t Id)
{
    for (TEntry& Entry : List())
        if (Entry.Id == Id)
            return &Entry;
    return nullptr;
}

qsizetype IndexOf(const QString& FileName)
{
    for (qsizetype I = 0; I < List().size(); ++I)
        if (SameFileName(List()[I].File.FileName, FileName))
            return I;
    return -1;
}

// 0 stands for a file that doesn't exist, and the comparisons rely on that.
TFileTime CurrentTime(const QString& FileName)
{
    return FileExistsEx(FileName) ? GetFileModified(FileName) : 0;
}

QString ChangeQuestion(const QString& FileName, TFileTime Time)
{
    return FileName + QStringLiteral("\nhas been modified ") +
           DateTimeToText(0, ofDisplay, FileTimeToDateTime(Time)) +
           QStringLiteral(" outside of the application\nReload it?");
}

void Reload(const TWatchedFile& File)
{
    // Nothing may escape: an exception would skip the decrement in CheckWatchedFiles and block
    // later passes. One from OnChange also skips OnChangeEx.
    try {
        if (File.OnChange)
            File.OnChange(File.FileName);
        if (File.OnChangeEx)
            File.OnChangeEx(File.FileName);
    } catch (const std::exception& E) {
        LogException(E);
    } catch (...) {
        LogException(QStringLiteral("Unknown error while reloading ") + File.FileName);
    }
}

enum TPassStep { psGoOn, psEndPass };

// One entry of a pass; YesToAll carries the answer over the rest of the pass.
TPassStep CheckEntry(uint64_t Id, bool& YesToAll)
{
    TEntry* Entry = Find(Id);
    if (!Entry)
        return psGoOn;
    const TFileTime Now = CurrentTime(Entry->File.FileName);
    // A vanished file keeps its stored time, so it is compared again once it returns.
    if (Now == 0 || Entry->File.LastWriteTime == Now)
        return psGoOn;
    const bool WasUnknown = Entry->File.LastWriteTime == 0;
    // Stored before the question, so a refused change is not asked about again. A file seen for
    // the first time only has its time recorded.
    Entry->File.LastWriteTime = Now;
    if (WasUnknown)
        return psGoOn;
    const TWatchedFile File = Entry->File; // the question may change the list
    if (!YesToAll) {
        const uint32_t Buttons = ButtonBit(mbYes) | ButtonBit(mbYesToAll) | ButtonBit(mbNo) | ButtonBit(mbNoToAll);
        const int Answer = Confirmation(ChangeQuestion(File.FileName, Now), Buttons);
        // Ends this pass only; entries not yet reached keep their old times and come up in the
        // next one.
        if (Answer == mbNoToAll)
            return psEndPass;
        // Any other answer counts as No.
        if (Answer != mbYes && Answer != mbYesToAll)
            return psGoOn;
        YesToAll = Answer == mbYesToAll;
    }
    Reload(File);
    return psGoOn;
}

void RunPass()
{
    // Entries removed during the pass are skipped by Find; those added wait for the next pass.
    QList<uint64_t> Ids;
    for (const TEntry& Entry : List())
        Ids.append(Entry.Id);
    bool YesToAll = false;
    for (const uint64_t Id : Ids)
        if (CheckEntry(Id, YesToAll) == psEndPass)
            return;
}

} // namespace

void WatchFile(const QString& FileName, TWatchFileChangedEx OnChangeEx)
{
    InstallHook();
    TEntry Entry;
    Entry.File.FileName = FileName;
    Entry.File.OnChangeEx = std::move(OnChangeEx);
    Entry.File.LastWriteTime = CurrentTime(FileName);
    Entry.Id = NextId++;
    List().append(std::move(Entry));
}

void UnwatchFile(const QString& FileName)
{
    const qsizetype Index = IndexOf(FileName);
    if (Index >= 0)
        List().removeAt(Index);
}

bool WatchedFileChanged(const QString& FileName)
{
    const qsizetype Index = IndexOf(FileName);
    if (Index < 0)
        return false;
    // The stored time isn't updated here, so the next pass still asks about the change.
    const TFileTime Stored = List()[Index].File.LastWriteTime;
    const TFileTime Now = CurrentTime(FileName);
    return Stored != 0 && Now != 0 && Now != Stored;
}

void CheckWatchedFiles()
{
    // The outer call sets 1 and runs; activations during its pass raise the count to 2 at most and
    // return. The decrement then leaves 1, so one more pass runs however many arrived.
    ActivationCount = std::min(ActivationCount + 1, 2);
    if (ActivationCount != 1)
        return;
    while (ActivationCount > 0) {
        RunPass();
        --ActivationCount;
    }
}

QList<TWatchedFile> WatchedFiles()
{
    QList<TWatchedFile> Files;
    for (const TEntry& Entry : List())
        Files.append(Entry.File);
    return Files;
}

#include "uWatch.moc"
