/*
 * Awake moves the rect to its starting point even when playOnAwake is off, so the template's own
 * position is replaced either way.
 */
#include "game/core/Vanto/TweenMoveRectTransformY.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(Vanto::TweenMoveRectTransformY, "Vanto::TweenMoveRectTransformY")

namespace Vanto {

void TweenMoveRectTransformY::Awake() {
  rectTrans = OwnRect();
  if (rectTrans) rectTrans->SetAnchoredPosition(from);
  mPos.x = from.x;
  if (playOnAwake) Play();
}

}  // namespace Vanto
