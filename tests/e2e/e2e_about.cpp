// Shows the About window as the Help menu does, on the real display, until it is closed.
#include "uAbout.h"
#include "uApplication.h"
#include "uFiles.h"
#include "uProjectInfo.h"

#include <QApplication>

int main(int Argc, char** Argv)
{
    QApplication App(Argc, Argv);
    SelectApplicationFont();
    ShowAbout(nullptr, AboutLogoFile(GraphDir(), GetProjectInfo(piInternalName)), false);
    const int Result = App.exec();
    FreeAboutForm();
    return Result;
}
