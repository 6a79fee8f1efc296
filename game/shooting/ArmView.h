#pragma once
// The arm model's animator wrapper: moves the state-machine animator of the newer arm model
// with triggers and calls one-shot callbacks the first frame a state is current. It also
// lends the older model's gun, arm and shell animators. Lives on the arm model.
#include <cstdint>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace kelvo {

class ArmView : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("_gunAnimator", _gunAnimator);
    v("_armAnimator", _armAnimator);
    v("_shellAnimator", _shellAnimator);
    v("_anim", _anim);
    v("testNewModel", testNewModel);
    v.Method("OnFillEnter", &ArmView::OnFillEnter);
    v.Method("OnReadyEnter", &ArmView::OnReadyEnter);
    v.Method("OnReloadEnter", &ArmView::OnReloadEnter);
  }

  engine::Animator* gunAnimator() const { return _gunAnimator.Get(); }
  engine::Animator* armAnimator() const { return _armAnimator.Get(); }
  engine::Animator* shellAnimator() const { return _shellAnimator.Get(); }
  engine::Animator* anim() const { return _anim.Get(); }

  void Idle(engine::Action<> action);
  void Ready(engine::Action<> once, engine::Action<engine::Animator*, std::string> afterReady);
  void Aim();
  void Fire();
  void Reload(engine::Action<> action);
  void Relax();
  void Fill(std::int32_t bullets, engine::Action<> enter, engine::Action<> exit);
  void Exit();
  void LayDown();
  void LayUp();
  void LayDownIdle();
  void LayUpIdle();
  void SetRoundCostBullets(std::int32_t bullets);
  void ResetRoundCostBullets() { SetRoundCostBullets(0); }
  std::int32_t costBullets() const;
  bool isAiming() const { return InState({"Aim", "Fire", "Reload"}); }
  bool isManualFill() const { return InState({"Aim", "Reload", "Idle"}); }
  bool isLayDown() const { return InState({"LayDown"}); }
  bool isFiring() const { return InState({"Fire"}); }
  bool isIdle() const { return InState({"Idle"}); }
  // Length of the controller's clip of that name; 0 without one.
  float GetAnimLen(const std::string& clipName) const;
  void SetFillWeaponSpeed(float speed);
  void SetFireSpeed(float speed);

  // Hooks the model's clips may call by name.
  void OnFillEnter();
  void OnReadyEnter();
  void OnReloadEnter();

  void Update() override;

  engine::Ref<engine::Animator> _gunAnimator;
  engine::Ref<engine::Animator> _armAnimator;
  engine::Ref<engine::Animator> _shellAnimator;
  engine::Ref<engine::Animator> _anim;
  bool testNewModel = false;

  engine::Action<> onShootIdleOnce;
  engine::Action<> onReadyOnce;
  engine::Action<engine::Animator*, std::string> onFillAfterReady;
  engine::Action<> onShootReloadOnce;
  engine::Action<> onFillEnterOnce;
  engine::Action<> onFillExitOnce;

 private:
  bool InState(std::initializer_list<const char*> names) const;
  void Trigger(const char* name);
  void Reset(const char* name);
};

}  // namespace kelvo
