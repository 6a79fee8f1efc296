#pragma once
// Small lookups the menu panels share when they bind their template: a component on a child
// by path (a missing child is logged once with the panel's name) and replacing a button's
// click handlers.
#include <string>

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
  return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

inline void Rebind(engine::Button* button, const engine::Action<>& action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(action);
}

}  // namespace panelchild
