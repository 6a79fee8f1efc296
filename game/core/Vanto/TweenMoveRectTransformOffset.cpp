/*
 * Awake turns the template's position into the two end points: placed at (10, 20) with offset (5,
 * 30), y runs from 20 to 50 while x stays 10.
 */
#include "game/core/Vanto/TweenMoveRectTransformOffset.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(Vanto::TweenMoveRectTransformOffset, "Vanto::TweenMoveRectTransformOffset")

namespace Vanto {

void TweenMoveRectTransformOffset::Awake() {
  rectTrans = OwnRect();
  if (rectTrans) {
    from = rectTrans->GetAnchoredPosition();
    to = from + offset;
    mPos.x = from.x;
  }
  if (playOnAwake) Play();
}

}  // namespace Vanto
