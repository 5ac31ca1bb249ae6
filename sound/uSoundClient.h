// The program's connection to the desktop's sound server (PulseAudio, or PipeWire through its
// PulseAudio service): one sound at a time, played on the client library's own thread, so that
// no call here waits for the server.
#pragma once

#include <QString>

#include <pulse/sample.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

class TSoundClient {
public:
    // Failure receives the server's reason whenever a connection or a sound fails; it may be
    // called on the client's thread.
    explicit TSoundClient(std::function<void(const QString&)> Failure);
    ~TSoundClient();
    TSoundClient(const TSoundClient&) = delete;
    TSoundClient& operator=(const TSoundClient&) = delete;

    // Silences the sound before and plays Samples (whole frames of Spec, valid) from a copy.
    // Connects first when there is no connection; a connection that was lost is made again.
    void Play(const pa_sample_spec& Spec, std::vector<std::uint8_t> Samples);
    void Stop();
    // Stops and ends the connection and its thread; Play makes them again.
    void Close();

private:
    struct TSound;

    bool Connect();
    bool Usable();
    void Start(std::unique_ptr<TSound> Sound);
    void EndSound();
    void Fail(const char* What, int Code);
    static void ContextChanged(pa_context* Context, void* Client);
    static void StreamChanged(pa_stream* Stream, void* Client);
    static void Writable(pa_stream* Stream, std::size_t Bytes, void* Client);
    static void Drained(pa_stream* Stream, int Success, void* Client);

    std::function<void(const QString&)> FFailure;
    pa_threaded_mainloop* FLoop = nullptr;
    // The context and both sounds belong to the client's thread: touched only under its lock.
    pa_context* FContext = nullptr;
    std::unique_ptr<TSound> FSound;
    // A sound asked for while the connection is being made.
    std::unique_ptr<TSound> FPending;
};
