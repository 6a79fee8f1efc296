#pragma once
// The older coin fly-in: copies of the icon scatter to random points of a disc of radius
// boomRange (spherical interpolation of the positions), then fly one after another to the
// target; copies keep their template scale and rotation. Hides its icon when created and stops
// when destroyed. A scene component.
#include <glm/vec3.hpp>

#include "game/menus/FlyCurrencyEffect.h"

class UIFlyCurrency : public FlyCurrencyEffect {
 public:
  template <class V>
  void Visit(V& v) {
    VisitShared(v);
    v("boomRange", boomRange);
  }

  void Awake() override { HideIcon(); }
  void OnDestroy() override { StopCor(); }

  float boomRange = 0.0f;  // scatter radius

 protected:
  glm::vec3 BurstTarget(glm::vec3 from) override;
  glm::vec3 BurstPoint(glm::vec3 from, glm::vec3 target, float t) override;
  bool ResetsTransforms() const override { return false; }
};
