// The common menu items: their structure under File, Options and Help, their handlers, the
// Logging Level radio group, the settings handler with its legacy keys, and the effects of the
// global options on the desktop entries and the window background.
#include "IniTestSupport.h"
#include "uCommon.h"
#include "uCommon_Menu.h"
#include "uDForm.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uLog.h"
#include "uOptions.h"
#include "ufOptions.h"

#include <QCheckBox>

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// Builds menu bars with the named top-level menus, lets AddCommonMenuItems fill them, and triggers
// the resulting actions to see their effect. The items act on process-wide state: the global
// options and parameters, MainIni, MainLog and the main form. The fixture copies the options and
// parameters before each test and puts them back afterwards, and it deletes the ini file object
// and the log that a test created. Files that would be opened are recorded through the open action
// instead. Later tests cover storage of the settings and how changed options reach desktop entries
// and forms.
class CommonMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SavedOptions = GlobalOptions();
        SavedParams = GlobalParams();
        // The handlers pass file names to this action, so a test can compare Opened with what the
        // user would have seen opened.
        CommonMenu().SetOpenAction([this](const QString& File) { Opened << File; });
    }
    void TearDown() override
    {
        GlobalOptions() = SavedOptions;
        GlobalParams() = SavedParams;
        delete MainIni;
        MainIni = nullptr;
        // The pointer is cleared in the same step that fetches it, so a later load finds null and
        // not a deleted log.
        delete MainLog.exchange(nullptr);
        SetMainForm(nullptr);
    }
    // A menu bar with the three top-level items; File optionally with an item of its own.
    static std::unique_ptr<QMenuBar> MakeMenu(bool FileHasItem)
    {
        auto Bar = std::make_unique<QMenuBar>();
        // Dropping the last character makes the caption, so File1 is shown as File. The object
        // name keeps the digit, and AddCommonMenuItems finds the menus by that name.
        for (const char* Name : {"File1", "Options1", "Help1"})
            Bar->addMenu(QString::fromLatin1(Name).chopped(1))->setObjectName(QLatin1String(Name));
        if (FileHasItem)
            Bar->findChild<QMenu*>("File1")->addAction("Open");
        // Options always starts with an item, so a separator is expected before the common ones.
        Bar->findChild<QMenu*>("Options1")->addAction("View Results")->setObjectName("Results1");
        return Bar;
    }
    // The names of a menu's items, "-" for a separator.
    static QStringList Names(const QMenu* Menu)
    {
        QStringList List;
        // A submenu is listed by the name of its QMenu, because that is where the name is set. An
        // item without a name gives an empty string, as "Open" does.
        for (const QAction* A : Menu->actions())
            List << (A->isSeparator() ? QStringLiteral("-") : A->menu() ? A->menu()->objectName() : A->objectName());
        return List;
    }
    static QAction* Item(QMenuBar& Bar, const QString& Name) { return Bar.findChild<QAction*>(Name); }
    // Empty text writes no file, so the ini object starts from a name with nothing behind it.
    // MainIni is overwritten without deleting an earlier object, so call this once per test.
    void MakeIni(const QByteArray& Text)
    {
        const QString Name = Dir.filePath("Corvane.ini");
        if (!Text.isEmpty())
            WriteFileBytes(Name, Text);
        MainIni = new TDIniFile(Name);
    }

    QTemporaryDir Dir;
    TOptions SavedOptions;
    TOptionParams SavedParams;
    QStringList Opened;
};

} // namespace

TEST_F(CommonMenuTest, ItemsFollowInTheirOrderWithSeparatorsOnlyAfterItems)
{
    // In an empty File menu Exit comes first and gets no separator. With "Open" there, the list is
    // an unnamed item, a separator and Exit1.
    for (bool FileHasItem : {false, true}) {
        SCOPED_TRACE(FileHasItem ? "File with an item" : "empty File");
        auto Bar = MakeMenu(FileHasItem);
        AddCommonMenuItems(*Bar);
        EXPECT_EQ(Names(Bar->findChild<QMenu*>("File1")),
                  FileHasItem ? QStringList({"", "-", "Exit1"}) : QStringList({"Exit1"}));
        EXPECT_EQ(Names(Bar->findChild<QMenu*>("Options1")),
                  QStringList({"Results1", "-", "GlobalOptions1", "Sounds1", "ViewIniFile1", "Log1"}));
        EXPECT_EQ(Names(Bar->findChild<QMenu*>("Log1")),
                  QStringList({"ViewLogFile1", "ViewAllLogFiles1", "LoggingLevel1"}));
        EXPECT_EQ(Names(Bar->findChild<QMenu*>("Help1")),
                  QStringList({"WebHomepage1", "Messages1", "Parameters1", "-", "CheckForUpdate1", "About"}))
            << "no local homepage without its file; a separator always before the update items";
        EXPECT_EQ(Names(Bar->findChild<QMenu*>("LoggingLevel1")),
                  QStringList({"Confirmation21", "Debug21", "Information21", "Warning21", "Error21",
                               "FatalError21", "None21"}));
    }
}

TEST_F(CommonMenuTest, CaptionsAndShortCutAreTheShellsOwn)
{
    auto Bar = MakeMenu(false);
    AddCommonMenuItems(*Bar);
    const struct {
        const char* Name;
        const char* Caption;
    } Items[] = {
        {"Exit1", "Exit"},
        {"GlobalOptions1", "Global Options..."},
        {"Sounds1", "Sounds..."},
        {"ViewIniFile1", "View Options File"},
        {"ViewLogFile1", "View Log File"},
        {"ViewAllLogFiles1", "View All Log Files"},
        {"FatalError21", "Fatal Error"},
        {"WebHomepage1", "Web Homepage"},
        {"Messages1", "View Messages..."},
        {"Parameters1", "View Parameters..."},
    };
    for (const auto& I : Items) {
        SCOPED_TRACE(I.Name);
        ASSERT_NE(Item(*Bar, I.Name), nullptr);
        EXPECT_EQ(Item(*Bar, I.Name)->text(), I.Caption);
    }
    EXPECT_EQ(Bar->findChild<QMenu*>("Log1")->title(), "Log");
    EXPECT_EQ(Bar->findChild<QMenu*>("LoggingLevel1")->title(), "Logging Level");
    // Ctrl+Q quits as on the rest of the desktop; Alt+F4 stays for those used to it.
    EXPECT_EQ(Item(*Bar, "Exit1")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_F4)}));
}

TEST_F(CommonMenuTest, OnlyTheTopLevelItemsThatExistGetItemsAndTheLastOfANameWins)
{
    // Two menus share the name Help1 and only the second is filled. There is no File1 or Options1,
    // so their items aren't created anywhere.
    QMenuBar Bar;
    Bar.addMenu("Help")->setObjectName("Help1");
    QMenu* Second = Bar.addMenu("Help again");
    Second->setObjectName("Help1");
    Bar.addMenu("Other")->setObjectName("Other1");
    AddCommonMenuItems(Bar);
    EXPECT_TRUE(Bar.actions()[0]->menu()->actions().isEmpty());
    EXPECT_EQ(Names(Second), QStringList({"WebHomepage1", "Messages1", "Parameters1", "-", "CheckForUpdate1", "About"}));
    EXPECT_EQ(Item(Bar, "Exit1"), nullptr);
    EXPECT_EQ(Item(Bar, "GlobalOptions1"), nullptr);
}

TEST_F(CommonMenuTest, LocalHomepageOnlyWhenItsFileExists)
{
    // The file must exist before the items are added, because that is when the homepage item is
    // decided on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(LocalHomepageFile()).absolutePath()));
    WriteFileBytes(LocalHomepageFile(), "<html></html>");
    auto Bar = MakeMenu(false);
    AddCommonMenuItems(*Bar);
    // Removing the file now doesn't take the item away, and its handler still passes the name to
    // the open action.
    QFile::remove(LocalHomepageFile());
    EXPECT_EQ(Names(Bar->findChild<QMenu*>("Help1")),
              QStringList({"WebHomepage1", "LocalHomepage1", "Messages1", "Parameters1", "-", "CheckForUpdate1", "About"}));
    Item(*Bar, "LocalHomepage1")->trigger();
    EXPECT_EQ(Opened, QStringList{LocalHomepageFile()});
}

TEST_F(CommonMenuTest, LoggingLevelMarksTheLogsLevelAndSetsANewOne)
{
    // The log is set before the items are made, and its level is marked without any menu being
    // opened.
    MainLog = new TLog(Dir.filePath("test.log"), mlWarning, true);
    auto Bar = MakeMenu(false);
    AddCommonMenuItems(*Bar);
    QMenu* Levels = Bar->findChild<QMenu*>("LoggingLevel1");
    // Position, stored data and level number agree. Debug21 stands at position 1 and carries 1, so
    // reordering the items without the levels would break the handler.
    for (int I = 0; I < 7; ++I) {
        QAction* A = Levels->actions()[I];
        EXPECT_TRUE(A->isCheckable());
        EXPECT_EQ(A->data().toInt(), I);
        EXPECT_EQ(A->isChecked(), I == mlWarning);
    }
    ASSERT_NE(Levels->actions()[0]->actionGroup(), nullptr);
    // The exclusive group is what unchecks Warning21 when Debug21 is triggered below.
    EXPECT_TRUE(Levels->actions()[0]->actionGroup()->isExclusive());
    Item(*Bar, "Debug21")->trigger();
    EXPECT_EQ(MainLog.load()->LoggingLevel(), mlDebug);
    EXPECT_TRUE(Item(*Bar, "Debug21")->isChecked());
    EXPECT_FALSE(Item(*Bar, "Warning21")->isChecked());
}

TEST_F(CommonMenuTest, NoLevelIsMarkedWithoutALog)
{
    auto Bar = MakeMenu(false);
    AddCommonMenuItems(*Bar);
    // MainLog is null here, and an exclusive group may have no checked action at all.
    for (const QAction* A : Bar->findChild<QMenu*>("LoggingLevel1")->actions())
        EXPECT_FALSE(A->isChecked());
}

TEST_F(CommonMenuTest, ExitClosesTheMainWindow)
{
    QWidget Main;
    // The window has to be visible first, or the check after Exit would prove nothing.
    Main.show();
    SetMainForm(&Main);
    auto Bar = MakeMenu(false);
    AddCommonMenuItems(*Bar);
    Item(*Bar, "Exit1")->trigger();
    EXPECT_FALSE(Main.isVisible());
}

TEST_F(CommonMenuTest, ViewOptionsFileSavesTheCurrentValuesBeforeOpening)
{
    MakeIni({});
    // The values reach the file through this registered handler, which the menu item runs by way
    // of MainIni before it opens the file.
    MainIni->RegisterRW(MakeRWOptions<&TCommonMenu::RWCommon>(&CommonMenu()));
    GlobalParams()[goCheckForUpdateDaysPeriod].Num = 42;
    QByteArray OnDisk;
    // Reads the file at the moment it is opened. Reading it after the trigger could not tell a
    // save before opening from one after it.
    CommonMenu().SetOpenAction([&](const QString& File) {
        Opened << File;
        OnDisk = ReadFileBytes(File);
    });
    auto Bar = MakeMenu(false);
    AddCommonMenuItems(*Bar);
    Item(*Bar, "ViewIniFile1")->trigger();
    EXPECT_EQ(Opened, QStringList{MainIni->FileName()});
    EXPECT_TRUE(OnDisk.contains("[Global Options]"));
    EXPECT_TRUE(OnDisk.contains("CheckForUpdateDaysPeriod=42"));
    MainIni->UnregisterRW(MakeRWOptions<&TCommonMenu::RWCommon>(&CommonMenu()));
}

TEST_F(CommonMenuTest, LogItemsOpenTheLogFileAndItsFolder)
{
    auto Bar = MakeMenu(false);
    AddCommonMenuItems(*Bar);
    // Without a log the item falls back to MainLogFile(). The log is looked up when the item is
    // triggered, so the one created next is used although the menu already exists.
    Item(*Bar, "ViewLogFile1")->trigger();
    MainLog = new TLog(Dir.filePath("own.log"), mlInformation, true);
    Item(*Bar, "ViewLogFile1")->trigger();
    Item(*Bar, "ViewAllLogFiles1")->trigger();
    // The third name is the folder of MainLogFile(), not that of the log currently in use.
    EXPECT_EQ(Opened, QStringList({MainLogFile(), MainLog.load()->FileName(),
                                   QFileInfo(MainLogFile()).absolutePath()}));
}

TEST_F(CommonMenuTest, LegacyKeysBecomeDefaultsAndGoAtTheNextSave)
{
    // These keys lie in the old [Options] section. ViewSplashScreen=0 has to switch off the option
    // that is now called ShowSplashScreenWhenApplicationStarts.
    MakeIni("[Options]\r\nViewSplashScreen=0\r\nAutomaticallyCheckForUpdate=1\r\nLastUpdate=2026-01-02 03:04:05\r\n");
    CommonMenu().RWCommon(false);
    EXPECT_FALSE(GlobalBool(goShowSplashScreenWhenApplicationStarts));
    EXPECT_TRUE(GlobalBool(goAutomaticallyCheckForUpdate));
    // Counted in days from 30 December 1899, the date in the file is about 46024, just above this
    // bound. An unread value would fail the check.
    EXPECT_GT(CommonMenu().LastUpdate, 46000);
    // Saving writes the splash screen value under its new name in [Global Options] and removes the
    // two old keys. LastUpdate stays in [Options].
    CommonMenu().RWCommon(true);
    EXPECT_FALSE(MainIni->ValueExists("Options", "ViewSplashScreen"));
    EXPECT_FALSE(MainIni->ValueExists("Options", "AutomaticallyCheckForUpdate"));
    EXPECT_EQ(MainIni->ReadString("Global Options", "ShowSplashScreenWhenApplicationStarts", ""), "0");
    EXPECT_TRUE(MainIni->ValueExists("Options", "LastUpdate"));
}

TEST_F(CommonMenuTest, FinishedUpdateCheckIsStoredForTheNextStart)
{
    MakeIni({});
    CommonMenu().UpdateCheckFinished(46000.5);
    CommonMenu().RWCommon(true);
    // Clearing the field makes sure that the value checked below comes from MainIni. The half day
    // in 46000.5 shows that the time of day is kept along with the date.
    CommonMenu().LastUpdate = 0;
    CommonMenu().RWCommon(false);
    EXPECT_DOUBLE_EQ(CommonMenu().LastUpdate, 46000.5);
}

TEST_F(CommonMenuTest, DesktopOptionsCreateAndDeleteTheirEntriesAtOnce)
{
    const struct {
        TGlobalOption Option;
        std::function<bool()> Exists;
    } Cases[] = {
        {goStartMenuIcon, [] { return Shortcut(skStartMenu, saExists); }},
        {goDesktopIcon, [] { return Shortcut(skDesktop, saExists); }},
        {goRunAfterStartUp, [] { return RunAtLogin(raExists); }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(GlobalOptions()[C.Option].Name.toStdString());
        // The sequence creates the entry, deletes it and creates it again, so both directions are
        // covered and the entry exists when the system's state is read.
        for (bool On : {true, false, true}) {
            SetGlobalBool(C.Option, On);
            GlobalOptionChanged(C.Option);
            EXPECT_EQ(C.Exists(), On);
        }
        ReadSystemOptions();
        EXPECT_TRUE(GlobalBool(C.Option)) << "the option follows the system's state";
        SetGlobalBool(C.Option, false);
        // GlobalOptionChanged acts on the value set just before it, so here it deletes the entry
        // again.
        GlobalOptionChanged(C.Option);
        ReadSystemOptions();
        EXPECT_FALSE(GlobalBool(C.Option));
    }
}

TEST_F(CommonMenuTest, BackgroundOptionsReachEveryFormAtOnce)
{
    // From here on forms take their background from the global options. The empty source at the
    // end of the test undoes this.
    InstallFormBackgroundOptions();
    TDForm Form;
    // Form owns this second form and deletes it. It is here to show that a change also reaches a
    // form that belongs to another.
    auto* Owned = new TDForm(&Form);
    GlobalParams()[goWindowBackgroundColor].Num = std::int32_t(clTeal);
    SetGlobalBool(goWindowBackgroundTexture, false);
    // The options are read live, so the new values show here before GlobalOptionChanged has been
    // called. That call is what passes them on to the existing forms.
    EXPECT_EQ(FormBackgroundOptions().Color, clTeal);
    EXPECT_FALSE(FormBackgroundOptions().Texture);
    GlobalOptionChanged(goWindowBackgroundColor);
    EXPECT_EQ(Form.Color(), clTeal);
    EXPECT_EQ(Owned->Color(), clTeal);
    GlobalParams()[goWindowBackgroundColor].Num = std::int32_t(clMaroon);
    // Only the texture option is reported as changed, yet the new colour arrives too, because
    // either option reapplies the whole background.
    GlobalOptionChanged(goWindowBackgroundTexture);
    EXPECT_EQ(Owned->Color(), clMaroon);
    SetFormBackgroundSource({});
}

TEST_F(CommonMenuTest, TurningTheDesktopIconOffInTheDialogDeletesItsEntry)
{
    ASSERT_TRUE(Shortcut(skDesktop, saCreate));
    // Takes the existing entry over into the options, so the dialog opens with the box checked and
    // unchecking it counts as a change.
    ReadSystemOptions();
    // The dialog gets GlobalOptionChanged as its callback, so Apply creates or deletes the entry
    // without a further call from the test.
    TfOptions Dialog("Global Options", GlobalOptions(), {}, GlobalOptionChanged, GlobalParams());
    // The cast isn't checked at run time and relies on this option being edited with a check box.
    auto* Desktop = static_cast<QCheckBox*>(Dialog.Editor(goDesktopIcon));
    ASSERT_TRUE(Desktop->isChecked());
    Desktop->setChecked(false);
    Dialog.Apply();
    EXPECT_FALSE(Shortcut(skDesktop, saExists));
    Desktop->setChecked(true);
    Dialog.Apply();
    EXPECT_TRUE(Shortcut(skDesktop, saExists));
    // TearDown restores the options but doesn't delete desktop entries, so the test removes its
    // own.
    Shortcut(skDesktop, saDelete);
}
