#pragma once
// The coin fly-in of the HUDs (the score HUD flies its weapon-power icons with it): copies of
// the icon scatter uniformly inside the box boomRange around the start, then fly one after
// another to the target. Hides its icon whenever it is enabled and stops when disabled. A
// scene component.
#include <glm/vec3.hpp>

#include "game/menus/FlyCurrencyEffect.h"

class UIFlyCurrencyImprove : public FlyCurrencyEffect {
 public:
  template <class V>
  void Visit(V& v) {
    VisitShared(v);
    v("boomRange", boomRange);
  }

  void OnEnable() override { HideIcon(); }
  void OnDisable() override { StopCor(); }

  glm::vec3 boomRange{0.0f};  // half extents of the scatter box

 protected:
  glm::vec3 BurstTarget(glm::vec3 from) override;
  glm::vec3 BurstPoint(glm::vec3 from, glm::vec3 target, float t) override { return from + (target - from) * t; }
  bool ResetsTransforms() const override { return true; }
};
