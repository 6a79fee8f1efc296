/*
 * Passes the menu's requests to the current LevelsMaker, fetched anew on each call because the
 * wheel can come and go.
 */
#include "game/menus/LevelWheel.h"

#include "game/menus/LevelsMaker.h"

bool LevelWheel::Refresh(std::int32_t level) {
  auto* maker = UIPlugs::ScrollCircleMaker::LevelsMaker::instance();
  if (!maker) return false;
  maker->Refresh(level);
  return true;
}

bool LevelWheel::ShowAnim() {
  auto* maker = UIPlugs::ScrollCircleMaker::LevelsMaker::instance();
  if (!maker) return false;
  maker->ShowAnim();
  return true;
}
