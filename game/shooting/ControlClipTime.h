#pragma once
// Seconds a target's control animation takes at its speed: the clip's length over the row's
// CtrlAniSpeed times the target's speed ratio. 0 ("no move") without a clip, and also when
// the speed or ratio is 0 or the quotient is not a finite number, instead of dividing by zero.
#include <cmath>

#include "game/targets/TargetObject.h"

namespace hud {

inline float ControlClipSeconds(const TargetObject& target, float share = 1.0f) {
  const float speed = target.m_targetData.CtrlAniSpeed * target.animSpeedRatio;
  if (speed == 0.0f) return 0.0f;
  const float t = share * target.GetAniLenth() / speed;
  return std::isfinite(t) && t > 0.0f ? t : 0.0f;
}

}  // namespace hud
