// The sound events: named events with a wave file each, played with stereo panning by where on
// the screen they happened, and their options in the settings section "Sounds".
#pragma once

#include "uWave.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <memory>
#include <vector>

class TRWSettings;

struct TSound {
    std::unique_ptr<TWave> Wave;  // loaded on first play or when a file is chosen
    bool Enabled = true;
    QString Name;                 // also the settings key
    QString FileName;             // as entered; relative names are taken from the program folder
    QString DefaultFileName;      // "Sounds/" + Name + ".wav", empty for "Warning"
};

extern bool SoundsEnabled;
extern bool MusicEnabled;

// Appends one event per name, with its default file, enabled unless Disabled.
void RegisterSounds(const QStringList& Names, bool Disabled);
std::vector<TSound>& Sounds();
// The folder relative sound file names are taken from.
void SetSoundsFolder(const QString& Folder);
QString ExpandSoundFileName(const QString& FileName);

// Plays event Index for a control at X across a work area Width pixels wide: nothing while
// sounds are off or the event is disabled or unknown; any sound playing stops.
void PlayEventSound(int Index, int X, int Width);
// How the options join the program's settings: Join true, when they are first needed, must read
// them at once and have them written at every save from then on; Join false, when the sounds are
// freed, writes them a last time and ends that.
using TSoundOptionsLink = std::function<void(bool Join)>;
void SetSoundOptionsLink(TSoundOptionsLink Link);
// Joins the options to the settings unless done in this run: the first play or the Sounds window.
void RegisterSoundOptions();
// Where the Sounds window keeps its place and grid layout; null while there are no settings.
void SetSoundSettings(TRWSettings* Settings);
TRWSettings* SoundSettings();
// Reads (Save false) or writes "Enabled", "Music" and, when changed in this run or when
// reading, each event's file and flag.
void RWSoundOptions(TRWSettings& Settings, bool Save);
// The event settings were changed and are written from now on.
void MarkSoundEventsChanged();
// The desktop's own event sounds, by index: 0 "SystemAsterisk", 1 "Close", 2 "SystemHand",
// 3 ".Default", 4 "SystemExclamation", 5 "SystemExit", 6 "Maximize", 7 "MenuCommand",
// 8 "MenuPopup", 9 "Minimize", 10 "Open", 11 "AppGPFault", 12 "SystemQuestion",
// 13 "RestoreDown", 14 "RestoreUp", 15 "SystemStart".
inline constexpr int WinSoundCount = 16;
QString WinSoundName(int Index);
// The index of the desktop's event sound of that name, or -1.
int WinSoundIndex(const QString& Name);
// Plays it from the desktop's sound theme without waiting; false when nothing plays.
bool PlayWinSound(int Index);

// Connects the controls' event sounds to this registry and player.
void InstallSounds();
// Stops the sound, writes the options a last time and frees the events.
void FreeSounds();
