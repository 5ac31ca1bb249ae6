// Start-up, the steps after the main window exists, and shutdown, in their fixed order.
#include "uStart.h"

#include "uCommon.h"
#include "uDForm.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uLog.h"
#include "uMenus.h"
#include "uNewThread.h"
#include "uParams.h"
#include "uProjectVersion.h"
#include "uSplash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QThreadPool>

namespace {

// FIXME: the common menu's handler takes this place once it exists; it reads the global
// options, the legacy option keys and the time of the last update check besides.
void RWShellSettings(bool Save)
{
    RWStatistics(MainIni, Save);
}

const TRWOptions ShellSettings = MakeRWOptions<RWShellSettings>();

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

// The form's menu bar, else its first pop-up menu, gets the program's look and pictures; a
// panel "PanelTool" gets the menu's commands as tool buttons.
void GiveMenuPictures(QWidget* Form)
{
    if (auto* Bar = Form->findChild<QMenuBar*>()) {
        SetMenuPictures(Bar);
        MenuToToolButtons(Bar, Form->findChild<QWidget*>(QStringLiteral("PanelTool")));
    } else if (auto* Popup = Form->findChild<QMenu*>())
        SetMenuPictures(Popup);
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
    InstallMenuLook();
    // FIXME: the dictionary is created here and reads the chosen language, once it exists.
    // FIXME: the global option ShowSplashScreenWhenApplicationStarts joins this condition once
    // the options exist.
    if (!CommandLineFromArguments(Arguments).contains(QLatin1String("-Minimized"))) {
        BeginLongOperation(false);
        ShowSplash(SplashLogoFile(GraphDir()));
    }
    // FIXME: the quiet update check runs here when its period has passed, once it exists.
    return true;
}

void AfterMainFormCreated(QWidget* Form, const QStringList& Arguments)
{
    RegisterStandardParams(Form);
    ReadCommandLine(CommandLineFromArguments(Arguments));
    const QPointer<QWidget> Main = Form;
    SetInstanceHandler([Main](const QString& Line) { HandOverReceived(Main, Line); });
    // FIXME: the common File, Options and Help items join the form's menu here once the
    // common menus exist, before the menu gets its pictures.
    GiveMenuPictures(Form);
    if (!DataDirExisted())
        Shortcut(skStartMenu, saCreate);
    // FIXME: once the global options exist, StartMenuIcon, DesktopIcon, QuickLaunchIcon and
    // RunAfterStartUp are set here from Shortcut and RunAtLogin with the Exists action; the
    // form is translated; on the first run the options dialog opens.
    HideSplash(false);
}

void Shutdown(QWidget*& MainForm)
{
    // Workers must not outlive what they may use.
    JoinWorkers();
    FreeSplash();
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
