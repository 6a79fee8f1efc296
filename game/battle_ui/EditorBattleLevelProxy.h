#pragma once
// A developer's shortcut into one battle: placed in a test scene, it waits until the start-up
// has read the tables, then loads the battlefield of one challenge row through the loader's
// authoring variant (no splash, menu or wheel). Keeps its object across scene loads; nothing
// on the player's road uses it.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/data/FieldDataDefine.h"

namespace kelvo {

class EditorBattleLevelProxy : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("targetChallengeId", targetChallengeId);
    v("targetRoundFactorGroupId", targetRoundFactorGroupId);
    v("targetFieldShapeId", targetFieldShapeId);
  }

  void Start() override;
  engine::Routine AutoBattleLevel();
  // True once the routine has handed the level to the loader.
  bool Started() const { return started_; }

  std::int32_t targetChallengeId = 0;
  std::int32_t targetRoundFactorGroupId = 0;
  std::int32_t targetFieldShapeId = 0;
  ChallengeDataDefine challengeCfg;
  FieldDataDefine fieldCfg;

 private:
  static bool StartupDone();
  bool started_ = false;
};

}  // namespace kelvo
