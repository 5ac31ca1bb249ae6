// The replaceable live dialogs of the image view's zoom menu.
#include "uZoomHook.h"

namespace {

TZoomHook& Current()
{
    static TZoomHook Hook;
    return Hook;
}

} // namespace

const TZoomHook& ZoomHook()
{
    return Current();
}

void SetZoomHook(TZoomHook Hook)
{
    Current() = std::move(Hook);
}
