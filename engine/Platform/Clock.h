#pragma once
// The wall clock: UTC now, the local offset and a monotonic millisecond counter, from the
// system or, when set, from a manual value that the application advances with each frame.
// Everything in the game that reads the date or time reads it here.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  // Milliseconds since 1970-01-01 UTC.
  static std::int64_t UtcNowMs();
  static std::chrono::system_clock::time_point UtcNow();
  // Local time minus UTC, in minutes.
  static int LocalOffsetMinutes();
  static std::int64_t LocalNowMs() { return UtcNowMs() + std::int64_t{LocalOffsetMinutes()} * 60000; }
  // Milliseconds since the application started (never goes back).
  static std::int64_t MonotonicMs();

  // Switches to the manual clock at `utcMs`; the monotonic counter keeps counting.
  static void Set(std::int64_t utcMs);
  static void SetLocalOffset(int minutes);
  // Moves the manual clock (and the monotonic counter) forward.
  static void Advance(std::int64_t ms);
  // Back to the system clock and the system's offset.
  static void UseSystem();
  static bool IsManual();
  // Driver: a frame of `seconds` passed (moves the manual clock).
  static void FramePassed(double seconds);
};

}  // namespace engine
