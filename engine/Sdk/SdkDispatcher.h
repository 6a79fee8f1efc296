#pragma once
// Delivers the stand-in SDKs' answers on the main thread, never inside the call that caused
// them: each answer is due at the earliest one frame after it was scheduled and once its
// delay (unscaled seconds) has passed. Answers due in the same frame run in the order they
// were scheduled. A cancelled answer never runs. The frame loop pumps it at its async-
// completion step.
#include <cstdint>

#include "engine/Core/Action.h"

namespace engine::sdk {

class SdkDispatcher {
 public:
  using Token = std::uint64_t;

  static Token Schedule(double delaySeconds, Action<> answer);
  // Later than everything this caller scheduled before (keeps an SDK's events in order).
  static Token ScheduleAfter(Token previous, double delaySeconds, Action<> answer);
  static void Cancel(Token token);
  static bool IsPending(Token token);
  // One frame passed, `unscaledDt` seconds long: runs what is due.
  static void Pump(double unscaledDt);
  static std::size_t PendingCount();
  // Drops everything pending (application shutdown, tests).
  static void Clear();
};

}  // namespace engine::sdk
