// Asks an X window to close the way a window manager's close button does, by sending it
// WM_DELETE_WINDOW; a plain X server without a window manager has no other polite way.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::fprintf(stderr, "usage: e2e_close <window id>\n");
        return 2;
    }
    Display* X = XOpenDisplay(nullptr);
    if (!X) {
        std::fprintf(stderr, "e2e_close: no display\n");
        return 2;
    }
    const Window Target = std::strtoul(Argv[1], nullptr, 0);
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Target;
    Event.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
    Event.xclient.data.l[1] = CurrentTime;
    XSendEvent(X, Target, False, NoEventMask, &Event);
    XSync(X, False);
    XCloseDisplay(X);
    return 0;
}
