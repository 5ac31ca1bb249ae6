// Entry point: the application object, the program's services, start-up, the main window, the
// event loop and shutdown.
#include "uApplication.h"
#include "uDForm.h"
#include "uDIniFile.h"
#include "uMain.h"
#include "uProgramServices.h"
#include "uProjectInfo.h"
#include "uStart.h"
#include "uStart_Quit.h"

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    App.setApplicationName(GetProjectInfo(piProductName));
    SetDesktopIdentity(QStringLiteral(CORVANE_APP_ID));
    const TProgramServices Services;
    const QStringList Arguments = App.arguments();
    if (!Startup(Arguments))
        return 1;
    QWidget* fMain = new TfMain(*MainIni);
    SetMainForm(fMain);
    fMain->show();
    AfterMainFormCreated(fMain, Arguments);
    RunMainLoop();
    Shutdown(fMain);
    return 0;
}
