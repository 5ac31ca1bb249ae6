// Start-up, the steps after the main window exists, and shutdown, in their fixed order.
#include "uStart.h"

#include "uCommon.h"
#include "uCommon_Menu.h"
#include "uDForm.h"
#include "uDictionary.h"
#include "uDIniFile.h"
#include "uFile.h"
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
#include "uStart_Quit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QThreadPool>
#include <QTimer>

namespace {

// Taken as the program's image is loaded, before anything of this process saved a file.
const QDateTime ProcessStart = QDateTime::currentDateTimeUtc();

TRWOptions ShellSettings()
{
    return MakeRWOptions<&TCommonMenu::RWCommon>(&CommonMenu());
}

// The automatic check runs in the background once the main window is shown and a first run's
// options dialog is answered, so it never holds up the window and never reaches the network
// before the user could turn it off. Every attempt that ends is recorded, so a check without
// network is tried again after the period.
void StartQuietUpdateCheck()
{
    if (QuitRequested() || !UpdateCheckDue(NowDateTime(), CommonMenu().LastUpdate,
                                           GlobalBool(goAutomaticallyCheckForUpdate),
                                           GlobalNum(goCheckForUpdateDaysPeriod)))
        return;
    StartAutomaticCheck(DefaultUpdateContext(MainIni), [] { CommonMenu().UpdateCheckFinished(NowDateTime()); });
}

// The splash stays on top of every window: before the first run's modal dialog it goes at once.
void FirstRun()
{
    HideSplash(true);
    FreeSplash();
    ShowFirstRunOptions();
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
                  [](const QString&) { RequestQuit(); });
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

// Whether the shell's handlers still belong to MainIni: from Startup until their last write.
bool ShellSettingsHeld = false;
QMetaObject::Connection SaveAtLastWindow;

// The shell's handlers write their values into MainIni for the last time and leave it.
void ReleaseShellSettings()
{
    if (!MainIni || !ShellSettingsHeld)
        return;
    ShellSettingsHeld = false;
    MainIni->UnregisterRW(ShellSettings());
    if (Dictionary)
        MainIni->UnregisterRW(Dictionary->RWOptions());
}

// Once the last window has closed the event loop still runs, so a save that fails (a full
// disk) can still ask the user; Shutdown's own save then finds nothing changed. Only once: the
// question's window closes as the last one too.
void SaveWhenTheLastWindowCloses()
{
    if (!qGuiApp)
        return;
    const auto Save = [] {
        ReleaseShellSettings();
        if (MainIni)
            MainIni->Save();
    };
    SaveAtLastWindow = QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp, Save,
                                        Qt::SingleShotConnection);
}

// A save killed part-way leaves its temporary copy beside the settings file. This instance
// holds the single-instance lock, so every one older than its start is an orphan.
void RemoveOrphanSaves()
{
    for (const QString& Path : RemoveStaleTemporaries(MainIniFile(), ProcessStart))
        MainLogAdd(QStringLiteral("Removed the temporary file of an interrupted save: ") + Path, mlInformation);
}

} // namespace

bool Startup(const QStringList& Arguments)
{
    if (!InitInstance(CommandLineFromArguments(Arguments)))
        return false;
    InstallQuitSignals();
    CreateMainLog();
    RegisterLogParam();
    RemoveOrphanSaves();
    MainIni = new TDIniFile(MainIniFile());
    MainIni->RegisterRW(ShellSettings());
    Dictionary = new TDictionary();
    InstallToolkitTranslations(Dictionary->LanguageName(Dictionary->LanguageIndex));
    ShellSettingsHeld = true;
    SaveWhenTheLastWindowCloses();
    if (GlobalBool(goShowSplashScreenWhenApplicationStarts) &&
        !CommandLineFromArguments(Arguments).contains(QLatin1String("-Minimized"))) {
        BeginLongOperation(false);
        ShowSplash(SplashLogoFile(GraphDir()));
    }
    return true;
}

void AfterMainFormCreated(QWidget* Form, const QStringList& Arguments)
{
    QuitWhenClosed(Form);
    RegisterStandardParams(Form);
    ReadCommandLine(CommandLineFromArguments(Arguments));
    const QPointer<QWidget> Main = Form;
    SetInstanceHandler([Main](const QString& Line) { HandOverReceived(Main, Line); });
    if (QMenuBar* Menu = FormMenu(Form))
        AddCommonMenuItems(*Menu);
    GiveMenuPictures(Form);
    RemoveStaleEntries();
    ReadSystemOptions();
    if (Dictionary)
        Dictionary->TranslateForm(Form);
    if (!DataDirExisted() && !QuitRequested())
        FirstRun();
    else
        HideSplash(false);
    QTimer::singleShot(0, Form, StartQuietUpdateCheck);
}

void Shutdown(QWidget*& MainForm)
{
    // Workers must not outlive what they may use.
    JoinWorkers();
    FreeSplash();
    QObject::disconnect(SaveAtLastWindow);
    ReleaseShellSettings();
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
    RemoveQuitSignals();
}
