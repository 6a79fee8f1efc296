#pragma once
// Copies of templates and live objects placed into the world. The copy is named after the
// original + "(Clone)", references inside it point into the copy, and Awake/OnEnable have
// run for its active parts before the call returns (inactive parts get them when activated).
// Without a parent the copy becomes a root of the active scene.
#include <string_view>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"

namespace engine {

// At the original's world pose.
GameObject* Instantiate(const GameObject* original);
// Under `parent`, keeping the original's local pose (or its world pose when
// `instantiateInWorldSpace`).
GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace = false);
// At a world pose, optionally under a parent.
GameObject* Instantiate(const GameObject* original, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// A template by resource path (null, with the warning of Resources::Load, when missing).
GameObject* Instantiate(std::string_view templatePath);
GameObject* Instantiate(std::string_view templatePath, Transform* parent,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(std::string_view templatePath, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent = nullptr);

namespace detail {
// The copy's counterpart of `part` (an object or component inside the original's tree).
Object* InstantiatePart(const GameObject* original, const Object* part, const glm::vec3* position,
                        const glm::quat* rotation, Transform* parent, bool worldSpace);
}  // namespace detail

// A component: copies its object's tree and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool instantiateInWorldSpace = false) {
  if (!original)
    return static_cast<T*>(detail::InstantiatePart(nullptr, nullptr, nullptr, nullptr, parent, false));
  return static_cast<T*>(detail::InstantiatePart(original->GetGameObject(), original, nullptr, nullptr,
                                                 parent, instantiateInWorldSpace));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, glm::vec3 position,
                                                        const glm::quat& rotation,
                                                        Transform* parent = nullptr) {
  if (!original)
    return static_cast<T*>(detail::InstantiatePart(nullptr, nullptr, nullptr, nullptr, parent, false));
  return static_cast<T*>(
      detail::InstantiatePart(original->GetGameObject(), original, &position, &rotation, parent, true));
}

}  // namespace engine
