// Scroll Lock read from the X server under Xvfb: the program's reader follows the keyboard's
// indicator as another client sets it, and a grid's Down key scrolls while it is on.
// Exit code 0 when everything held; the failures are printed.
#include "uDView.h"
#include "uKeyLocks.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

// Xlib's macros clash with Qt's names: it comes after every Qt header.
#include <X11/XKBlib.h>

namespace {

int Failures = 0;

void Check(bool Holds, const char* What)
{
    if (!Holds) {
        std::printf("failed: %s\n", What);
        ++Failures;
    }
}

// Another client of the display, as a keyboard or "xset led" would change the indicator.
void SetIndicator(Display* Dpy, bool On)
{
    const Atom Name = XInternAtom(Dpy, "Scroll Lock", False);
    XkbSetNamedIndicator(Dpy, Name, True, On ? True : False, False, nullptr);
    XSync(Dpy, False);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    Display* Dpy = XOpenDisplay(nullptr);
    if (!Dpy) {
        std::printf("no display\n");
        return 1;
    }
    SetIndicator(Dpy, false);
    Check(!ScrollLockOn(), "off while the indicator is off");
    SetIndicator(Dpy, true);
    Check(ScrollLockOn(), "on while the indicator is on");

    TDView View;
    View.AddColumn("Row", 80);
    View.OnGetData = [](TDView&, QString& Text, int, int Row, const QRect&) { Text = QString::number(Row); };
    View.SetRowCount(100);
    View.resize(200, 150);
    View.show();
    Check(QTest::qWaitForWindowExposed(&View), "the grid shows");
    View.repaint();
    View.SelectRow(0);
    QTest::keyClick(&View, Qt::Key_Down);
    Check(View.ActualRow() == 0 && View.GetImageOffset().y() == View.RowHeight(), "Down scrolls under Scroll Lock");
    SetIndicator(Dpy, false);
    QTest::keyClick(&View, Qt::Key_Down);
    Check(View.ActualRow() == 1, "Down moves the current row without Scroll Lock");
    XCloseDisplay(Dpy);
    if (Failures == 0)
        std::printf("Scroll Lock test passed\n");
    return Failures == 0 ? 0 : 1;
}
