// A small client of the sound server on its asynchronous API and threaded main loop.
#include "uSoundClient.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>

namespace {

// Holds the client thread's lock for a scope; callbacks already run under it.
class TLoopLock {
public:
    // The library forbids taking this lock on the loop's own thread, so Play, Stop and Close must
    // not be called from a callback, nor from Failure when it runs there.
    explicit TLoopLock(pa_threaded_mainloop* Loop) : FLoop(Loop) { pa_threaded_mainloop_lock(FLoop); }
    ~TLoopLock() { pa_threaded_mainloop_unlock(FLoop); }
    TLoopLock(const TLoopLock&) = delete;
    TLoopLock& operator=(const TLoopLock&) = delete;

private:
    pa_threaded_mainloop* FLoop;
};

} // namespace

// One sound from Play to its end. The stream asks for the samples piece by piece, so they live
// here until Written reaches their size.
struct TSoundClient::TSound {
    pa_sample_spec Spec;
    std::vector<std::uint8_t> Samples;
    std::size_t Written = 0;
    pa_stream* Stream = nullptr;
    // Set once every sample is written, so that a further write request does not drain again.
    bool Draining = false;
};

// Fail calls Failure without testing it, so it must hold a function.
TSoundClient::TSoundClient(std::function<void(const QString&)> Failure) : FFailure(std::move(Failure)) {}

TSoundClient::~TSoundClient()
{
    Close();
}

void TSoundClient::Fail(const char* What, int Code)
{
    FFailure(QStringLiteral("%1: %2").arg(QLatin1String(What), QString::fromUtf8(pa_strerror(Code))));
}

bool TSoundClient::Connect()
{
    FLoop = pa_threaded_mainloop_new();
    if (!FLoop)
        return false;
    FContext = pa_context_new(pa_threaded_mainloop_get_api(FLoop), "Corvane");
    if (!FContext) {
        Close();
        return false;
    }
    // Set before connecting, so that no change of state is missed. The thread is not running yet,
    // which is why Connect takes no lock.
    pa_context_set_state_callback(FContext, ContextChanged, this);
    // The desktop runs the server; the program never starts one of its own.
    if (pa_context_connect(FContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(FLoop) < 0) {
        Fail("no sound server", pa_context_errno(FContext));
        Close();
        return false;
    }
    return true;
}

// A connection that failed or ended is given up, so that the next sound makes a new one.
bool TSoundClient::Usable()
{
    if (!FLoop)
        return Connect();
    pa_context_state_t State;
    {
        const TLoopLock Lock(FLoop);
        State = pa_context_get_state(FContext);
    }
    // Good includes a connection still being made; Play tells that from a ready one.
    if (PA_CONTEXT_IS_GOOD(State))
        return true;
    Close();
    return Connect();
}

void TSoundClient::Play(const pa_sample_spec& Spec, std::vector<std::uint8_t> Samples)
{
    if (!Usable())
        return;
    auto Sound = std::make_unique<TSound>();
    Sound->Spec = Spec;
    Sound->Samples = std::move(Samples);
    // Held to the end: otherwise the context could become ready between the test and the storing
    // of FPending, and ContextChanged would find nothing to start.
    const TLoopLock Lock(FLoop);
    EndSound();
    // Only the newest sound waits for the connection.
    FPending.reset();
    if (pa_context_get_state(FContext) == PA_CONTEXT_READY)
        Start(std::move(Sound));
    else
        FPending = std::move(Sound);
}

void TSoundClient::Stop()
{
    if (!FLoop)
        return;
    const TLoopLock Lock(FLoop);
    FPending.reset();
    EndSound();
}

void TSoundClient::Close()
{
    if (!FLoop)
        return;
    Stop();
    {
        const TLoopLock Lock(FLoop);
        if (FContext) {
            // Otherwise the disconnect would reach ContextChanged as an ended connection and be
            // reported as a failure.
            pa_context_set_state_callback(FContext, nullptr, nullptr);
            pa_context_disconnect(FContext);
            pa_context_unref(FContext);
            FContext = nullptr;
        }
    }
    // Stopping waits for the thread to end, and the thread needs the lock for that, so the block
    // above has released it.
    pa_threaded_mainloop_stop(FLoop);
    pa_threaded_mainloop_free(FLoop);
    FLoop = nullptr;
}

// Runs under the lock, from Play or from ContextChanged on the loop's thread. In the second case
// the move into the parameter empties FPending.
void TSoundClient::Start(std::unique_ptr<TSound> Sound)
{
    Sound->Stream = pa_stream_new(FContext, "Event sound", &Sound->Spec, nullptr);
    if (!Sound->Stream) {
        Fail("the sound server refused a sound", pa_context_errno(FContext));
        return;
    }
    pa_stream_set_state_callback(Sound->Stream, StreamChanged, this);
    pa_stream_set_write_callback(Sound->Stream, Writable, this);
    // Stored before connecting, because StreamChanged and Writable ignore a stream that is not
    // FSound's.
    FSound = std::move(Sound);
    if (pa_stream_connect_playback(FSound->Stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
        Fail("the sound server refused a sound", pa_context_errno(FContext));
        EndSound();
    }
}

// Silences the sound at once: the server drops what it still holds of it.
void TSoundClient::EndSound()
{
    if (!FSound)
        return;
    pa_stream_set_state_callback(FSound->Stream, nullptr, nullptr);
    pa_stream_set_write_callback(FSound->Stream, nullptr, nullptr);
    pa_stream_disconnect(FSound->Stream);
    pa_stream_unref(FSound->Stream);
    FSound.reset();
}

void TSoundClient::ContextChanged(pa_context* Context, void* Client)
{
    auto& Self = *static_cast<TSoundClient*>(Client);
    const pa_context_state_t State = pa_context_get_state(Context);
    if (State == PA_CONTEXT_READY && Self.FPending)
        Self.Start(std::move(Self.FPending));
    else if (!PA_CONTEXT_IS_GOOD(State)) {
        // The context itself stays until the next Play, where Usable sees its state and closes it;
        // closing here would make the thread wait for itself.
        Self.FPending.reset();
        Self.EndSound();
        Self.Fail("no sound server", pa_context_errno(Context));
    }
}

void TSoundClient::StreamChanged(pa_stream* Stream, void* Client)
{
    auto& Self = *static_cast<TSoundClient*>(Client);
    if (pa_stream_get_state(Stream) != PA_STREAM_FAILED || !Self.FSound || Self.FSound->Stream != Stream)
        return;
    Self.Fail("the sound server ended a sound", pa_context_errno(Self.FContext));
    Self.EndSound();
}

void TSoundClient::Writable(pa_stream* Stream, std::size_t Bytes, void* Client)
{
    auto& Self = *static_cast<TSoundClient*>(Client);
    TSound* Sound = Self.FSound.get();
    if (!Sound || Sound->Stream != Stream || Sound->Draining)
        return;
    const std::size_t Frame = pa_frame_size(&Sound->Spec);
    // Whole frames, and no more than is left: with 4-byte frames, a request for 1002 bytes gives
    // 1000, or 600 when only 600 remain.
    const std::size_t Count = std::min(Bytes - Bytes % Frame, Sound->Samples.size() - Sound->Written);
    // Without a free function the library copies the samples.
    if (Count > 0 && pa_stream_write(Stream, Sound->Samples.data() + Sound->Written, Count, nullptr, 0, PA_SEEK_RELATIVE) == 0)
        Sound->Written += Count;
    // Either more is to come or the write failed; Written then stands still and the next request
    // offers the same samples.
    if (Sound->Written < Sound->Samples.size())
        return;
    // The end of a sound shorter than the server's buffer starts it; once heard, it is given back.
    Sound->Draining = true;
    if (pa_operation* Drain = pa_stream_drain(Stream, Drained, Client))
        pa_operation_unref(Drain);
}

void TSoundClient::Drained(pa_stream* Stream, int, void* Client)
{
    auto& Self = *static_cast<TSoundClient*>(Client);
    // The answer may belong to a sound replaced meanwhile, and must not end the new one.
    if (Self.FSound && Self.FSound->Stream == Stream)
        Self.EndSound();
}
