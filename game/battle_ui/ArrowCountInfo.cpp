/*
 * Lays out a row of arrow icons for a level's total, then repaints them as arrows are spent, with
 * the unused ones kept at the front.
 */
#include "game/battle_ui/ArrowCountInfo.h"

#include <algorithm>

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(ArrowCountInfo, "ArrowCountInfo")

void ArrowCountInfo::Init(std::int32_t cur, std::int32_t total) {
  mTotal = total;
  for (std::int32_t i = 0; i < MaxArrowCount(); ++i) {
    engine::Image* icon = Arrows[static_cast<std::size_t>(i)].Get();
    if (!icon) continue;
    icon->SetEnabled(i < total);
    // With total 5 and cur 2, icons 0 to 3 are unused and icon 4 is used.
    if (i < total) icon->sprite = i < total - cur + 1 ? UnUsed.Get() : Used.Get();
  }
}

void ArrowCountInfo::showCurrentArrow(std::int32_t cur) {
  const std::int32_t a = cur <= 0 ? 1 : std::min(mTotal, cur);
  for (std::int32_t i = 0; i < MaxArrowCount(); ++i) {
    engine::Image* icon = Arrows[static_cast<std::size_t>(i)].Get();
    if (icon && icon->GetEnabled()) icon->sprite = i < mTotal - a ? UnUsed.Get() : Used.Get();
  }
}
