/*
 * Shows a floating text in two stages: PlayFloatTextAni places it and starts its clip, then a
 * delayed call runs RiseAndHide, which moves it up and deactivates it. The handles mDelayCall and
 * rise_ let OnDestroy cancel whichever stage is pending.
 */
#include "game/targets/FloatDamageText.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/core/kelvo/Game.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(FloatDamageText, "FloatDamageText")

void FloatDamageText::SetContent(const std::string&, glm::vec3, engine::Transform*) {}

void FloatDamageText::OnDestroy() {
  kelvo::Game::CancelCall(mDelayCall);
  if (rise_) rise_->Kill();
}

engine::Transform* FloatDamageText::Trans() const { return mTrans ? mTrans.Get() : GetTransform(); }

void FloatDamageText::Init(const ShootResult*, const ShootData*, TargetObject* target) { targetObj = target; }

void FloatDamageText::InitContent(const std::string&) {}

void FloatDamageText::PlayFloatTextAni(glm::vec3 position) {
  engine::Animation* ani = mAni.Get();
  engine::AnimationState* state = ani ? ani->GetState(FloatDamageTextAnimation) : nullptr;
  // A missing clip counts as length 0, so the rise still comes after AFTER_CLIP alone.
  const float length = state ? state->GetLength() : 0.0f;
  if (!GetGameObject()->GetActiveSelf()) GetGameObject()->SetActive(true);
  Trans()->SetPosition(position + glm::vec3(0.0f, STAND_UP, 0.0f));
  if (state) {
    ani->Rewind(FloatDamageTextAnimation);
    ani->Play(FloatDamageTextAnimation);
  }
  // Replaces the rise still waiting from an earlier call, which would otherwise cut this clip
  // short. A 1 s clip gives a delay of 1.1 s.
  kelvo::Game::CancelCall(mDelayCall);
  mDelayCall = kelvo::Game::DelayedCall(this, &FloatDamageText::RiseAndHide, length + AFTER_CLIP);
}

void FloatDamageText::RiseAndHide() {
  engine::Transform* t = Trans();
  if (rise_) rise_->Kill();
  // For a point at height 2, the text stands at 5 and rises to 8.
  rise_ = engine::Tween::MoveY(t, t->GetPosition().y + RISE, RISE_SECONDS);
  rise_->SetTarget(this);
  rise_->OnComplete(engine::Action<>(this, [this] { GetGameObject()->SetActive(false); }));
}
