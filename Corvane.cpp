// Entry point: the log and the settings file, the main window and the event loop, then the
// shutdown in the reverse order.
#include "uApplication.h"
#include "uDIniFile.h"
#include "uFiles.h"
#include "uLog.h"
#include "uMain.h"
#include "uOutputFormat.h"
#include "uParams.h"
#include "uProjectInfo.h"
#include "uProjectVersion.h"

namespace {

void RWShellSettings(bool Save)
{
    RWStatistics(MainIni, Save);
}

void RegisterWindowParams(TfMain& fMain)
{
    RegisterParam(QStringLiteral("Help"), QStringLiteral("Displays this help dialog"),
                  [](const QString&) { ShowParameters(); });
    RegisterParam(QStringLiteral("Minimized"), QStringLiteral("Minimizes application"),
                  [&fMain](const QString&) { fMain.setWindowState(fMain.windowState() | Qt::WindowMinimized); });
    RegisterParam(QStringLiteral("Exit"), QStringLiteral("Exits program"),
                  [](const QString&) { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
}

int RunMainWindow(TApplication& App, TDIniFile& Ini)
{
    TfMain fMain(Ini);
    SetMainForm(&fMain);
    RegisterWindowParams(fMain);
    ReadCommandLine(CommandLineFromArguments(App.arguments()));
    fMain.show();
    return App.exec();
}

} // namespace

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    App.setApplicationName(GetProjectInfo(piProductName));
    ReadDisplayFormats();
    InitFolders();
    CreateMainLog();
    RegisterLogParam();
    int Result = 0;
    {
        TDIniFile Ini(MainIniFile());
        MainIni = &Ini;
        const TRWOptions ShellSettings = MakeRWOptions<&RWShellSettings>();
        Ini.RegisterRW(ShellSettings);
        Result = RunMainWindow(App, Ini);
        Ini.UnregisterRW(ShellSettings);
        MainIni = nullptr;
    }
    FreeMainLog();
    return Result;
}
