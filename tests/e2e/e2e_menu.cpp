// Tells where the main window's menu bar and one of its titles lie, for a language: a twin of
// the window is built offscreen and translated as the program translates it.
//
//   e2e_menu <languages folder> <language> <menu name>   prints "x y" of the title's centre,
//                                                         then "x y w h" of the menu bar,
//                                                         both window-relative, then the
//                                                         number of the menu's own items
#include "uApplication.h"
#include "uDictionary.h"
#include "uMain.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cstdio>

int main(int Argc, char** Argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(Argc, Argv);
    SelectApplicationFont();  // as the program's application object does
    ReadDisplayFormats();
    const QStringList Args = App.arguments().mid(1);
    if (Args.size() != 3) {
        std::fprintf(stderr, "usage: e2e_menu <languages folder> <language> <menu name>\n");
        return 2;
    }
    TDictionary Language({Args[0] + '/', Args[1], nullptr});
    TMemorySettings Settings;
    TfMain Twin(Settings);
    Twin.show();
    // The program opens at its designed size on the test server's larger screen; the offscreen
    // screen holds a new window to its own size, where the input row would wrap.
    Twin.resize(Twin.Designed(QSize(906, 648)));
    Language.TranslateForm(&Twin);
    const QMenu* Menu = Twin.findChild<QMenu*>(Args[2]);
    if (!Menu)
        return 2;
    const QRect Title = Twin.MainMenu1->actionGeometry(Menu->menuAction());
    const QPoint Centre = Twin.MainMenu1->mapTo(&Twin, Title.center());
    const QPoint Bar = Twin.MainMenu1->mapTo(&Twin, QPoint(0, 0));
    // The items the keyboard steps over before the shared ones the program adds after them.
    const qsizetype Items = std::ranges::count_if(Menu->actions(), [](QAction* A) { return !A->isSeparator(); });
    std::printf("%d %d\n%d %d %d %d\n%d\n", Centre.x(), Centre.y(), Bar.x(), Bar.y(), Twin.MainMenu1->width(),
                Twin.MainMenu1->height(), int(Items));
    return 0;
}
