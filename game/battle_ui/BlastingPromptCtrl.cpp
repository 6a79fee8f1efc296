/*
 * Runs the prompt as a chain of delayed calls: OnInit schedules Enter, and Enter schedules Cycle
 * for the moment its own clip ends. LateUpdate moves the prompt only between Enter and OnExplode,
 * gated by isEnter, and OnDestroy cancels the calls still pending.
 */
#include "game/battle_ui/BlastingPromptCtrl.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/kelvo/Game.h"
#include "game/shooting/HudLookups.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(BlastingPromptCtrl, "BlastingPromptCtrl")

void BlastingPromptCtrl::OnInit(TargetObject* target) {
  TargetData* shape = target ? target->m_shape.Get() : nullptr;
  blastTrans = shape ? shape->GetTransform() : nullptr;
  // A second OnInit restarts the delay instead of leaving two Enter calls pending.
  kelvo::Game::CancelCall(enterCall_);
  enterCall_ = kelvo::Game::DelayedCall(this, &BlastingPromptCtrl::Enter, ENTER_DELAY);
}

void BlastingPromptCtrl::Enter() {
  engine::GameObject* root = goRoot.Get();
  if (!root) return;
  isEnter = true;
  hud::SetActive(root, true);
  const float length = hud::PlayClip(mAni.Get(), BlastingPromptEnterAni);
  cycleCall_ = kelvo::Game::DelayedCall(this, &BlastingPromptCtrl::Cycle, length);
}

void BlastingPromptCtrl::Cycle() { hud::PlayClip(mAni.Get(), BlastingPromptCycleAni); }

void BlastingPromptCtrl::LateUpdate() {
  if (!isEnter) return;
  // With no shape to follow, the prompt keeps its last position.
  if (engine::Transform* followed = blastTrans.Get())
    GetTransform()->SetPosition(followed->GetPosition() + glm::vec3(0.0f, ABOVE, 0.0f));
}

void BlastingPromptCtrl::OnExplode() {
  isEnter = false;
  engine::Object::Destroy(GetGameObject());
}

void BlastingPromptCtrl::OnDestroy() {
  kelvo::Game::CancelCall(enterCall_);
  kelvo::Game::CancelCall(cycleCall_);
}
