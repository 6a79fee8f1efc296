/*
 * Runs a guide pop-up as a timed chain: the opening clip, then the close button's growth together
 * with the follow-up clip. PlayAni starts the chain and ShowClose is its delayed second half.
 */
#include "game/menus/NewGuidance.h"

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"

BOLTMERE_REGISTER_COMPONENT(NewGuidance, "NewGuidance")

void NewGuidance::Start() {
  if (engine::Button* b = btnClose.Get()) b->onClick.AddListener(engine::Action<>(this, &NewGuidance::Close));
}

void NewGuidance::Close() { engine::Object::Destroy(GetGameObject()); }

void NewGuidance::PlayAni() {
  auto* anim = GetComponent<engine::Animation>();
  engine::AnimationState* start = anim ? anim->GetState("GuideStart") : nullptr;
  if (start) anim->Play("GuideStart");
  // A missing clip gives a delay of zero, so the close button still appears.
  engine::Tween::DelayedCall(start ? start->GetLength() : 0.0f, engine::Action<>(this, &NewGuidance::ShowClose));
}

void NewGuidance::ShowClose() {
  if (engine::Button* b = btnClose.Get()) engine::Tween::Scale(b->GetTransform(), 1.0f, CLOSE_GROW_SECONDS);
  auto* anim = GetComponent<engine::Animation>();
  if (anim && anim->GetState("GuideAnimation")) anim->Play("GuideAnimation");
}
