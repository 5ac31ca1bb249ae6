// The replaceable event-sound player and registry of the controls.
#include "uEventSound.h"

#include <utility>
#include <vector>

namespace {

TEventSoundHandler& Handler()
{
    static TEventSoundHandler Current;
    return Current;
}

struct TPendingSounds {
    QStringList Names;
    bool Disabled = false;
};

struct TRegistry {
    TEventSoundRegistrar Registrar;
    // Everything registered, so that a registry installed later (or again) gets the same
    // indices the controls play by.
    std::vector<TPendingSounds> Registered;
};

TRegistry& Registry()
{
    static TRegistry Current;
    return Current;
}

} // namespace

void PlayControlEventSound(int Index, int X, int Width)
{
    if (Handler())
        Handler()(Index, X, Width);
}

void SetEventSoundHandler(TEventSoundHandler NewHandler)
{
    Handler() = std::move(NewHandler);
}

void RegisterEventSounds(const QStringList& Names, bool Disabled)
{
    Registry().Registered.push_back({Names, Disabled});
    if (Registry().Registrar)
        Registry().Registrar(Names, Disabled);
}

void SetEventSoundRegistrar(TEventSoundRegistrar Registrar)
{
    Registry().Registrar = std::move(Registrar);
    if (!Registry().Registrar)
        return;
    for (const TPendingSounds& Sounds : Registry().Registered)
        Registry().Registrar(Sounds.Names, Sounds.Disabled);
}
