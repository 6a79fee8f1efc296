#pragma once
// Finds a panel child by slash path and takes its component (or the object itself); a missing
// child is logged once with the panel's name and gives null.
#include <string>
#include <type_traits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

namespace menus {

template <class T>
engine::Ref<T> PanelChild(engine::GameObject* root, const char* path, const char* panel) {
  engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
  if (!t) {
    engine::Log::Error(std::string(panel) + ": the panel has no \"" + path + "\"");
    return nullptr;
  }
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return t->GetGameObject();
  } else {
    return t->GetGameObject()->GetComponent<T>();
  }
}

}  // namespace menus
