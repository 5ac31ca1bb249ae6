// The replaceable translation handlers of the lower layers.
#include "uTranslateHook.h"

namespace {

TTranslateHandler& Handler()
{
    // Built on the first call, so a handler can be installed even while globals elsewhere are
    // still being constructed.
    static TTranslateHandler Current;
    return Current;
}

TTranslateWindowHandler& WindowHandler()
{
    static TTranslateWindowHandler Current;
    return Current;
}

} // namespace

QString TranslateText(const QString& Line)
{
    // Calling an empty std::function throws, so an unset handler is tested first and the line
    // returned unchanged.
    return Handler() ? Handler()(Line) : Line;
}

void SetTranslateHandler(TTranslateHandler NewHandler)
{
    Handler() = std::move(NewHandler);
}

void TranslateWindow(QObject* Window)
{
    if (WindowHandler())
        WindowHandler()(Window);
}

void SetTranslateWindowHandler(TTranslateWindowHandler NewHandler)
{
    WindowHandler() = std::move(NewHandler);
}
