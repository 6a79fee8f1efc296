#pragma once
// The player's saved progress as a run leaves it in the data folder ("VantoData.bin", read as
// the game reads it) and its state hash: the saved records (medals, highest levels, coins,
// weapons) without the clock's time stamps, so that one seed gives one hash. Read by the
// application driver at the end of a run and by the restart tests.
#include <cstdint>
#include <map>
#include <string>

#include "game/data/GlobalConfig.h"
#include "game/data/PlayerConfig.h"

namespace boltmere {

struct SavedProgress {
  kelvo::PlayerConfig player;
  kelvo::GlobalConfig global;
  bool found = false;  // the file was there

  std::int32_t Coins() const { return player.dollars; }
  std::int32_t MaxLevel() const { return global.level; }
  // Level id -> best medal (a ShootPhase value).
  std::map<std::int32_t, int> Medals() const;
  // Weapon id -> owned (not locked).
  std::map<std::int32_t, bool> Weapons() const;
};

// Reads "VantoData.bin" of `dataFolder`; a damaged file is kept aside as the game keeps it.
SavedProgress ReadSavedProgress(const std::string& dataFolder);
// 16 hex digits.
std::string StateHash(const SavedProgress& progress);

}  // namespace boltmere
