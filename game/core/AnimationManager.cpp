/*
 * Plays one named clip on a set of registered animations. The listener component looks up its
 * object's animation in Awake, then adds it on enable and takes it out on disable, so the lookup
 * has to come first. An entry whose animation has gone reads as null and is skipped when a clip is
 * played.
 */
#include "game/core/AnimationManager.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(Animation_Listen, "Animation_Listen")

void AnimationManager::RemoveListen(engine::Animation* animation) {
  for (auto it = s_listenList.begin(); it != s_listenList.end(); ++it) {
    if (it->Get() == animation) {
      // Erasing invalidates the iterator, so the search ends here; an animation added twice stays
      // listed once.
      s_listenList.erase(it);
      return;
    }
  }
}

std::vector<engine::Animation*> AnimationManager::GetAllListen() const {
  std::vector<engine::Animation*> out;
  for (const auto& ref : s_listenList) out.push_back(ref.Get());
  return out;
}

void AnimationManager::SenAnimationPlayMessage(const std::string& clipName) {
  // The loop walks a copy, so a change to the registry during Play cannot invalidate it.
  const auto listeners = GetAllListen();
  for (engine::Animation* anim : listeners) {
    if (!anim) continue;
    engine::AnimationState* state = anim->GetState(clipName);
    if (!state) continue;
    state->SetTime(0.0f);
    anim->Play(clipName);
  }
}

void Animation_Listen::Awake() { s_animation = GetGameObject()->GetComponent<engine::Animation>(); }

void Animation_Listen::OnEnable() {
  if (engine::Animation* a = s_animation.Get()) AnimationManager::Instance().AddListen(a);
}

void Animation_Listen::OnDisable() {
  if (engine::Animation* a = s_animation.Get()) AnimationManager::Instance().RemoveListen(a);
}
