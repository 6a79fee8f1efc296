/*
 * Sorts the challenge rows into two maps by the game type of the matching Level row, and answers
 * game type queries. GetGameType reads the tables directly, so it does not depend on
 * InitChallengeData having run.
 */
#include "game/menus/ChallengeManager.h"

#include <string>

#include "engine/Core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"

namespace {

// A borrowed pointer, null while no tables are held; both methods check it.
kelvo::TableData* Tables() { return DataManager::Instance().csvData.get(); }

// Uses find, not operator[], so that asking for an unknown id does not insert an empty entry.
const kelvo::LevelDefine* FindLevel(kelvo::TableData& tables, std::int32_t id) {
  auto it = tables._LevelByID.find(id);
  return it == tables._LevelByID.end() ? nullptr : it->second;
}

}  // namespace

void ChallengeManager::InitChallengeData() {
  // Cleared before the table check, so a failed call leaves empty sets and not stale ones.
  commonChallengeData.clear();
  practiceChallengeData.clear();
  kelvo::TableData* tables = Tables();
  if (!tables) {
    engine::Log::Error("ChallengeManager: no tables loaded; the level sets stay empty");
    return;
  }
  for (const kelvo::ChallengeDataDefine& row : tables->ChallengeData) {
    const kelvo::LevelDefine* level = FindLevel(*tables, row.ID);
    if (level && level->gameType == 0) {
      // Assignment through operator[] means that the last of several rows with one ID wins.
      commonChallengeData[row.ID] = row;
    } else {
      practiceChallengeData[row.ID] = row;
    }
  }
}

std::int32_t ChallengeManager::GetGameType(std::int32_t level) const {
  kelvo::TableData* tables = Tables();
  const kelvo::LevelDefine* row = tables ? FindLevel(*tables, level) : nullptr;
  // Reached without tables too, so -1 covers both cases.
  if (!row) {
    std::string message = "ChallengeManager: no Level row for level ";
    message += std::to_string(level);
    engine::Log::Error(message);
    return -1;
  }
  return row->gameType;
}
