/*
 * Forwards the two wheel calls to the list maker if its header is found at compile time; otherwise
 * they compile to a logged error and a false result.
 */
#include "game/battle_ui/LevelWheel.h"

#include "engine/Core/Log.h"

#if __has_include("game/menus/LevelsMaker.h")
#include "game/menus/LevelsMaker.h"
#define BOLTMERE_HAS_LEVEL_WHEEL 1
#endif

namespace {
#ifndef BOLTMERE_HAS_LEVEL_WHEEL
void Missing(const char* what) {
  engine::Log::Error(std::string("LevelSelecter: the level wheel is not part of this build; ") + what +
                     " skipped");
}
#endif
}  // namespace

bool LevelWheel::Refresh(std::int32_t level) {
#ifdef BOLTMERE_HAS_LEVEL_WHEEL
  auto* maker = UIPlugs::ScrollCircleMaker::LevelsMaker::instance;
  // Even with the wheel compiled in there may be no maker instance; that case returns false
  // without logging.
  if (!maker) return false;
  maker->Refresh(level);
  return true;
#else
  (void)level;
  Missing("Refresh");
  return false;
#endif
}

bool LevelWheel::ShowAnim() {
#ifdef BOLTMERE_HAS_LEVEL_WHEEL
  auto* maker = UIPlugs::ScrollCircleMaker::LevelsMaker::instance;
  if (!maker) return false;
  maker->ShowAnim();
  return true;
#else
  Missing("the pass animation");
  return false;
#endif
}
