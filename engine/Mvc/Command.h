#pragma once
// Base of every command: made new for each notification it is registered for, executed once,
// then dropped.
#include <functional>
#include <memory>

#include "engine/Mvc/Notification.h"
#include "engine/Mvc/Notifier.h"

namespace engine::mvc {

class Command : public Notifier {
 public:
  virtual void Execute(const Notification& notification) = 0;
};

using CommandFactory = std::function<std::unique_ptr<Command>()>;

// Factory for a default-constructible command type.
template <class T>
CommandFactory MakeCommandFactory() {
  return [] { return std::make_unique<T>(); };
}

}  // namespace engine::mvc
