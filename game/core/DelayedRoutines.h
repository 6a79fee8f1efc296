#pragma once
// The routines behind the delayed-call hosts: wait, then run the callback unless the object
// it is bound to has been destroyed meanwhile.
#include <functional>
#include <memory>

#include "engine/Core/Action.h"
#include "engine/Core/Object.h"
#include "engine/Routine/Routine.h"

namespace delayed {

// Empty when nothing is bound; else the bound object's control block.
using Owner = std::shared_ptr<engine::detail::ObjectControl>;

inline Owner OwnerOf(const engine::Object* owner) { return owner ? owner->Control() : nullptr; }
inline bool Alive(const Owner& owner) { return !owner || owner->object != nullptr; }

engine::Routine After(float seconds, engine::Action<> callback, Owner owner);
engine::Routine Until(std::function<bool()> predicate, engine::Action<> callback, Owner owner);

}  // namespace delayed
