/*
 * Turns shooting actions into animator triggers and polls layer 0 each frame to answer them with
 * callbacks. A request such as Reload stores its callback, then sets the trigger; when Update
 * later finds that state current, the callback is taken out of its slot and run. The clip hooks
 * empty some of the same slots, so whichever of hook and poll comes first runs the callback and
 * the other finds nothing. Polling and state queries need both testNewModel and a live _anim,
 * while triggers need just _anim.
 */
#include "game/shooting/ArmView.h"

#include <utility>

#include "engine/Animation/AnimationClip.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::ArmView, "kelvo::ArmView")

namespace kelvo {

namespace {
// Takes the callback out of its slot before calling it, so a callback that registers a new
// one (or destroys the view) is safe.
void CallOnce(engine::Action<>& slot) {
  if (!slot) return;
  engine::Action<> call = std::move(slot);
  slot = {};
  call();
}
}  // namespace

void ArmView::Trigger(const char* name) {
  if (engine::Animator* a = _anim.Get()) a->SetTrigger(name);
}

void ArmView::Reset(const char* name) {
  if (engine::Animator* a = _anim.Get()) a->ResetTrigger(name);
}

bool ArmView::InState(std::initializer_list<const char*> names) const {
  engine::Animator* a = _anim.Get();
  if (!testNewModel || !a) return false;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  for (const char* n : names)
    if (info.IsName(n)) return true;
  return false;
}

void ArmView::Idle(engine::Action<> action) {
  onShootIdleOnce = std::move(action);
  Trigger("Idle");
  Reset("Ready");
}

// Both callbacks wait for the state "Ready". Update runs afterReady first, then once, unless the
// clip hook OnReadyEnter has already used up once.
void ArmView::Ready(engine::Action<> once, engine::Action<engine::Animator*, std::string> afterReady) {
  onReadyOnce = std::move(once);
  onFillAfterReady = std::move(afterReady);
  Trigger("Ready");
}

void ArmView::Aim() {
  // Clears requests still pending, so that none of them pulls the arm out of the aim later.
  Reset("Fill");
  Reset("Ready");
  Reset("Reload");
  Trigger("Aim");
}

void ArmView::Fire() { Trigger("Fire"); }

void ArmView::Reload(engine::Action<> action) {
  onShootReloadOnce = std::move(action);
  Trigger("Reload");
}

void ArmView::Relax() { Trigger("Relax"); }

void ArmView::Fill(std::int32_t bullets, engine::Action<> enter, engine::Action<> exit) {
  onFillEnterOnce = std::move(enter);
  onFillExitOnce = std::move(exit);
  // Set before the trigger, so the count is in place when the fill starts. Fill(3, ...) leaves
  // CostBullets at 3 until Update sees "Fill_After" or "Idle" and writes 0.
  SetRoundCostBullets(bullets);
  Trigger("Fill");
}

void ArmView::Exit() { Trigger("Exit"); }

void ArmView::LayDown() {
  Reset("Aim");
  Reset("Fill");
  Trigger("LayDown");
}

void ArmView::LayUp() {
  Reset("LayDown");
  Trigger("LayUp");
}

void ArmView::LayDownIdle() { Trigger("LayDownIdle"); }

void ArmView::LayUpIdle() {
  Reset("LayDownIdle");
  Trigger("LayUpIdle");
}

void ArmView::SetRoundCostBullets(std::int32_t bullets) {
  if (engine::Animator* a = _anim.Get()) a->SetInteger("CostBullets", bullets);
}

std::int32_t ArmView::costBullets() const {
  engine::Animator* a = _anim.Get();
  return a ? a->GetInteger("CostBullets") : 0;
}

float ArmView::GetAnimLen(const std::string& clipName) const {
  engine::Animator* a = _anim.Get();
  if (!a) return 0.0f;
  for (engine::AnimationClip* clip : a->GetAnimationClips())
    if (clip && clip->GetName() == clipName) return clip->length;
  return 0.0f;
}

void ArmView::SetFillWeaponSpeed(float speed) {
  engine::Animator* a = _anim.Get();
  // Zero or a negative speed is ignored and the previous multiplier stays, so the clip can't be
  // frozen or reversed.
  if (a && speed > 0.0f) a->SetFloat("MulSpeed", speed);
}

void ArmView::SetFireSpeed(float speed) {
  engine::Animator* a = _anim.Get();
  if (a && speed > 0.0f) a->SetFloat("FireSpeed", speed);
}

void ArmView::OnFillEnter() { CallOnce(onFillEnterOnce); }
void ArmView::OnReadyEnter() { CallOnce(onReadyOnce); }
void ArmView::OnReloadEnter() { CallOnce(onShootReloadOnce); }

void ArmView::Update() {
  engine::Animator* a = _anim.Get();
  if (!testNewModel || !a) return;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  // A callback may destroy this view; self then reads null, and the checks below stop before
  // another member is touched.
  engine::Ref<ArmView> self(this);
  if (info.IsName("Fill_Before")) CallOnce(onFillEnterOnce);
  if (info.IsName("Fill_After")) {
    a->SetInteger("CostBullets", 0);
    CallOnce(onFillExitOnce);
  }
  if (info.IsName("Idle")) {
    a->SetInteger("CostBullets", 0);
    a->ResetTrigger("Fill");
    CallOnce(onShootIdleOnce);
  }
  if (info.IsName("Ready")) {
    if (onFillAfterReady) {
      // CallOnce takes callbacks without arguments, so this slot is emptied by hand in the same
      // way.
      auto call = std::move(onFillAfterReady);
      onFillAfterReady = {};
      call(a, "Ready");
    }
    if (!self) return;
    CallOnce(onReadyOnce);
  }
  if (!self) return;
  if (info.IsName("Reload")) CallOnce(onShootReloadOnce);
}

}  // namespace kelvo
