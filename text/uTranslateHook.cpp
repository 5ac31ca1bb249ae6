// The replaceable translation handler of the lower layers.
#include "uTranslateHook.h"

namespace {

TTranslateHandler& Handler()
{
    static TTranslateHandler Current;
    return Current;
}

} // namespace

QString TranslateText(const QString& Line)
{
    return Handler() ? Handler()(Line) : Line;
}

void SetTranslateHandler(TTranslateHandler NewHandler)
{
    Handler() = std::move(NewHandler);
}
