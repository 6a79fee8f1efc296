/*
 * Loads the player and global records through the game's save manager, then derives the maps and
 * the hash from them without touching the file again.
 */
#include "app/RunState.h"

#include <cstdio>
#include <filesystem>

#include "engine/Storage/JsonUtility.h"
#include "game/data/SaveManager.h"

namespace boltmere {

std::map<std::int32_t, int> SavedProgress::Medals() const {
  std::map<std::int32_t, int> medals;
  // An absent medal list gives an empty map. Of each medal only the low byte counts, so 0x103
  // reads as 3.
  if (global.levelMedal)
    for (const kelvo::MedalData& m : *global.levelMedal) medals[m.ID] = m.Medal & 0xFF;
  return medals;
}

std::map<std::int32_t, bool> SavedProgress::Weapons() const {
  std::map<std::int32_t, bool> weapons;
  for (const auto& [id, info] : player.weaponInfoDic) weapons[id] = info.weaponBaseData.state != kelvo::WeaponState::Lock;
  return weapons;
}

SavedProgress ReadSavedProgress(const std::string& dataFolder) {
  SavedProgress p;
  const std::filesystem::path file = std::filesystem::path(dataFolder) / kelvo::SaveManager::FilePath;
  std::error_code ec;
  // Asked before the save manager is built on the same path. With the error code a failing query
  // gives false instead of throwing.
  p.found = std::filesystem::exists(file, ec);
  kelvo::SaveManager save(file.string());
  p.player = save.playerConfig;
  p.global = save.globalConfig;
  return p;
}

std::string StateHash(const SavedProgress& progress) {
  // The time fields are cleared on a copy, so the caller's progress stays whole.
  kelvo::PlayerConfig player = progress.player;
  player.timeDayInfo = 0;  // the clock's, not the play's
  player.timeStampArray.reset();
  const std::string text = engine::JsonUtility::ToJson(player) + "\n" + engine::JsonUtility::ToJson(progress.global);
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace boltmere
