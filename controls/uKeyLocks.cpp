// Scroll Lock from the X keyboard extension's indicators, behind a replaceable reader.
#include "uKeyLocks.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
// Xlib's macros (None, Bool, Status …) clash with Qt's names: it comes after every Qt header.
#include <X11/XKBlib.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// The indicator most keymaps give Scroll Lock, for a keymap that does not name it.
constexpr int UsualScrollLockIndicator = 2;

bool X11ScrollLockOn()
{
    auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* Dpy = X11 ? X11->display() : nullptr;
    if (!Dpy)
        return false;
    int Index = UsualScrollLockIndicator;
    if (const Atom Name = XInternAtom(Dpy, "Scroll Lock", True); Name != 0)
        XkbGetNamedIndicator(Dpy, Name, &Index, nullptr, nullptr, nullptr);
    unsigned int State = 0;
    if (Index < 0 || Index > 31 || XkbGetIndicatorState(Dpy, XkbUseCoreKbd, &State) != Success)
        return false;
    return State & (1u << Index);
}
#else
bool X11ScrollLockOn()
{
    return false;
}
#endif

std::function<bool()>& Reader()
{
    static std::function<bool()> Current;
    return Current;
}

} // namespace

bool ScrollLockOn()
{
    return Reader() ? Reader()() : X11ScrollLockOn();
}

void SetScrollLockReader(std::function<bool()> NewReader)
{
    Reader() = std::move(NewReader);
}
