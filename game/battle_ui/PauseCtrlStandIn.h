#pragma once
// STAND-IN for the battle's pause controller, until the pause-and-quit work lands: pausing
// tells the battle view to pause; resuming (only after a pause, with the view known) resumes it
// and restarts a timed level's clock. It does not stop the round's targets or the target-state
// display. Lives on the battle UI root with the view.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class ShootView;

class PauseCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("view", view);
  }

  void PauseOrStart(bool isPause);
  void Update() override;

  engine::Ref<ShootView> view;
  bool Pause = false;
};
