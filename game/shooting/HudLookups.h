#pragma once
// Small lookups and writes the timer, wave, tip and target-state HUDs share: a component at a
// relative path under a root, a text or active flag written only when it changes, the length
// of a named clip (0 without it), and an object parked back into the UI pool.
#include <string>
#include <string_view>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/ObjectPool.h"

namespace hud {

inline engine::GameObject* ChildAt(engine::GameObject* root, std::string_view path) {
  engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
  return t ? t->GetGameObject() : nullptr;
}

template <class T>
T* ComponentAt(engine::GameObject* root, std::string_view path) {
  engine::GameObject* go = ChildAt(root, path);
  return go ? go->GetComponent<T>() : nullptr;
}

inline void SetText(engine::Text* text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

inline void SetActive(engine::GameObject* go, bool active) {
  if (go && go->GetActiveSelf() != active) go->SetActive(active);
}

// Seconds of the named clip of the component; 0 without the component or the clip.
inline float ClipLength(engine::Animation* animation, const std::string& name) {
  engine::AnimationState* state = animation ? animation->GetState(name) : nullptr;
  return state ? state->GetLength() : 0.0f;
}

// Plays the named clip from its start; its length, 0 (and nothing played) without it.
inline float PlayClip(engine::Animation* animation, const std::string& name) {
  const float length = ClipLength(animation, name);
  if (animation && animation->GetState(name)) {
    animation->Rewind(name);
    animation->Play(name);
  }
  return length;
}

// Back into the pool it came from; without a pool the object is only hidden.
inline void ParkInPool(engine::GameObject* go) {
  if (!go) return;
  if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
    pool->Push(go);
  else
    go->SetActive(false);
}

}  // namespace hud
