/*
 * Creates the battle data source singleton when the run's make step calls it.
 */
#include "game/battle/BattleMake.h"

#include "game/battle/BattleDataSource.h"

namespace battle_make {

void Sources() { BattleDataSource::Make(); }

}  // namespace battle_make
