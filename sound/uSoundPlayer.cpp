// Wave playback through the program's own client of the sound server.
#include "uSoundPlayer.h"

#include "uLog.h"
#include "uSoundClient.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// Atomic because failures arrive on the caller's thread as well as on the client's.
std::atomic<bool> FailureLogged = false;

void LogFailureOnce(const QString& Reason)
{
    // Tests and sets in one step, so two failures at once still give one line.
    if (!FailureLogged.exchange(true))
        SoundLog(QStringLiteral("No sound output (%1); sounds stay silent.").arg(Reason));
}

// Width must be above 0; a negative Part gives 0.
std::int32_t Volume(std::int64_t Part, std::int64_t Width)
{
    return std::int32_t(std::clamp<std::int64_t>(Part * 65536 / Width, 0, 65536));
}

std::optional<pa_sample_spec> SpecOf(const TWave& Wave)
{
    const TWaveFormatChunk& F = Wave.Format();
    // Data is null for an empty image, as after a header-only read. The channels are tested before
    // the cast below, which would turn 258 into 2.
    if (!Wave.Data() || F.FormatTag != wfPCM || (F.BitsPerSample != 8 && F.BitsPerSample != 16) ||
        F.Channels > PA_CHANNELS_MAX)
        return std::nullopt;
    pa_sample_spec Spec;
    Spec.format = F.BitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    Spec.rate = F.SampleRate;
    Spec.channels = std::uint8_t(F.Channels);
    // Catches what the tests above let through, such as a rate or channel count of 0.
    if (!pa_sample_spec_valid(&Spec))
        return std::nullopt;
    return Spec;
}

// Whole frames of what the image really holds.
std::size_t PlayableBytes(const TWave& Wave, const pa_sample_spec& Spec)
{
    // Kept from going below 0, as clamp needs an upper bound that is not under the lower one.
    const std::int64_t Held = std::max<std::int64_t>(std::int64_t(Wave.Image().size()) - Wave.PreDataSize(), 0);
    const auto Bytes = std::size_t(std::clamp<std::int64_t>(Wave.DataBytes(), 0, Held));
    // 1003 bytes in 4-byte frames give 1000.
    return Bytes - Bytes % pa_frame_size(&Spec);
}

} // namespace

void SoundLog(const QString& Text)
{
    MainLogAdd(Text, mlWarning);
}

TPanning PanVolumes(std::int64_t X, std::int64_t Width)
{
    if (Width <= 0)
        return {32768, 32768};
    // Far off the area the products would leave 32 bits; the clamp keeps each side in range.
    X = std::clamp<std::int64_t>(X, -Width, 2 * Width);
    // X = 480 of 1920 gives 1440 * 65536 / 1920 = 49152 on the left and 16384 on the right.
    return {Volume(Width - X, Width), Volume(X, Width)};
}

TSoundPlayer::TSoundPlayer() : FClient(std::make_unique<TSoundClient>(LogFailureOnce)) {}

// Defined here because the unique_ptr needs the complete TSoundClient to delete it.
TSoundPlayer::~TSoundPlayer() = default;

bool TSoundPlayer::Play(const TWave& Wave)
{
    const std::optional<pa_sample_spec> Spec = SpecOf(Wave);
    const std::size_t Bytes = Spec ? PlayableBytes(Wave, *Spec) : 0;
    // Returns before the client is touched, so a sound already playing goes on.
    if (Bytes == 0)
        return false;
    FClient->Play(*Spec, std::vector<std::uint8_t>(Wave.Data(), Wave.Data() + Bytes));
    // True means handed over, not heard: a failure of the server goes to LogFailureOnce.
    return true;
}

void TSoundPlayer::Stop()
{
    FClient->Stop();
}

void TSoundPlayer::Close()
{
    FClient->Close();
}

TSoundPlayer& SoundPlayer()
{
    static TSoundPlayer Player;
    return Player;
}
