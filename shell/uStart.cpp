// Start-up, the steps after the main window exists, and shutdown, in their fixed order.
#include "uStart.h"

#include "uCommon.h"
#include "uCommon_Menu.h"
#include "uDForm.h"
#include "uDictionary.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uLog.h"
#include "uMenus.h"
#include "uNewThread.h"
#include "uParams.h"
#include "uOptions.h"
#include "uProjectVersion.h"
#include "uSounds.h"
#include "uWebUpdate.h"
#include "uSplash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QThreadPool>

namespace {

TRWOptions ShellSettings()
{
    return MakeRWOptions<&TCommonMenu::RWCommon>(&CommonMenu());
}

// The quiet update check when its period has passed; the time of the last check is recorded
// only when the published version was received and understood, so that a start without network
// does not put the next check off by a whole period.
void QuietUpdateCheck()
{
    TCommonMenu& Common = CommonMenu();
    const TDateTime Now = NowDateTime();
    if (UpdateCheckDue(Now, Common.LastUpdate, GlobalBool(goAutomaticallyCheckForUpdate),
                       GlobalNum(goCheckForUpdateDaysPeriod)) &&
        CheckForUpdate(false, DefaultUpdateContext(MainIni)))
        Common.UpdateCheckAnswered(Now);
}

// Qt ignores a quit asked for before its event loop runs, so the quit waits in the queue. A
// quit is cancelled by any window that refuses to close, and the splash refuses while it shows:
// it is closed at once first.
void QueueQuit()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            HideSplash(true);
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

void RegisterStandardParams(QWidget* Form)
{
    const QPointer<QWidget> Main = Form;
    RegisterParam(QStringLiteral("Help"), QStringLiteral("Displays this help dialog"),
                  [](const QString&) {
                      PrintParameters();
                      ShowParameters();
                  });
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

// The form's main menu.
QMenuBar* FormMenu(QWidget* Form)
{
    return Form ? Form->findChild<QMenuBar*>() : nullptr;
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
    MainIni->RegisterRW(ShellSettings());
    Dictionary = new TDictionary();
    InstallToolkitTranslations(Dictionary->LanguageName(Dictionary->LanguageIndex));
    if (GlobalBool(goShowSplashScreenWhenApplicationStarts) &&
        !CommandLineFromArguments(Arguments).contains(QLatin1String("-Minimized"))) {
        BeginLongOperation(false);
        ShowSplash(SplashLogoFile(GraphDir()));
    }
    QuietUpdateCheck();
    return true;
}

void AfterMainFormCreated(QWidget* Form, const QStringList& Arguments)
{
    RegisterStandardParams(Form);
    ReadCommandLine(CommandLineFromArguments(Arguments));
    const QPointer<QWidget> Main = Form;
    SetInstanceHandler([Main](const QString& Line) { HandOverReceived(Main, Line); });
    if (QMenuBar* Menu = FormMenu(Form))
        AddCommonMenuItems(*Menu);
    GiveMenuPictures(Form);
    if (!DataDirExisted())
        Shortcut(skStartMenu, saCreate);
    ReadSystemOptions();
    if (Dictionary)
        Dictionary->TranslateForm(Form);
    // The splash stays on top of every window: it goes before the first run's modal dialog.
    HideSplash(false);
    if (!DataDirExisted())
        ShowGlobalOptions();
}

void Shutdown(QWidget*& MainForm)
{
    // Workers must not outlive what they may use.
    JoinWorkers();
    FreeSplash();
    if (MainIni) {
        MainIni->UnregisterRW(ShellSettings());
        if (Dictionary)
            MainIni->UnregisterRW(Dictionary->RWOptions());
    }
    FreeSounds();
    // FIXME: the file-type window is freed here once it exists.
    QWidget* Main = MainForm;
    MainForm = nullptr;
    SetMainForm(nullptr);
    delete Main;
    TDictionary* OldDictionary = Dictionary;
    Dictionary = nullptr;
    delete OldDictionary;
    TDIniFile* Ini = MainIni;
    MainIni = nullptr;
    delete Ini;
    FreeMainLog();
    DoneInstance();
}
