/*
 * Drives one panel's root through its life. Init binds the root, SetTransform puts it under a
 * layer node, and Enter shows it and plays the enter clip. Exit plays the exit clip and schedules
 * Destroy, which parks the root in the ObjectPool once the clip's length has passed. viewState_
 * guards the steps against running twice, and p_waitCor holds the pending Destroy so that Enter
 * can cancel it.
 */
#include "game/core/Vanto/UISubController.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "game/core/Vanto/GameCoroutine.h"
#include "game/core/Vanto/ObjectPool.h"

namespace Vanto {

void UISubController::Init(engine::GameObject* root) {
  p_root = root;
  p_animation = root ? root->GetComponent<engine::Animation>() : nullptr;
  viewState_ = ViewState::Noraml;
  // Message handlers added before Init are lost, so they have to be registered after it.
  p_messageEventDic.clear();
}

void UISubController::SetTransform(engine::Transform* parent) {
  engine::GameObject* root = p_root.Get();
  if (!root) return;
  engine::Transform* t = root->GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition(glm::vec3(0.0f));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t->SetLocalScale(glm::vec3(1.0f));
  SetRect();
}

void UISubController::SetRect() {
  engine::GameObject* root = p_root.Get();
  if (!root) return;
  // Zero offsets pin the panel's edges to its anchors; a root without a rect transform is left as
  // SetTransform placed it.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(root->GetTransform())) {
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f));
  }
}

void UISubController::Enter() {
  if (viewState_ == ViewState::Play) return;
  viewState_ = ViewState::Play;
  if (p_waitCor) {
    GameCoroutine::CancelCall(p_waitCor);  // re-opened during the exit clip: stays out of the pool
    p_waitCor = {};
  }
  if (engine::GameObject* root = p_root.Get(); root && !root->GetActiveSelf()) root->SetActive(true);
  const std::string clip = p_enterAnimationName();
  // A clip name the animation does not know is skipped, and the panel still enters.
  if (engine::Animation* anim = p_animation.Get(); anim && !clip.empty() && anim->GetState(clip))
    anim->Play(clip);
  OnEnter();
}

void UISubController::Exit() {
  // Noraml stands for closed, so a second Exit, or one before the first Enter, does not schedule
  // another Destroy.
  if (viewState_ == ViewState::Noraml) return;
  viewState_ = ViewState::Noraml;
  // Without an exit clip the delay stays 0; with a clip of length 0.3 the root stays active for
  // 0.3 so the clip can be seen.
  float delay = 0.0f;
  const std::string clip = p_exitAnimationName();
  if (engine::Animation* anim = p_animation.Get(); anim && !clip.empty()) {
    if (engine::AnimationState* state = anim->GetState(clip)) {
      delay = state->GetLength();
      anim->Play(clip);
    }
  }
  engine::Action<> finish = Bound([this] {
    // Cleared first, so a later Enter does not try to cancel a call that has already run.
    p_waitCor = {};
    Destroy();
  });
  p_waitCor = GameCoroutine::DelayedCall(finish, delay);
  OnExit();
}

void UISubController::Destroy() {
  engine::GameObject* root = p_root.Get();
  // An inactive root is already parked or hidden; returning here keeps it from being pushed a
  // second time.
  if (!root || !root->GetActiveSelf()) return;
  if (ObjectPool* pool = ObjectPool::Instance()) {
    pool->Push(root);
  } else {
    root->SetActive(false);
  }
}

void UISubController::Pause() {
  if (viewState_ == ViewState::Pause) return;
  // The root stays visible; the manager's Update skips the panel because it ticks panels in the
  // Play state.
  viewState_ = ViewState::Pause;
  OnPause();
}

void UISubController::Resume() {
  if (viewState_ == ViewState::Play) return;
  viewState_ = ViewState::Play;
  OnResume();
}

void UISubController::AcceptMessage(Message message) {
  // Looked up with find, so an unknown message adds no empty entry to the map.
  auto it = p_messageEventDic.find(message);
  if (it != p_messageEventDic.end() && it->second) it->second();
}

}  // namespace Vanto
