#pragma once
// A command whose work is its own Execute.
#include "engine/Mvc/Command.h"

namespace engine::mvc {

class SimpleCommand : public Command {
 public:
  void Execute(const Notification&) override {}
};

}  // namespace engine::mvc
