// The replaceable text filter and find dialog of the grid view.
#include "uFindHook.h"

namespace {

TFindHook& Current()
{
    static TFindHook Hook;
    return Hook;
}

} // namespace

const TFindHook& FindHook()
{
    return Current();
}

void SetFindHook(TFindHook Hook)
{
    Current() = std::move(Hook);
}
