// STAND-IN, until the arrow pool lands: the least form hands out bare arrows and keeps none,
// so there is nothing to put away.
#include "game/shooting/BattleRig.h"

void ArrowManager::SafeClearAll() {}
