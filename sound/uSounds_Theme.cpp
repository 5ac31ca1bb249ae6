// The desktop's own event sounds: the freedesktop sound theme played through libcanberra.
#include "uSounds.h"

#include "uLog.h"
#include "uSoundPlayer.h"

#include <canberra.h>

#include <array>

namespace {

struct TWinSound {
    const char* Name;     // the event's name in the settings and the program
    const char* EventId;  // the sound theme's name for it
};

const std::array<TWinSound, WinSoundCount> WinSounds{{
    {"SystemAsterisk", "dialog-information"}, {"Close", "window-close"}, {"SystemHand", "dialog-error"},
    {".Default", "bell"}, {"SystemExclamation", "dialog-warning"}, {"SystemExit", "service-logout"},
    {"Maximize", "window-maximized"}, {"MenuCommand", "menu-click"}, {"MenuPopup", "menu-popup"},
    {"Minimize", "window-minimized"}, {"Open", "window-new"}, {"AppGPFault", "dialog-error"},
    {"SystemQuestion", "dialog-question"}, {"RestoreDown", "window-unmaximized"},
    {"RestoreUp", "window-unminimized"}, {"SystemStart", "desktop-login"},
}};

// One context for the run; made on first use. A failure is logged once and leaves the
// sounds silent.
ca_context* Context()
{
    static ca_context* Made = [] {
        ca_context* C = nullptr;
        if (ca_context_create(&C) != CA_SUCCESS)
            return static_cast<ca_context*>(nullptr);
        ca_context_change_props(C, CA_PROP_APPLICATION_NAME, "Corvane", nullptr);
        return C;
    }();
    return Made;
}

bool ThemeFailureLogged = false;

} // namespace

QString WinSoundName(int Index)
{
    return Index >= 0 && Index < WinSoundCount ? QLatin1String(WinSounds[std::size_t(Index)].Name) : QString();
}

int WinSoundIndex(const QString& Name)
{
    for (int Index = 0; Index < WinSoundCount; ++Index)
        if (WinSoundName(Index) == Name)
            return Index;
    return -1;
}

bool PlayWinSound(int Index)
{
    if (Index < 0 || Index >= WinSoundCount)
        return false;
    MainLogAdd(QStringLiteral("Play windows sound ") + WinSoundName(Index) + u'.', mlDebug);
    ca_context* C = Context();
    const int Result = C ? ca_context_play(C, 0, CA_PROP_EVENT_ID, WinSounds[std::size_t(Index)].EventId, nullptr)
                         : CA_ERROR_NOTAVAILABLE;
    if (Result == CA_SUCCESS)
        return true;
    // A theme without this sound is normal; anything else means no sound for the rest of the run.
    if (Result != CA_ERROR_NOTFOUND && !ThemeFailureLogged) {
        ThemeFailureLogged = true;
        SoundLog(QStringLiteral("The desktop's event sounds cannot be played: %1.").arg(QLatin1String(ca_strerror(Result))));
    }
    return false;
}
