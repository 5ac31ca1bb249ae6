// The shared File, Options and Help commands that every main menu gets, their handlers, and the
// settings handler of the shell's global settings.
#pragma once

#include "uDateTime.h"

#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// How a document, folder or web address is opened: the shell's open action unless replaced.
using TOpenAction = std::function<void(const QString& FileName)>;

class TCommonMenu {
public:
    TCommonMenu();

    // The "Check For Update..." item, so that a running check can disable it.
    QPointer<QAction> CheckForUpdate1;
    // The "Logging Level" submenu, so that its radio marks can be updated.
    QPointer<QMenu> LoggingLevel1;
    // When the last update check ended; 0 when none has.
    TDateTime LastUpdate = 0;

    // Reads (Save false) or writes the global options, their legacy keys, the run statistics
    // and LastUpdate in MainIni.
    void RWCommon(bool Save);
    // Appends the shared items under the top-level items "File1", "Options1" and "Help1".
    void AddCommonMenuItems(QMenuBar& Menu);
    // Recorded after every update check that ended, failed or not, so that a check that cannot
    // reach its server is tried again after the period, not at every start.
    void UpdateCheckFinished(TDateTime Now);
    void SetOpenAction(TOpenAction Action) { FOpenAction = std::move(Action); }
    // Opens a document, folder or address through the open action.
    void Open(const QString& FileName) const;

    // The handlers.
    void Exit1Click();
    void GlobalOptions1Click();
    void Sounds1Click();
    void ViewIniFile1Click();
    void ViewLogFile1Click();
    void ViewAllLogFiles1Click();
    void LoggingLevelClick(int Level);
    void WebHomepage1Click();
    void LocalHomepage1Click();
    void Messages1Click();
    void Parameters1Click();
    void CheckForUpdate1Click();
    static void About1Click();

private:
    void AddFileItems(QMenu& File);
    void AddOptionsItems(QMenu& Options);
    void AddLogItems(QMenu& Options);
    void AddHelpItems(QMenu& Help);
    void ReadLegacyOptions();

    TOpenAction FOpenAction;
};

// The one common menu of the program.
TCommonMenu& CommonMenu();
void AddCommonMenuItems(QMenuBar& Menu);
// The item name of a level's display name: the blank removed, then "21" ("FatalError21").
QString LoggingLevelItemName(int Level);
// The local help file, "ReadMe/index.html" below the program folder.
QString LocalHomepageFile();

// Shows the global options dialog with GlobalOptionChanged as its change handler; true on OK.
bool ShowGlobalOptions();
// The global options dialog of a first run. It proposes the menu entry, unless an installed
// package gives one, and writes the desktop and run-at-login entries only when it is confirmed:
// a cancelled dialog leaves the desktop as it was. True on OK.
bool ShowFirstRunOptions();
// The effect of a changed global option at once: shortcuts, run at login, window background.
void GlobalOptionChanged(int OptionIndex);
// Sets the options the system keeps itself (the shortcuts and the run-at-login entry) from the
// system's real state.
void ReadSystemOptions();
// The form background follows the global options from now on.
void InstallFormBackgroundOptions();
