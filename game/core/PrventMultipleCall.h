#pragma once
// The one single-entry latch of level entry and the continue buttons: entry() answers true
// when an entry is already in progress, else latches. Only the battle view's start of
// loading (and a failed field load) resets it. Main thread only.
#include <cstdint>
#include "game/core/RunState.h"

class PrventMultipleCall {
 public:
  enum class RunningStatus : std::int32_t { NotEntry = 0, Running = 1 };

  static bool entry() {
    if (_status() == RunningStatus::Running) return true;
    _status() = RunningStatus::Running;
    return false;
  }
  static void reset() { _status() = RunningStatus::NotEntry; }
  static RunningStatus status() { return _status(); }

 private:
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    RunningStatus _status = RunningStatus::NotEntry;
  };
  static RunningStatus& _status() { return RunState::Get<RunValues>()._status; }
};
