#pragma once
// Small lookups the menu panels share when they bind their template: a child by slash path (a
// missing child is logged with the panel's name and gives null), its component or the object
// itself, and replacing a button's click handlers.
#include <string>
#include <type_traits>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"

namespace panelchild {

inline engine::Transform* Find(engine::Transform* under, const char* path, const char* panel) {
  engine::Transform* t = under ? under->Find(path) : nullptr;
  if (!t) engine::Log::Error(std::string(panel) + ": the panel has no \"" + path + "\"");
  return t;
}

template <class T>
engine::Ref<T> Get(engine::Transform* under, const char* path, const char* panel) {
  engine::Transform* t = Find(under, path, panel);
  if (!t) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return t->GetGameObject();
  } else {
    return t->GetGameObject()->GetComponent<T>();
  }
}

inline void Rebind(engine::Button* button, const engine::Action<>& action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(action);
}

}  // namespace panelchild

namespace menus {

template <class T>
engine::Ref<T> PanelChild(engine::GameObject* root, const char* path, const char* panel) {
  return panelchild::Get<T>(root ? root->GetTransform() : nullptr, path, panel);
}

}  // namespace menus
