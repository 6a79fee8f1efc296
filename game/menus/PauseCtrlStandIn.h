#pragma once
// STAND-IN, until the battle's pause controller lands: `PauseCtrl` with only what the in-battle
// reward offer calls. Pausing tells the battle view (ShootView::OnPause) and keeps a timed
// level's clock stopped while paused; the real controller also stops the round's targets and
// the target-state display.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class ShootView;

class PauseCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("view", view);
  }

  void Update() override;
  void PauseOrStart(bool isPause);

  engine::Ref<ShootView> view;
  bool Pause = false;
};
