// The program clock (a 64-bit count at PerformanceFrequency counts per second) and the
// 32-bit millisecond clock of the frame-rate display and the elapsed-time measurements.
#pragma once

#include <cstdint>
#include <functional>

// Counts per second of PerformanceCounter: nanoseconds of the monotonic clock.
inline constexpr std::int64_t PerformanceFrequency = 1000000000;

// The monotonic clock in counts.
std::int64_t PerformanceCounter();

// Replaces the clock behind PerformanceCounter and the tick count (tests run timers on a clock
// they move by hand); an empty source restores the monotonic clock.
using TClockSource = std::function<std::int64_t()>;
void SetClockSource(TClockSource Source);

// Milliseconds of the program clock, wrapping at 2^32 like a tick count.
std::uint32_t GetTickCount();

// A - B as elapsed milliseconds, right across the wrap of the tick count.
constexpr std::uint32_t TimeDifference(std::uint32_t A, std::uint32_t B) { return A - B; }
constexpr std::uint64_t TimeDifference64(std::uint64_t A, std::uint64_t B) { return A - B; }

// The millisecond clock: the tick count read last, the last step and the accumulated
// milliseconds (32-bit, wrapping).
std::uint32_t LastTick();
std::uint32_t LastStep();
std::uint32_t MsClock();

// Advances the millisecond clock by the time since the last call; a step of at least twice
// MaxStep (0: no limit) is cut to MaxStep.
void AdvanceMsClock(std::uint32_t MaxStep);
