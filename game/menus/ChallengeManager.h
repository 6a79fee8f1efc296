#pragma once
// The level sets of the menus: the ordinary levels (their Level row has gameType 0) that the
// level wheel and the map show, and every other level, both keyed and ordered by id. A plain
// singleton of the run; rebuilt from the tables by InitChallengeData. Main thread.
#include <cstdint>
#include <map>

#include "game/core/Singleton.h"
#include "game/data/ChallengeDataDefine.h"

class ChallengeManager : public Singleton<ChallengeManager> {
 public:
  static ChallengeManager& instance() { return Instance(); }

  // Rows are copies, so a table reload cannot leave them dangling.
  std::map<std::int32_t, kelvo::ChallengeDataDefine> commonChallengeData;
  std::map<std::int32_t, kelvo::ChallengeDataDefine> practiceChallengeData;

  // Empties both sets and sorts every ChallengeData row into one of them by its Level row's
  // gameType; a row without a Level row counts as not ordinary.
  void InitChallengeData();
  // The Level row's gameType; -1 (logged) when the level has no row.
  std::int32_t GetGameType(std::int32_t level) const;
};
