/*
 * Awake sets the starting scale; Update then starts a new scale tween toward the current target on
 * each frame of the run, killing the one before.
 */
#include "game/core/Vanto/TweenScale.h"

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"

BOLTMERE_REGISTER_COMPONENT(Vanto::TweenScale, "Vanto::TweenScale")

namespace Vanto {

void TweenScale::Awake() {
  GetTransform()->SetLocalScale(from);
  if (playOnAwake) Play();
}

void TweenScale::Update() {
  Progress p;
  if (!Advance(delay, during, p)) return;
  if (mTween) engine::Tween::Kill(mTween);
  mTween = engine::Tween::Scale(GetTransform(), mReverse ? from : to, during);
  // This ends the re-aiming and leaves the last tween alone, so the scale can go on changing after
  // the run is over.
  if (p.elapsed > during) mDoUpdate = false;
}

}  // namespace Vanto
