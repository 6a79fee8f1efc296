#pragma once
// The hit and break clips of door and fence obstacles ("Door_Hit", "Door_Die" on its legacy
// animation). It lives on the obstacle's template; the target's hit path plays "Door_Hit" at a
// hit and "Door_Die" at its death.
#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class FenceObstacleContrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mAnimation", mAnimation);
    v.Method("OnAttacked", &FenceObstacleContrl::OnAttacked);
    v.Method("OnDie", &FenceObstacleContrl::OnDie);
  }

  // "Door_Hit", unless the hit or the break is already playing.
  void OnAttacked();
  void OnDie();

  engine::Ref<engine::Animation> mAnimation;
};
