// Shows the About window as the Help menu does, on the real display, until it is closed. With
// --layout it prints, from the offscreen platform, the window's size and its picture's place as
// the font in use lays them out ("344x451 320x180+12+12" at the design font).
#include "uAbout.h"
#include "uApplication.h"
#include "uDImage.h"
#include "uFiles.h"
#include "uProjectInfo.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int Argc, char** Argv)
{
    const bool Layout = Argc > 1 && std::strcmp(Argv[1], "--layout") == 0;
    if (Layout)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(Argc, Argv);
    SelectApplicationFont();
    if (Layout) {
        const TfAbout About;
        const QRect Picture = About.ImageAbout->geometry();
        std::printf("%dx%d %dx%d+%d+%d\n", About.width(), About.height(), Picture.width(), Picture.height(),
                    Picture.x(), Picture.y());
        return 0;
    }
    ShowAbout(nullptr, AboutLogoFile(GraphDir(), GetProjectInfo(piInternalName)), false);
    const int Result = App.exec();
    FreeAboutForm();
    return Result;
}
