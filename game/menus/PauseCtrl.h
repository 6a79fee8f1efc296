#pragma once
// The pause switch other battle panels use (the weapon-system panel, the in-battle reward
// offer): pausing holds the battle view's timed steps, the round's targets and the target
// signs; resuming lets them go and, on a timed level, restarts the level clock. While paused on
// a timed level the clock is kept off every frame. Lives on a battle scene object with its view.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class ShootView;
class Shooter;

// The steps shared by this switch and the quit dialog; `paused` is the caller's flag.
namespace battlepause {
bool IsTimedLevel(const ShootView* view);
void Pause(Shooter* shooter, ShootView* view, bool& paused);
// Nothing without both the shooter and the view.
void Resume(Shooter* shooter, ShootView* view, bool& paused);
// Keeps the level clock off while paused on a timed level.
void HoldClock(ShootView* view, bool paused);
}  // namespace battlepause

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
  engine::Ref<Shooter> shooter;  // taken from the view on the first pause
};
