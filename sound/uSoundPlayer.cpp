// Wave playback on Qt Multimedia's audio output.
#include "uSoundPlayer.h"

#include "uLog.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <algorithm>

namespace {

// Shared by both failure paths of Play, a missing device and a sink error, so whichever comes
// first silences the log for the other too.
bool FailureLogged = false;

void LogFailureOnce(const QString& Text)
{
    if (FailureLogged)
        return;
    FailureLogged = true;
    SoundLog(Text);
}

// Turns Part/Width into 16.16 fixed point. The caller must rule out a Width of 0, since it is the
// divisor.
std::int32_t Volume(std::int64_t Part, std::int64_t Width)
{
    return std::int32_t(std::clamp<std::int64_t>(Part * 65536 / Width, 0, 65536));
}

} // namespace

void SoundLog(const QString& Text)
{
    MainLogAdd(Text, mlWarning);
}

// For Width 1000 and X 250 the left volume is 750 * 65536 / 1000 = 49152 and the right 16384. At X
// -500 the left would be 98304 and is cut to 65536, while the right goes negative and becomes 0.
TPanning PanVolumes(std::int64_t X, std::int64_t Width)
{
    if (Width <= 0)
        return {32768, 32768};
    // Far off the area the products would leave 32 bits; the clamp keeps each side in range.
    X = std::clamp<std::int64_t>(X, -Width, 2 * Width);
    return {Volume(Width - X, Width), Volume(X, Width)};
}

struct TSoundPlayer::TState {
    // The buffer holds its own reference to the samples for as long as the sink reads them.
    std::unique_ptr<QAudioSink> Sink;
    std::unique_ptr<QBuffer> Buffer;
};

TSoundPlayer::TSoundPlayer() : FState(std::make_unique<TState>()) {}

// Stop must run before the members go: they are destroyed in reverse order, which would free the
// buffer while the sink still reads from it.
TSoundPlayer::~TSoundPlayer()
{
    Stop();
}

void TSoundPlayer::Stop()
{
    if (FState->Sink)
        FState->Sink->stop();
    FState->Sink.reset();
    FState->Buffer.reset();
}

// A sink that has run out of samples turns idle but stays allocated, so the state is tested and
// not just the pointer.
bool TSoundPlayer::Playing() const
{
    return FState->Sink && FState->Sink->state() == QAudio::ActiveState;
}

bool TSoundPlayer::Play(const TWave& Wave)
{
    Stop();
    const TWaveFormatChunk& F = Wave.Format();
    // An unusable wave is turned down without a log line; whatever was playing has already been
    // stopped.
    if (!Wave.Data() || Wave.DataBytes() <= 0 || F.FormatTag != wfPCM ||
        (F.BitsPerSample != 8 && F.BitsPerSample != 16))
        return false;
    const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
    if (Device.isNull()) {
        LogFailureOnce(QStringLiteral("No sound output is available; sounds stay silent."));
        return false;
    }
    QAudioFormat Format;
    Format.setSampleRate(int(F.SampleRate));
    Format.setChannelCount(F.Channels);
    Format.setSampleFormat(F.BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    FState->Buffer = std::make_unique<QBuffer>();
    // setData copies the bytes into the buffer, which is what makes the player independent of Wave
    // afterwards.
    FState->Buffer->setData(reinterpret_cast<const char*>(Wave.Data()), qsizetype(Wave.DataBytes()));
    FState->Buffer->open(QIODevice::ReadOnly);
    FState->Sink = std::make_unique<QAudioSink>(Device, Format);
    FState->Sink->start(FState->Buffer.get());
    if (FState->Sink->error() != QAudio::NoError) {
        LogFailureOnce(QStringLiteral("The sound output failed (error %1); sounds stay silent.")
                           .arg(int(FState->Sink->error())));
        Stop();
        return false;
    }
    return true;
}

TSoundPlayer& SoundPlayer()
{
    static TSoundPlayer Player;
    return Player;
}
