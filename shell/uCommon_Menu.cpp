// The shared File, Options and Help items with their handlers, the settings handler of the
// shell's global settings and the effects of the global options.
#include "uCommon_Menu.h"

#include "uCommon.h"
#include "uDForm.h"
#include "uDictionary.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uLog.h"
#include "uMsg.h"
#include "uOptions.h"
#include "uParams.h"
#include "uProjectInfo.h"
#include "uProjectVersion.h"
#include "uAPI_Shell.h"
#include "uAbout.h"
#include "uSplash.h"
#include "uWebUpdate.h"
#include "ufOptions.h"
#include "ufSounds.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// RWCommon uses both sections: the legacy keys and LastUpdate live in "Options", the option values
// in "Global Options".
const QString OptionsSection = QStringLiteral("Options");
const QString GlobalSection = QStringLiteral("Global Options");

// Pairs a key of the "Options" section with the option whose Default takes over its value in
// ReadLegacyOptions.
struct TLegacyOption {
    const char* Key;
    TGlobalOption Option;
};
// Keys of older versions whose choice becomes the default of the option that replaced them.
constexpr TLegacyOption LegacyOptions[] = {
    {"ViewSplashScreen", goShowSplashScreenWhenApplicationStarts},
    {"AutomaticallyCheckForUpdate", goAutomaticallyCheckForUpdate},
};

// The object name identifies the item in code, while the caption is only what the user sees. The
// menu is the context of the connection, so the handler goes when the menu is destroyed. The
// wrapping lambda drops the checked state that triggered carries.
QAction* AddItem(QMenu& Menu, const char* Name, const QString& Caption, std::function<void()> Handler)
{
    QAction* Item = Menu.addAction(Caption);
    Item->setObjectName(QLatin1String(Name));
    QObject::connect(Item, &QAction::triggered, &Menu, [Handler = std::move(Handler)] { Handler(); });
    return Item;
}

// Keeps a menu that is still empty from starting with a separator.
void AddSeparatorIfItems(QMenu& Menu)
{
    if (!Menu.actions().isEmpty())
        Menu.addSeparator();
}

// The last top-level item of that name, as the menu lists them.
QMenu* TopLevelMenu(QMenuBar& Menu, const QString& Name)
{
    QMenu* Found = nullptr;
    // The loop runs on after a match, so of two menus with the same object name the later one
    // wins. Without a match the result is null, and the callers then add nothing.
    for (QAction* Item : Menu.actions())
        if (Item->menu() && Item->menu()->objectName() == Name)
            Found = Item->menu();
    return Found;
}

// Every window of the application, the windows that other windows own among them.
void ForEachForm(const std::function<void(TDForm&)>& Action)
{
    // The cast passes over top-level widgets that are not a TDForm, such as popup menus.
    for (QWidget* Widget : QApplication::topLevelWidgets())
        if (auto* Form = dynamic_cast<TDForm*>(Widget))
            Action(*Form);
}

// The colour goes to the forms in either case. Repaint is set when the texture option changed and
// also renews the back bitmap and schedules a paint.
void ApplyFormBackground(bool Repaint)
{
    const TColor Color = TColor(GlobalNum(goWindowBackgroundColor));
    ForEachForm([&](TDForm& Form) {
        Form.SetColor(Color);
        if (Repaint) {
            Form.UpdateBackBitmap(true);
            Form.update();
        }
    });
}

// The menu entry of an installed package is the program's menu entry: no second one is made
// beside it. The option then shows what is really there.
void ShortcutChanged(TShortcutKind Kind, TGlobalOption Option)
{
    // Three cases: option on without a package entry creates, option off deletes, and option on
    // with a package entry for the start menu does neither. The second test of the option is
    // needed for that last case, since a plain else would delete there.
    if (GlobalBool(Option) && !(Kind == skStartMenu && SystemMenuEntryExists()))
        Shortcut(Kind, saCreate);
    else if (!GlobalBool(Option))
        Shortcut(Kind, saDelete);
    // The option takes the state that Shortcut reports, not the one asked for: if a create fails
    // and no entry is there, the option goes back to off.
    SetGlobalBool(Option, Shortcut(Kind, saExists));
}

// As with the shortcuts, the option is read first to act on the system and then overwritten with
// what RunAtLogin reports.
void RunAtLoginChanged()
{
    RunAtLogin(GlobalBool(goRunAfterStartUp) ? raRegister : raUnregister);
    SetGlobalBool(goRunAfterStartUp, RunAtLogin(raExists));
}

// Relies on the order of the enumeration: whatever lies between the two bounds counts as an entry
// option. ShowFirstRunOptions holds such options back from GlobalOptionChanged and applies them
// one by one after OK, so a new option placed in this range must be added there too.
bool IsEntryOption(int OptionIndex)
{
    return OptionIndex >= goStartMenuIcon && OptionIndex <= goRunAfterStartUp;
}

} // namespace

TCommonMenu::TCommonMenu() : FOpenAction([](const QString& FileName) { OpenWithShell(FileName); })
{
}

// Only the default changes, not the option's value. With "ViewSplashScreen=0" in the "Options"
// section, the default of the splash screen option becomes 0; without the key, the built-in
// default stays.
void TCommonMenu::ReadLegacyOptions()
{
    for (const TLegacyOption& Legacy : LegacyOptions) {
        const QString Key = QLatin1String(Legacy.Key);
        if (MainIni->ValueExists(OptionsSection, Key))
            GlobalOptions()[Legacy.Option].Default = MainIni->ReadNum(OptionsSection, Key, std::int32_t(1));
    }
}

void TCommonMenu::RWCommon(bool Save)
{
    if (!MainIni)
        return;
    // A save removes the legacy keys, so a later start finds none to take defaults from. A load
    // must take them over before RWOptionValues reads the options, because that is when the
    // defaults are needed.
    if (Save) {
        for (const TLegacyOption& Legacy : LegacyOptions)
            MainIni->DeleteValue(OptionsSection, QLatin1String(Legacy.Key));
    } else {
        ReadLegacyOptions();
    }
    RWStatistics(MainIni, Save);
    RWOptionValues(GlobalOptions(), GlobalParams(), Save, GlobalSection, *MainIni);
    MainIni->RWDateTime(OptionsSection, QStringLiteral("LastUpdate"), LastUpdate, Save);
}

// Changes memory only; the time reaches the settings file with the next RWCommon(true).
void TCommonMenu::UpdateCheckFinished(TDateTime Now)
{
    LastUpdate = Now;
}

// The menus are found by object name, not by caption. A menu bar that lacks one of them simply
// goes without those items.
void TCommonMenu::AddCommonMenuItems(QMenuBar& Menu)
{
    if (QMenu* File = TopLevelMenu(Menu, QStringLiteral("File1")))
        AddFileItems(*File);
    if (QMenu* Options = TopLevelMenu(Menu, QStringLiteral("Options1")))
        AddOptionsItems(*Options);
    if (QMenu* Help = TopLevelMenu(Menu, QStringLiteral("Help1")))
        AddHelpItems(*Help);
}

void TCommonMenu::AddFileItems(QMenu& File)
{
    AddSeparatorIfItems(File);
    QAction* Exit = AddItem(File, "Exit1", QStringLiteral("Exit"), [this] { Exit1Click(); });
    Exit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_F4)});
}

void TCommonMenu::AddOptionsItems(QMenu& Options)
{
    // The languages come first, so that the separator below divides them from the shared items.
    if (Dictionary)
        Dictionary->CreateLanguageMenu(&Options);
    AddSeparatorIfItems(Options);
    AddItem(Options, "GlobalOptions1", QStringLiteral("Global Options..."), [this] { GlobalOptions1Click(); });
    AddItem(Options, "Sounds1", QStringLiteral("Sounds..."), [this] { Sounds1Click(); });
    AddItem(Options, "ViewIniFile1", QStringLiteral("View Options File"), [this] { ViewIniFile1Click(); });
    AddLogItems(Options);
}

void TCommonMenu::AddLogItems(QMenu& Options)
{
    QMenu* Log = Options.addMenu(QStringLiteral("Log"));
    Log->setObjectName(QStringLiteral("Log1"));
    AddItem(*Log, "ViewLogFile1", QStringLiteral("View Log File"), [this] { ViewLogFile1Click(); });
    AddItem(*Log, "ViewAllLogFiles1", QStringLiteral("View All Log Files"), [this] { ViewAllLogFiles1Click(); });
    LoggingLevel1 = Log->addMenu(QStringLiteral("Logging Level"));
    LoggingLevel1->setObjectName(QStringLiteral("LoggingLevel1"));
    auto* Group = new QActionGroup(LoggingLevel1);
    // MainLog is loaded once, so the null test and the use below see the same log. Without a log
    // no level is checked.
    const TLog* Current = MainLog.load();
    // LoggingLevelClick finds an item by using the level as its position in this submenu. The
    // items must therefore be added in level order from 0, with nothing else among them.
    for (int Level = mlConfirmation; Level <= mlNone; ++Level) {
        QAction* Item = LoggingLevel1->addAction(MessageLevelToStr(TMessageLevel(Level)));
        Item->setObjectName(LoggingLevelItemName(Level));
        Item->setData(Level);
        Item->setCheckable(true);
        // An action group is exclusive by default: checking one level unchecks the previous one.
        Item->setActionGroup(Group);
        Item->setChecked(Current && Current->LoggingLevel() == Level);
        QObject::connect(Item, &QAction::triggered, LoggingLevel1, [this, Level] { LoggingLevelClick(Level); });
    }
}

void TCommonMenu::AddHelpItems(QMenu& Help)
{
    AddSeparatorIfItems(Help);
    AddItem(Help, "WebHomepage1", QStringLiteral("Web Homepage"), [this] { WebHomepage1Click(); });
    // The file is looked for only while the menu is built; one that appears later does not add the
    // item.
    if (QFileInfo::exists(LocalHomepageFile()))
        AddItem(Help, "LocalHomepage1", QStringLiteral("Local Homepage"), [this] { LocalHomepage1Click(); });
    AddItem(Help, "Messages1", QStringLiteral("View Messages..."), [this] { Messages1Click(); });
    AddItem(Help, "Parameters1", QStringLiteral("View Parameters..."), [this] { Parameters1Click(); });
    Help.addSeparator();
    // Kept so that CheckForUpdate1Click can enable or disable the item during a check.
    CheckForUpdate1 = AddItem(Help, "CheckForUpdate1", QStringLiteral("Check For Update..."),
                              [this] { CheckForUpdate1Click(); });
    AddItem(Help, "About", QStringLiteral("About..."), [] { About1Click(); });
}

// An empty action given to SetOpenAction turns every open command into a no-op.
void TCommonMenu::Open(const QString& FileName) const
{
    if (FOpenAction)
        FOpenAction(FileName);
}

// Closing the main window instead of quitting the application lets the window's own close handling
// run, which can still refuse.
void TCommonMenu::Exit1Click()
{
    if (QWidget* Main = MainForm())
        Main->close();
}

void TCommonMenu::GlobalOptions1Click()
{
    ShowGlobalOptions();
}

void TCommonMenu::Sounds1Click()
{
    ShowSoundsWindow();
}

// The file on disk must hold what the program holds now, and must exist at all.
void TCommonMenu::ViewIniFile1Click()
{
    if (MainIni) {
        // RWData(true) first has the registered handlers write their current values and then saves
        // the file, so it must come before the file is opened.
        MainIni->RWData(true);
        Open(MainIni->FileName());
    } else {
        Open(MainIniFile());
    }
}

void TCommonMenu::ViewLogFile1Click()
{
    const TLog* Log = MainLog.load();
    // A running log knows the file it really writes to; the general name serves only when there is
    // no log.
    Open(Log ? Log->FileName() : MainLogFile());
}

void TCommonMenu::ViewAllLogFiles1Click()
{
    // Opens the folder that holds the log files, not the files one by one.
    Open(QFileInfo(MainLogFile()).absolutePath());
}

void TCommonMenu::LoggingLevelClick(int Level)
{
    if (TLog* Log = MainLog.load())
        Log->SetLoggingLevel(TMessageLevel(Level));
    // Moves the mark also when the call did not come from a click on the item. The submenu is null
    // until the menu is built and after it is destroyed. setChecked does not emit triggered, so
    // this handler is not entered again.
    if (LoggingLevel1 && Level >= 0 && Level < LoggingLevel1->actions().size())
        LoggingLevel1->actions()[Level]->setChecked(true);
}

void TCommonMenu::WebHomepage1Click()
{
    Open(GetProjectInfo(piWeb));
}

void TCommonMenu::LocalHomepage1Click()
{
    Open(LocalHomepageFile());
}

void TCommonMenu::Messages1Click()
{
    ShowMessages();
}

void TCommonMenu::Parameters1Click()
{
    ShowParameters();
}

TCommonMenu& CommonMenu()
{
    // Created at the first call and kept until the program ends, so the menu handlers that
    // captured its address stay valid.
    static TCommonMenu Menu;
    return Menu;
}

void AddCommonMenuItems(QMenuBar& Menu)
{
    CommonMenu().AddCommonMenuItems(Menu);
}

QString LoggingLevelItemName(int Level)
{
    return MessageLevelToStr(TMessageLevel(Level)).remove(u' ') + QStringLiteral("21");
}

QString LocalHomepageFile()
{
    // Nothing is put between the two parts, so ExeDir() has to end with a slash.
    return ExeDir() + QStringLiteral("ReadMe/index.html");
}

bool ShowGlobalOptions()
{
    return ShowOptions(QStringLiteral("Global Options"), GlobalOptions(), {}, GlobalOptionChanged,
                       GlobalParams());
}

bool ShowFirstRunOptions()
{
    // Only a proposal for the dialog: it sets the option and creates no entry.
    SetGlobalBool(goStartMenuIcon, !SystemMenuEntryExists());
    const bool Confirmed = ShowOptions(QStringLiteral("Global Options"), GlobalOptions(), {},
                                       [](int OptionIndex) {
                                           // Entry options are held back until the dialog is
                                           // confirmed; the other options take effect as they are
                                           // changed.
                                           if (!IsEntryOption(OptionIndex))
                                               GlobalOptionChanged(OptionIndex);
                                       },
                                       GlobalParams());
    if (Confirmed) {
        ShortcutChanged(skStartMenu, goStartMenuIcon);
        ShortcutChanged(skDesktop, goDesktopIcon);
        ShortcutChanged(skQuickLaunch, goQuickLaunchIcon);
        RunAtLoginChanged();
    }
    // Needed after a cancel as well: a proposed menu entry that was never created would otherwise
    // stay switched on in the options.
    ReadSystemOptions();
    return Confirmed;
}

// The new value must already be in the global options, since the effects read it from there. The
// entry options may come back changed, when the system's state differs from the choice.
void GlobalOptionChanged(int OptionIndex)
{
    switch (OptionIndex) {
    case goStartMenuIcon: ShortcutChanged(skStartMenu, goStartMenuIcon); break;
    case goDesktopIcon: ShortcutChanged(skDesktop, goDesktopIcon); break;
    case goQuickLaunchIcon: ShortcutChanged(skQuickLaunch, goQuickLaunchIcon); break;
    case goRunAfterStartUp: RunAtLoginChanged(); break;
    case goShowSplashScreenWhenApplicationStarts:
        if (GlobalBool(goShowSplashScreenWhenApplicationStarts))
            ShowSplash(SplashLogoFile(GraphDir()));
        else
            HideSplash(true);
        break;
    case goWindowBackgroundTexture: ApplyFormBackground(true); break;
    case goWindowBackgroundColor: ApplyFormBackground(false); break;
    default: break;  // the update check reads its options at the next start
    }
}

// An entry that was deleted outside the program shows as off after this call, whatever the option
// held before.
void ReadSystemOptions()
{
    SetGlobalBool(goStartMenuIcon, Shortcut(skStartMenu, saExists));
    SetGlobalBool(goDesktopIcon, Shortcut(skDesktop, saExists));
    SetGlobalBool(goQuickLaunchIcon, Shortcut(skQuickLaunch, saExists));
    SetGlobalBool(goRunAfterStartUp, RunAtLogin(raExists));
}

void InstallFormBackgroundOptions()
{
    // The options are read each time the source is asked, so a later change needs no second
    // installation.
    SetFormBackgroundSource([] {
        return TFormBackgroundOptions{TColor(GlobalNum(goWindowBackgroundColor)),
                                      GlobalBool(goWindowBackgroundTexture)};
    });
}

void TCommonMenu::About1Click()
{
    ShowAbout(MainForm(), AboutLogoFile(GraphDir(), GetProjectInfo(piInternalName)), false);
}

void TCommonMenu::CheckForUpdate1Click()
{
    // A check can outlast the menu. The guarded pointer turns null when the item is destroyed, and
    // the callback then leaves it alone. The second callback ignores its argument, so LastUpdate
    // is set however the check ended.
    const QPointer<QAction> Item = CheckForUpdate1;
    StartExplicitCheck(DefaultUpdateContext(MainIni),
                       {[Item](bool Enabled) { if (Item) Item->setEnabled(Enabled); },
                        [this](bool) { UpdateCheckFinished(NowDateTime()); }});
}
