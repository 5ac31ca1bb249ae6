// Playback of wave data through the desktop's sound output: one sound at a time, from a copy the
// player owns, silent (with one logged line) where there is no sound server. The caller never
// waits for the server.
#pragma once

#include "uWave.h"

#include <QString>

#include <cstdint>
#include <memory>

class TSoundClient;

// Writes one line about a sound problem to the program's log as a warning. The one place the
// sound code logs through.
void SoundLog(const QString& Text);

// Left and right volumes (16.16 fixed point, 65536 = full) of a sound at X across a work area
// Width pixels wide: left edge left only, centre half on each side. Computed in 64 bits and
// clamped, so controls off the area (other monitors) play on one side; an area without width
// plays in the centre.
struct TPanning {
    std::int32_t Left;
    std::int32_t Right;
};
TPanning PanVolumes(std::int64_t X, std::int64_t Width);

class TSoundPlayer {
public:
    TSoundPlayer();
    ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Stops what plays and starts Wave (8 or 16-bit PCM) without waiting. The samples are
    // copied: the caller may free or change Wave at once. False when the wave holds nothing
    // playable. The first failure of the sound server in the run is logged, later ones are not.
    bool Play(const TWave& Wave);
    // Silences what plays, without waiting.
    void Stop();
    // Stops, and ends the connection to the server and its thread before what they log to goes
    // away; the next Play makes them again.
    void Close();

private:
    std::unique_ptr<TSoundClient> FClient;
};

// The program's one player.
TSoundPlayer& SoundPlayer();
