#pragma once
// Base of every target behaviour component. The node that owns the target (TargetObject)
// routes its animation states, pauses and the battle's reactions here; each target kind
// overrides the slots it needs. Lives on the target's object from instantiation on;
// `targetObj` is set once when the node is built.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/targets/TargetAttribs.h"

class ShootData;
class ShootResult;
class TargetObject;

class AnimationPlayer : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  // "Handled": true tells the node the behaviour took over its stop or pause.
  virtual bool StopAnimation() { return false; }
  virtual bool PauseAnimation() { return false; }
  virtual bool PauseAnimation(float factor) {
    (void)factor;
    return false;
  }

  // Seconds the reaction lasts (only death's value is used by the node).
  virtual float MissAction() { return 0.0f; }
  virtual float CongratulateAction() { return 0.0f; }
  virtual float CongratulateHighAction() { return 0.0f; }
  virtual float CongratulateClapAction() { return 0.0f; }
  virtual bool IsAnimPause() { return false; }

  // idle -> idle(), reaction -> reaction(), hit -> hit(sr, data, life), death -> death(sr,
  // data); any other state answers 0 without calling a slot. `sr` and `data` may be null.
  float PlayAnimation(TargetObjAniState anim, const ShootResult* sr, const ShootData* data, int life);

  TargetObject* GetTargetObj() const;

  engine::Ref<TargetObject> targetObj;

 protected:
  virtual float idle() { return 0.0f; }
  virtual float reaction() { return 0.0f; }
  // `life` is the life left after the hit was counted (0 when it did not count life).
  virtual float hit(const ShootResult* sr, const ShootData* data, int life) {
    (void)sr, (void)data, (void)life;
    return 0.0f;
  }
  virtual float death(const ShootResult* sr, const ShootData* data) {
    (void)sr, (void)data;
    return 0.0f;
  }
};

// A behaviour that keeps every slot of the base; templates may carry it as their player.
class TargetStateManager : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V&) {}
};
