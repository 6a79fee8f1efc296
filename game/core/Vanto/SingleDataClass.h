#pragma once
// Data singleton of one run that can be destroyed and rebuilt: made by the run's start
// (game/GameRun.cpp, Make); Destroy puts a fresh T in its place, so the next Instance() sees
// fresh state. Instance() only finds it: reaching one the run has not made is logged and fatal.
// Every destroyed instance stays readable by whoever still holds it until the run ends; the
// run (engine::Run) owns them all and frees them then.
#include "game/core/RunService.h"

namespace Vanto {

template <class T>
class SingleDataClass {
 public:
  static T& Instance() { return RunService<T>(); }
  static bool HasInstance() { return engine::Run::Find<T>() != nullptr; }
  // Makes the run's T; called by the run's start.
  static T& Make() { return engine::Run::Own(std::unique_ptr<T>(new T())); }

  void Destroy() {
    if (engine::Run::Find<T>() == static_cast<T*>(this)) Make();
  }
};

}  // namespace Vanto
