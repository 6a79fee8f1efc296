#pragma once
// A message record: who sends it to whom, after what delay, the command and its arguments.
// A plain value; copies are independent (the payload is copied with them).
#include <any>

#include "game/core/BClone.h"

namespace KT::Message {

class MsgParam : public BClone {
 public:
  int Sender = 0;
  int Receiver = 0;
  float Delay = 0.0f;  // seconds
  int commond = 0;
  std::any param;
  int arg1 = 0;
  int arg2 = 0;
};

}  // namespace KT::Message
