#pragma once
// The routines behind the delayed-call hosts: wait, then run the callback. A callback bound to
// an engine object does nothing once that object is gone (see engine::Action).
#include <functional>

#include "engine/Core/Action.h"
#include "engine/Core/Routine.h"

namespace delayed {

engine::Routine After(float seconds, engine::Action<> callback);
engine::Routine Until(std::function<bool()> predicate, engine::Action<> callback);

}  // namespace delayed
