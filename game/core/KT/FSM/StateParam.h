#pragma once
// One state change as receivers see it: previous state, new state and an optional payload.
#include <any>

namespace KT::FSM {

template <class T>
struct StateParam {
  T prevGameState{T::None};
  T NowGameState{T::None};
  std::any obj;  // empty when the change carries no payload
};

}  // namespace KT::FSM
