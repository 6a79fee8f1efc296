/*
 * Answers time queries from one of two sources behind one mutex: the system clocks, or a stored
 * UTC value and a stored monotonic value. Set switches to the stored pair and Advance and
 * FramePassed move both by the same amount. UseSystem goes back to the system clocks and restarts
 * the monotonic count from zero. The mutex is not recursive, so a method that holds it must not
 * call another one that locks.
 */
#include "engine/Platform/Clock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  bool manual = false;
  // A double, so that fractions of a millisecond add up: frames of 1/60 s add 16.67 ms each, and
  // cutting each to 16 would lose about 40 ms a second.
  double manualUtcMs = 0;
  bool offsetSet = false;
  int offsetMinutes = 0;
  double manualMonotonicMs = 0;  // advanced by frames and Advance, also in system mode
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

State& S() {
  static State s;
  return s;
}

// Example: local 14:00 against UTC 12:00 gives 7200 s, so 120; zones west of UTC come out
// negative.
int SystemOffsetMinutes() {
  std::time_t now = std::time(nullptr);
  std::tm local{}, utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  // timegm of the local fields minus the real epoch gives the offset.
  return static_cast<int>((timegm(&local) - timegm(&utc)) / 60);
}

}  // namespace

std::int64_t Clock::UtcNowMs() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.manual) return static_cast<std::int64_t>(s.manualUtcMs);
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::chrono::system_clock::time_point Clock::UtcNow() {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(UtcNowMs()));
}

int Clock::LocalOffsetMinutes() {
  State& s = S();
  {
    std::lock_guard lock(s.mutex);
    if (s.offsetSet) return s.offsetMinutes;
  }
  return SystemOffsetMinutes();
}

std::int64_t Clock::MonotonicMs() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.manual) return static_cast<std::int64_t>(s.manualMonotonicMs);
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.start)
      .count();
}

void Clock::Set(std::int64_t utcMs) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Seeded only on the way in from system mode; a second Set moves the UTC value but leaves the
  // counter where it was.
  if (!s.manual) {
    s.manualMonotonicMs = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.start)
            .count());
  }
  s.manual = true;
  s.manualUtcMs = static_cast<double>(utcMs);
}

void Clock::SetLocalOffset(int minutes) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.offsetSet = true;
  s.offsetMinutes = minutes;
}

void Clock::Advance(std::int64_t ms) {
  if (ms <= 0) return;
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.manualUtcMs += static_cast<double>(ms);
  s.manualMonotonicMs += static_cast<double>(ms);
}

void Clock::UseSystem() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.manual = false;
  s.offsetSet = false;
  s.manualMonotonicMs = 0;
  s.start = std::chrono::steady_clock::now();
}

bool Clock::IsManual() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.manual;
}

void Clock::FramePassed(double seconds) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.manual || seconds <= 0) return;
  s.manualUtcMs += seconds * 1000.0;
  s.manualMonotonicMs += seconds * 1000.0;
}

}  // namespace engine
