// The replaceable menu look of the controls' menus.
#include "uMenuHook.h"

namespace {

TMenuLookHook& Current()
{
    static TMenuLookHook Hook;
    return Hook;
}

} // namespace

void SetMenuLookHook(TMenuLookHook Hook)
{
    Current() = std::move(Hook);
}

void ApplyMenuLook(QMenu& Menu)
{
    if (Current())
        Current()(Menu);
}
