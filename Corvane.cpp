// Entry point: the application object, the main window and the event loop.
#include "uApplication.h"
#include "uGColor.h"
#include "uMain.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"
#include "uSounds.h"

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    App.setApplicationName(QStringLiteral("Corvane"));
    ReadDisplayFormats();
    // FIXME: the settings file replaces this when it exists; until then every start begins
    // from the defaults.
    TMemorySettings Settings;
    SetGColorSettings(&Settings);
    InstallZoomDialogs();
    SetSoundsFolder(QCoreApplication::applicationDirPath());
    SetSoundSettings(&Settings);
    InstallSounds();
    TfMain fMain(Settings);
    SetMainForm(&fMain);
    fMain.show();
    const int Result = App.exec();
    FreeSounds();
    return Result;
}
