// Entry point: the command line that draws without a window, or the application object, the
// program's services, start-up, the main window, the event loop and shutdown.
#include "uApplication.h"
#include "uDForm.h"
#include "uDIniFile.h"
#include "uMain.h"
#include "uMain_Batch.h"
#include "uParams.h"
#include "uProgramServices.h"
#include "uProjectInfo.h"
#include "uStart.h"
#include "uStart_Quit.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// The toolkit's own notes (such as a missing runtime folder) would break the promise of one line
// on the standard error for a bad input and none otherwise.
void QuietToolkit(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type == QtFatalMsg)
        std::fprintf(stderr, "Corvane: %s\n", qPrintable(Message));
}

// No window, no display, no settings, no log, no other instance: only the scene and its files.
int RunCommandLine(int Argc, char** Argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietToolkit);
    const QGuiApplication App(Argc, Argv);
    QTextStream Out(stdout), Err(stderr);
    return RunBatch(App.arguments().mid(1), Out, Err);
}

} // namespace

int main(int Argc, char** Argv)
{
    QStringList Raw;
    for (int I = 1; I < Argc; ++I)
        Raw << QString::fromLocal8Bit(Argv[I]);
    if (IsBatchCommandLine(Raw))
        return RunCommandLine(Argc, Argv);
    TApplication App(Argc, Argv);
    App.setApplicationName(GetProjectInfo(piProductName));
    SetDesktopIdentity(QStringLiteral(CORVANE_APP_ID));
    SetCommandLineUsage(BatchUsage());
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
    RunMainLoop();
    Shutdown(fMain);
    return 0;
}
