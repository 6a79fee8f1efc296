#pragma once
// A small floating label shown when a wind buff changes: each time it is enabled it starts at
// the height of `initPos`, rises slowly along its own up axis and hides itself after
// SHOW_SECONDS.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweener.h"

class WindBuffChangeAni : public engine::Component {
 public:
  static constexpr float SHOW_SECONDS = 0.5f;
  static constexpr float RISE_SPEED = 0.1f;  // units per second

  template <class V>
  void Visit(V& v) {
    v("initPos", initPos);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RunAni();
  void OnAniComplete();

  engine::Ref<engine::Transform> initPos;

 private:
  engine::TweenHandle hide_;
};
