// Plays a one-second 440 Hz tone as the event sound of a control at X across a work area of
// Width pixels, Count times, and waits until it has played: what the playback test records.
// With a log file named, the program's log is written there.
//
//   sound_pan_demo <X> <Width> [<Count> [<LogFile>]]
#include "uLog.h"
#include "uSounds.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>
#include <numbers>

int main(int Argc, char** Argv)
{
    QCoreApplication App(Argc, Argv);
    const QStringList Args = App.arguments();
    if (Args.size() < 3)
        return 2;

    const int X = Args[1].toInt(), Width = Args[2].toInt(), Count = Args.value(3, "1").toInt();
    std::unique_ptr<TLog> Log;
    if (Args.size() > 4) {
        Log = std::make_unique<TLog>(Args[4], mlDebug, true);
        MainLog = Log.get();
    }
    RegisterSounds({QStringLiteral("Tone")}, false);
    TSound& Tone = Sounds().front();
    Tone.Wave = std::make_unique<TWave>(1, 16, 44100);
    Tone.Wave->SetSampleCount(44100);
    for (int I = 0; I < 44100; ++I)
        Tone.Wave->AddSample(I, std::int16_t(16000 * std::sin(2 * std::numbers::pi * 440 * I / 44100)));
    for (int I = 0; I < Count; ++I)
        PlayEventSound(0, X, Width);
    QTimer::singleShot(1400, &App, &QCoreApplication::quit);
    const int Result = App.exec();
    FreeSounds();
    MainLog = nullptr;
    return Result;
}
