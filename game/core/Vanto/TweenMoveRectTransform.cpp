/*
 * A derived tween's Awake sets rectTrans and mPos.x and supplies the two points; Update does the
 * moving for both, and does nothing while rectTrans is null.
 */
#include "game/core/Vanto/TweenMoveRectTransform.h"

#include <glm/common.hpp>

namespace Vanto {

engine::RectTransform* TweenMoveRectTransform::OwnRect() const {
  return dynamic_cast<engine::RectTransform*>(GetTransform());
}

void TweenMoveRectTransform::Update() {
  engine::RectTransform* rect = rectTrans.Get();
  if (!rect) return;
  Progress p;
  if (!Advance(delay, during, p)) return;
  if (p.elapsed < during) {
    float y = glm::mix(From().y, To().y, animationCurve.Evaluate(p.fraction));
    // The x stored at Awake is written back with each step, so a change of x made elsewhere during
    // the run is lost.
    rect->SetAnchoredPosition({mPos.x, y});
    mPos.y = y;
  }
  if (p.elapsed > during) {
    if (forever) {
      mReverse = !mReverse;
      mLastUpdateTime = Now();
    } else {
      mDoUpdate = false;
    }
  }
}

}  // namespace Vanto
