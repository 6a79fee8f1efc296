#pragma once
// Plain singleton of one run, with T's public parameterless constructor: made by the run's
// start (game/GameRun.cpp, Make) and owned by the run. Instance() only finds it.
#include "game/core/RunService.h"

namespace Vanto {

template <class T>
class VantoSingleton {
 public:
  static T& Instance() { return RunService<T>(); }
  static T& Make() { return MakeRunService<T>(); }
};

}  // namespace Vanto
