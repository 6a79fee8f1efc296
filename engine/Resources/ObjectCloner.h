#pragma once
// Copies an object tree by visiting fields: names, tags, layers, active flags, local poses,
// components (enabled flag and visited fields) and children. References inside the copy
// that pointed into the source tree point at the matching copies; references to anything
// else are kept. The copy is detached: nothing is called on it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Reflect/FieldKinds.h"

namespace engine {

class ObjectCloner {
 public:
  // Components whose type is not registered cannot be copied; they are left out and named in
  // `errors`. `map` (if given) receives source -> copy for every object and component.
  static std::unique_ptr<GameObject> Clone(const GameObject& source, ObjectRemap* map,
                                           std::vector<std::string>& errors);
};

}  // namespace engine
