// The sound-event registry, its options and panned playback.
#include "uSounds.h"

#include "uEventSound.h"
#include "uRWSettings.h"
#include "uSoundPlayer.h"

#include <QDir>
#include <QFileInfo>

bool SoundsEnabled = true;
bool MusicEnabled = true;

namespace {

const QString Section = QStringLiteral("Sounds");

std::vector<TSound> Events;
QString SoundsFolder;
TSoundOptionsLink OptionsLink;
TRWSettings* Settings = nullptr;
bool OptionsJoined = false;
bool EventsChanged = false;
// The panned copy of the last event played; the player has its own copy of the samples.
std::unique_ptr<TWave> Converted;

// A missing or unreadable file leaves an empty wave, which counts as loaded: the file is not tried
// again until Wave is reset.
TWave& LoadedWave(TSound& Sound)
{
    if (!Sound.Wave) {
        Sound.Wave = std::make_unique<TWave>();
        if (!Sound.FileName.isEmpty() && QFileInfo::exists(ExpandSoundFileName(Sound.FileName)))
            Sound.Wave->ReadFromFile(ExpandSoundFileName(Sound.FileName));
    }
    return *Sound.Wave;
}

} // namespace

// An event's place in this order is the index PlayEventSound takes. Adding may move the list, so
// no reference into Sounds() may be kept across this call.
void RegisterSounds(const QStringList& Names, bool Disabled)
{
    for (const QString& Name : Names) {
        TSound Sound;
        Sound.Name = Name;
        Sound.Enabled = !Disabled;
        if (Name != QLatin1String("Warning"))
            Sound.DefaultFileName = QStringLiteral("Sounds/") + Name + QStringLiteral(".wav");
        Sound.FileName = Sound.DefaultFileName;
        Events.push_back(std::move(Sound));
    }
}

std::vector<TSound>& Sounds()
{
    return Events;
}

void SetSoundsFolder(const QString& Folder)
{
    SoundsFolder = Folder;
}

QString ExpandSoundFileName(const QString& FileName)
{
    // An empty name stays empty; joined to the folder it would name the folder itself.
    if (FileName.isEmpty() || QDir::isAbsolutePath(FileName))
        return FileName;
    return QDir(SoundsFolder).filePath(FileName);
}

void PlayEventSound(int Index, int X, int Width)
{
    if (!SoundsEnabled || Index < 0 || Index >= int(Events.size()))
        return;
    // Joining reads the options, which may turn off all sounds or this event; hence the second
    // test of SoundsEnabled below.
    RegisterSoundOptions();
    TSound& Sound = Events[std::size_t(Index)];
    if (!Sound.Enabled || !SoundsEnabled)
        return;
    const TPanning Pan = PanVolumes(X, Width);
    // Needed because the player leaves the old sound running when the new wave holds nothing
    // playable, and is not asked to play when the conversion gives no wave.
    SoundPlayer().Stop();
    Converted = LoadedWave(Sound).ConvertChannels(2, Pan.Left, Pan.Right);
    if (Converted)
        SoundPlayer().Play(*Converted);
}

void RegisterSoundOptions()
{
    if (OptionsJoined || !OptionsLink)
        return;
    // Set first, so that a link that leads back here does not join twice.
    OptionsJoined = true;
    OptionsLink(true);
}

void SetSoundOptionsLink(TSoundOptionsLink Link)
{
    OptionsLink = std::move(Link);
    // The new link has not joined yet, so the next RegisterSoundOptions calls it.
    OptionsJoined = false;
}

void SetSoundSettings(TRWSettings* NewSettings)
{
    Settings = NewSettings;
}

TRWSettings* SoundSettings()
{
    return Settings;
}

void MarkSoundEventsChanged()
{
    // One flag for all events. Saving does not clear it, so later saves write them too.
    EventsChanged = true;
}

void RWSoundOptions(TRWSettings& IniFile, bool Save)
{
    IniFile.RWBool(Section, QStringLiteral("Enabled"), SoundsEnabled, Save);
    IniFile.RWBool(Section, QStringLiteral("Music"), MusicEnabled, Save);
    if (Save && !EventsChanged)
        return;
    for (TSound& Sound : Events) {
        const QString Before = Sound.FileName;
        IniFile.RWString(Section, Sound.Name, Sound.FileName, Save);
        IniFile.RWBool(Section, Sound.Name + QStringLiteral(" Enabled"), Sound.Enabled, Save);
        // The loaded wave belongs to the old name; LoadedWave reads the new file at the next play.
        if (!Save && Sound.FileName != Before)
            Sound.Wave.reset();
    }
}

void InstallSounds()
{
    SetEventSoundRegistrar(RegisterSounds);
    SetEventSoundHandler(static_cast<void (*)(int, int, int)>(PlayEventSound));
}

void FreeSounds()
{
    // The order matters: the controls are cut off first, then the player's thread ends, and the
    // options are written while Events and EventsChanged still hold what is to be saved.
    SetEventSoundHandler({});
    SetEventSoundRegistrar({});
    SoundPlayer().Close();
    if (OptionsJoined && OptionsLink)
        OptionsLink(false);
    OptionsJoined = false;
    Converted.reset();
    Events.clear();
    EventsChanged = false;
}
