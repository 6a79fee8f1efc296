#pragma once
// Payload of a LevelChanged change: the scene left and the scene entered.
#include <string>

namespace KT::FSM {

struct LevelChanged {
  std::string curLevel;
  std::string targetLevel;
};

}  // namespace KT::FSM
