// The program's services: installed in this order, removed in the reverse one.
#include "uProgramServices.h"

#include "uCommon_Menu.h"
#include "uDForm.h"
#include "fFind.h"
#include "uAPI_Shell.h"
#include "uDictionary.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uFindHook.h"
#include "uGColor.h"
#include "uMenuHook.h"
#include "uMenus.h"
#include "uMsg.h"
#include "uMsgDlg.h"
#include "uOutputFormat.h"
#include "uSounds.h"
#include "uZoomHook.h"

// Passes settings calls on to MainIni, looked up anew in every call, and connects the program's
// hooks for as long as one TProgramServices lives. The constructor hands the address of its single
// FSettings to the colours, the find dialog and the sounds, so they can be set up before Startup
// creates MainIni. The destructor clears the hooks while that member still exists. Without MainIni
// a call leaves the caller's Value as it was, so a default set beforehand stays in force.
void TMainIniSettings::RWString(const QString& Section, const QString& Ident, QString& Value, bool Save)
{
    if (MainIni)
        MainIni->RWString(Section, Ident, Value, Save);
}

void TMainIniSettings::RWBool(const QString& Section, const QString& Ident, bool& Value, bool Save)
{
    if (MainIni)
        MainIni->RWBool(Section, Ident, Value, Save);
}

void TMainIniSettings::RWNum(const QString& Section, const QString& Ident, int& Value, bool Save)
{
    if (MainIni)
        MainIni->RWNum(Section, Ident, Value, Save);
}

void TMainIniSettings::RWNum(const QString& Section, const QString& Ident, qint64& Value, bool Save)
{
    if (MainIni)
        MainIni->RWNum(Section, Ident, Value, Save);
}

void TMainIniSettings::RWNum(const QString& Section, const QString& Ident, double& Value, bool Save)
{
    if (MainIni)
        MainIni->RWNum(Section, Ident, Value, Save);
}

void TMainIniSettings::RWNum(const QString& Section, const QString& Ident, long double& Value, bool Save)
{
    if (MainIni)
        MainIni->RWNum(Section, Ident, Value, Save);
}

void TMainIniSettings::RWEnum(const QString& Section, const QString& Ident, const QStringList& ValueNames,
                              int& Value, bool Save)
{
    if (MainIni)
        MainIni->RWEnum(Section, Ident, ValueNames, Value, Save);
}

void TMainIniSettings::EraseSection(const QString& Section)
{
    if (MainIni)
        MainIni->EraseSection(Section);
}

namespace {

// A plain function without a context, as it serves as a template argument of MakeRWOptions; it
// tests MainIni itself because it may run at any later save.
void RWMainSoundOptions(bool Save)
{
    if (MainIni)
        RWSoundOptions(*MainIni, Save);
}

// Registered with MainIni, the options are read at once and written at every save and at exit.
void LinkSoundOptions(bool Join)
{
    if (!MainIni)
        return;
    // Built afresh from the same function for joining and leaving, so no registration has to be
    // kept between the two calls.
    const TRWOptions Options = MakeRWOptions<&RWMainSoundOptions>();
    if (Join)
        MainIni->RegisterRW(Options);
    else
        MainIni->UnregisterRW(Options);
}

// The sound of a finished long operation: the desktop's "SystemAsterisk".
void PlayEndOperationSound()
{
    PlayWinSound(WinSoundIndex(QStringLiteral("SystemAsterisk")));
}

} // namespace

TProgramServices::TProgramServices()
{
    InitFolders();
    ReadDisplayFormats();
    InstallMessageDialog();
    SetShellRetryQuestion(OpenFailureRetry);
    InstallDictionaryHooks();
    InstallFormBackgroundOptions();
    InstallMenuLook();
    SetGColorSettings(&FSettings);
    InstallZoomDialogs();
    InstallFindDialog(&FSettings);
    SetSoundsFolder(ExeDir());
    // The folder, this link and the settings are in place before InstallSounds runs.
    SetSoundOptionsLink(LinkSoundOptions);
    SetSoundSettings(&FSettings);
    InstallSounds();
    SetEndOperationSound(PlayEndOperationSound);
}

TProgramServices::~TProgramServices()
{
    // Cleared before FreeSounds, so that a long operation ending later cannot start a sound after
    // they are freed.
    SetEndOperationSound({});
    // Shutdown has already called this while MainIni existed; by now MainIni is null, and
    // LinkSoundOptions would return at once.
    FreeSounds();
    SetSoundSettings(nullptr);
    SetSoundOptionsLink({});
    SetSoundsFolder(QString());
    SetFindHook({});
    SetZoomHook({});
    // FSettings dies with this object, so the pointer to it must not stay behind.
    SetGColorSettings(nullptr);
    SetMenuLookHook({});
    SetFormBackgroundSource({});
    RemoveDictionaryHooks();
    SetShellRetryQuestion({});
    RemoveMessageDialog();
}
