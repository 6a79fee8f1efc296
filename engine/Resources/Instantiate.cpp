/*
 * Places copies of object trees into the world. The overloads here end in InstantiatePart, which
 * clones the tree detached, attaches it to a parent or the active scene, poses it and only then
 * wakes it, so that waking code sees the final place and pose. The path overloads load the
 * template first and return null when that fails.
 */
#include "engine/Resources/Instantiate.h"

#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Resources/ObjectCloner.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"

namespace engine {

namespace detail {

// `position` and `rotation` come as a pair: only `position` is tested before both are
// dereferenced.
Object* InstantiatePart(const GameObject* original, const Object* part, const glm::vec3* position,
                        const glm::quat* rotation, Transform* parent, bool worldSpace) {
  if (!original || original->IsDestroyed()) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  if (parent && parent->IsDestroyed()) {
    Log::Error("Instantiate: the parent of the copy of \"" + original->GetName() + "\" is destroyed");
    return nullptr;
  }
  ObjectRemap map;
  std::vector<std::string> errors;
  // Errors here mean components left out, not a failed copy, so they are logged and the work goes
  // on.
  std::unique_ptr<GameObject> copy = ObjectCloner::Clone(*original, &map, errors);
  for (const auto& e : errors) Log::Error("Instantiate \"" + original->GetName() + "\": " + e);
  copy->SetName(original->GetName() + "(Clone)");

  const Transform* src = original->GetTransform();
  GameObject* placed = nullptr;
  if (parent) {
    // The clone already carries the original's local pose, so without a position or `worldSpace`
    // nothing more is set.
    placed = parent->AddChild(std::move(copy), false);
    if (position)
      placed->GetTransform()->SetPositionAndRotation(*position, *rotation);
    else if (worldSpace)
      placed->GetTransform()->SetPositionAndRotation(src->GetPosition(), src->GetRotation());
  } else {
    Transform* t = copy->GetTransform();
    if (position) {
      t->SetLocalPosition(*position);
      t->SetLocalRotation(*rotation);
    } else {
      // For a root, local and world pose are the same, so the original's world pose is written as
      // the local one. An original at x 1 under an unrotated, unscaled parent at x 10 gives a copy
      // at x 11. The scale stays the original's local scale.
      t->SetLocalPosition(src->GetPosition());
      t->SetLocalRotation(src->GetRotation());
    }
    placed = SceneRegistry::GetActiveScene()->AddRoot(std::move(copy));
  }
  // Under a detached parent (a tree being built) the copy wakes when that tree does.
  if (placed->IsLive()) Lifecycle::Awaken(*placed);
  // A component that could not be cloned has no entry in `map`: the result is then null although
  // the copy stays placed.
  if (!part || part == original) return placed;
  auto it = map.find(part);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original) {
  return static_cast<GameObject*>(
      detail::InstantiatePart(original, original, nullptr, nullptr, nullptr, false));
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
  return static_cast<GameObject*>(
      detail::InstantiatePart(original, original, nullptr, nullptr, parent, instantiateInWorldSpace));
}

// A given position takes precedence over the world-space flag, so the last argument has no effect
// here.
GameObject* Instantiate(const GameObject* original, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent) {
  return static_cast<GameObject*>(
      detail::InstantiatePart(original, original, &position, &rotation, parent, true));
}

GameObject* Instantiate(std::string_view templatePath) {
  auto* t = Resources::Load<GameObject>(templatePath);
  return t ? Instantiate(t) : nullptr;
}

GameObject* Instantiate(std::string_view templatePath, Transform* parent, bool instantiateInWorldSpace) {
  auto* t = Resources::Load<GameObject>(templatePath);
  return t ? Instantiate(t, parent, instantiateInWorldSpace) : nullptr;
}

GameObject* Instantiate(std::string_view templatePath, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent) {
  auto* t = Resources::Load<GameObject>(templatePath);
  return t ? Instantiate(t, position, rotation, parent) : nullptr;
}

}  // namespace engine
