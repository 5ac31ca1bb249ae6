// The program's services: installed in this order, removed in the reverse one.
#include "uProgramServices.h"

#include "uCommon_Menu.h"
#include "uDForm.h"
#include "uDictionary.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uGColor.h"
#include "uMenuHook.h"
#include "uMenus.h"
#include "uMsgDlg.h"
#include "uOutputFormat.h"
#include "uSounds.h"
#include "uZoomHook.h"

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

TProgramServices::TProgramServices()
{
    InitFolders();
    ReadDisplayFormats();
    InstallMessageDialog();
    InstallDictionaryHooks();
    InstallFormBackgroundOptions();
    InstallMenuLook();
    SetGColorSettings(&FSettings);
    InstallZoomDialogs();
    SetSoundsFolder(ExeDir());
    SetSoundSettings(&FSettings);
    InstallSounds();
}

TProgramServices::~TProgramServices()
{
    FreeSounds();
    SetSoundSettings(nullptr);
    SetSoundsFolder(QString());
    SetZoomHook({});
    SetGColorSettings(nullptr);
    SetMenuLookHook({});
    SetFormBackgroundSource({});
    RemoveDictionaryHooks();
    RemoveMessageDialog();
}
