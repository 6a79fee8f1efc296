#pragma once
// The run's plain state: the values a class keeps for the whole run (flags, latches, caches,
// the slots that wire subsystems together), one value of each type, defined beside the class
// that keeps it. The table is made by the run's start (game/GameRun.cpp) and owned by the run;
// a value is made with its defaults when it is first reached in the run, and all of them go
// together, newest first, when the run ends, so the next run starts from the defaults again.
// Reaching the table outside a run is a programming error, logged and fatal. Thread-safe.
//
//   struct Latch { bool running = false; };
//   bool& flag = RunState::Get<Latch>().running;
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/core/RunService.h"

class RunState {
 public:
  // The run's V, made with its defaults when first reached in the run.
  template <class V>
  static V& Get() {
    return RunService<RunState>().Value<V>();
  }
  // Whether a run is on (its table exists).
  static bool On() { return engine::Run::Find<RunState>() != nullptr; }
  // Makes the run's table; called by the run's start.
  static void StartRun();

  RunState() = default;
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> value;
  };

  template <class V>
  V& Value() {
    std::lock_guard lock(mutex_);
    for (const Entry& e : values_)
      if (e.type == typeid(V)) return *static_cast<V*>(e.value.get());
    std::shared_ptr<V> made = std::make_shared<V>();
    V& ref = *made;
    values_.push_back(Entry{typeid(V), std::move(made)});
    return ref;
  }

  std::recursive_mutex mutex_;
  std::vector<Entry> values_;
};
