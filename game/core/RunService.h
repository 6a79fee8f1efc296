#pragma once
// How the game reaches what its run owns. Every service and every piece of run state is made
// once, in a fixed order, when the run starts (game/GameRun.cpp) and is owned by the run
// (engine::Run), which destroys it newest first when the run ends. Nothing is made on first
// use: reaching a T the run does not own is a programming error, logged and fatal.
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/Platform/Run.h"

// Logs "run: no <type> in this run" and aborts.
[[noreturn]] void MissingRunService(const std::type_info& type);

// The run's T.
template <class T>
T& RunService() {
  if (T* t = engine::Run::Find<T>()) return *t;
  MissingRunService(typeid(T));
}

// Makes the run's T (replacing a live one); for the run's start.
template <class T, class... Args>
T& MakeRunService(Args&&... args) {
  return engine::Run::Own(std::make_unique<T>(std::forward<Args>(args)...));
}
