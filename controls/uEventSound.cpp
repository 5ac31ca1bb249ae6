// The replaceable event-sound player of the controls.
#include "uEventSound.h"

namespace {

TEventSoundHandler& Handler()
{
    static TEventSoundHandler Current;
    return Current;
}

} // namespace

void PlayEventSound(int Index, int X, int Width)
{
    if (Handler())
        Handler()(Index, X, Width);
}

void SetEventSoundHandler(TEventSoundHandler NewHandler)
{
    Handler() = std::move(NewHandler);
}
