// Entry point: the application object, start-up, the main window, the event loop and shutdown.
#include "uApplication.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uGColor.h"
#include "uMain.h"
#include "uMsgDlg.h"
#include "uOutputFormat.h"
#include "uProjectInfo.h"
#include "uSounds.h"
#include "uStart.h"

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    App.setApplicationName(GetProjectInfo(piProductName));
    SetDesktopIdentity(QStringLiteral(CORVANE_APP_ID));
    InitFolders();
    ReadDisplayFormats();
    InstallMessageDialog();
    const QStringList Arguments = App.arguments();
    if (!Startup(Arguments))
        return 1;
    SetGColorSettings(MainIni);
    InstallZoomDialogs();
    SetSoundsFolder(QCoreApplication::applicationDirPath());
    SetSoundSettings(MainIni);
    InstallSounds();
    QWidget* fMain = new TfMain(*MainIni);
    SetMainForm(fMain);
    fMain->show();
    AfterMainFormCreated(fMain, Arguments);
    App.exec();
    FreeSounds();
    Shutdown(fMain);
    return 0;
}
