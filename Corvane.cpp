// Entry point: the application object, the program's services, start-up, the main window, the
// event loop and shutdown.
#include "uApplication.h"
#include "uDForm.h"
#include "uDIniFile.h"
#include "uMain.h"
#include "uParams.h"
#include "uProgramServices.h"
#include "uProjectInfo.h"
#include "uStart.h"

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    App.setApplicationName(GetProjectInfo(piProductName));
    const TProgramServices Services;
    const QStringList Arguments = AbsoluteFileArguments(App.arguments());
    if (!Startup(Arguments))
        return 1;
    auto* Window = new TfMain(*MainIni);
    RegisterSceneParam(*Window);
    QWidget* fMain = Window;
    SetMainForm(fMain);
    fMain->show();
    AfterMainFormCreated(fMain, Arguments);
    App.exec();
    Shutdown(fMain);
    return 0;
}
