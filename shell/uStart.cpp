// Start-up, the steps after the main window exists, and shutdown, in their fixed order.
#include "uStart.h"

#include "uCommon.h"
#include "uDForm.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uLog.h"
#include "uNewThread.h"
#include "uParams.h"
#include "uProjectVersion.h"
#include "uWebUpdate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>

#include <algorithm>

namespace {

// FIXME: the common menu's handler takes this place once it exists; it reads the global
// options, the legacy option keys and the time of the last update check besides.
void RWShellSettings(bool Save)
{
    RWStatistics(MainIni, Save);
}

const TRWOptions ShellSettings = MakeRWOptions<RWShellSettings>();

// The quiet update check when its period has passed; the time of the last check is recorded
// only when the published version was received and understood, so that a start without network
// does not put the next check off by a whole period.
// FIXME: the global options AutomaticallyCheckForUpdate and CheckForUpdateDaysPeriod and the
// common menu's LastUpdate take the place of these direct reads and the write once they exist.
void QuietUpdateCheck()
{
    const QString Options = QStringLiteral("Options");
    const QString Global = QStringLiteral("Global Options");
    const bool Enabled = MainIni->ReadNum(Global, QStringLiteral("AutomaticallyCheckForUpdate"), int32_t(1)) & 1;
    const int Period = std::clamp(MainIni->ReadNum(Global, QStringLiteral("CheckForUpdateDaysPeriod"), int32_t(14)), 0, 365);
    const TDateTime Now = NowDateTime();
    if (UpdateCheckDue(Now, MainIni->ReadDateTime(Options, QStringLiteral("LastUpdate"), 0), Enabled, Period) &&
        CheckForUpdate(false, DefaultUpdateContext(MainIni)))
        MainIni->WriteDateTime(Options, QStringLiteral("LastUpdate"), Now);
}

// Qt ignores a quit asked for before its event loop runs, so the quit waits in the queue.
void QueueQuit()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void RegisterStandardParams(QWidget* Form)
{
    const QPointer<QWidget> Main = Form;
    RegisterParam(QStringLiteral("Help"), QStringLiteral("Displays this help dialog"),
                  [](const QString&) { ShowParameters(); });
    RegisterParam(QStringLiteral("Minimized"), QStringLiteral("Minimizes application"),
                  [Main](const QString&) {
                      if (Main)
                          Main->showMinimized();
                  });
    RegisterParam(QStringLiteral("Exit"), QStringLiteral("Exits program"),
                  [](const QString&) { QueueQuit(); });
}

// A later start's command line: the window comes to the front unless it is minimized, and the
// line is processed as if given here.
void HandOverReceived(const QPointer<QWidget>& Main, const QString& CommandLine)
{
    if (Main && !Main->isMinimized())
        BringFormToFront(Main);
    if (!CommandLine.isEmpty())
        ReadCommandLine(CommandLine);
}

// Stops the workers and waits for them within one WorkerJoinMs in all. One that overruns it is
// logged, so that a fault it causes after the tear-down can be traced to it.
void JoinWorkers()
{
    const QDeadlineTimer Deadline(WorkerJoinMs);
    const int Stuck = ShutdownWorkers(WorkerJoinMs);
    QThreadPool::globalInstance()->clear();
    QThreadPool::globalInstance()->waitForDone(int(Deadline.remainingTime()));
    if (Stuck > 0)
        MainLogAdd(QStringLiteral("Worker threads still running at shutdown: ") + QString::number(Stuck), mlWarning);
}

} // namespace

bool Startup(const QStringList& Arguments)
{
    if (!InitInstance(CommandLineFromArguments(Arguments)))
        return false;
    CreateMainLog();
    RegisterLogParam();
    MainIni = new TDIniFile(MainIniFile());
    MainIni->RegisterRW(ShellSettings);
    // FIXME: the dictionary is created here and reads the chosen language, once it exists.
    // FIXME: the splash window shows here (unless "-Minimized" is in the command line) once it
    // exists.
    QuietUpdateCheck();
    return true;
}

void AfterMainFormCreated(QWidget* Form, const QStringList& Arguments)
{
    RegisterStandardParams(Form);
    ReadCommandLine(CommandLineFromArguments(Arguments));
    const QPointer<QWidget> Main = Form;
    SetInstanceHandler([Main](const QString& Line) { HandOverReceived(Main, Line); });
    // FIXME: the common File, Options and Help items, the menu pictures and the tool buttons
    // join the form's menu here once the common menus exist.
    if (!DataDirExisted())
        Shortcut(skStartMenu, saCreate);
    // FIXME: once the global options exist, StartMenuIcon, DesktopIcon, QuickLaunchIcon and
    // RunAfterStartUp are set here from Shortcut and RunAtLogin with the Exists action; the
    // form is translated; on the first run the options dialog opens; the splash window goes.
}

void Shutdown(QWidget*& MainForm)
{
    // Workers must not outlive what they may use.
    JoinWorkers();
    if (MainIni)
        MainIni->UnregisterRW(ShellSettings);
    // FIXME: the dictionary's language handler is unregistered, the sound subsystem shut down
    // and the file-type window freed here once they exist.
    QWidget* Main = MainForm;
    MainForm = nullptr;
    SetMainForm(nullptr);
    delete Main;
    TDIniFile* Ini = MainIni;
    MainIni = nullptr;
    delete Ini;
    FreeMainLog();
    DoneInstance();
}
