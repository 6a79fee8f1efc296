#pragma once
// LEAST FORMS, until the menus' reward code lands: the draw widget of the entry pop-up, the
// stored draw results, the coin fly-in and the two settlement panels, each
// with only what the level map, the entry pop-up and the animation relays call. They count
// their calls (tests read them) and do nothing else; the full components replace this file.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/battle_ui/CountdownSettlement.h"
#include "game/menus/CurrencyAniCtrl.h"  // the map's coin pop-up
#include "game/menus/UISettle.h"        // the gift settlement

class BattleResultPanel;
class ChallengeItem;
class GivingWeaponsPanel;

// The trial-weapon draw widget of the entry pop-up.
class RandomDrawManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void SetExhibitionInfo(std::int32_t levelId) { exhibitionLevel = levelId; }
  void SetExhibitionInfo_stage(std::int32_t stageId) { exhibitionLevel = stageId; }
  void OnHaveBeenRewarded(std::int32_t type, std::int32_t itemId) {
    (void)type;
    rewarded = itemId;
  }
  void OnHaveBeenRewarded_stage(std::int32_t itemId) { rewarded = itemId; }
  void PlayTipAni() { ++tipAnis; }
  void PlayEnterAni(std::int32_t level, std::int32_t unlockLevel) {
    (void)unlockLevel;
    enterAniLevel = level;
  }
  void PlayRandomAni() { ++randomAnis; }

  std::int32_t exhibitionLevel = 0, rewarded = 0, enterAniLevel = 0;
  int tipAnis = 0, randomAnis = 0;
};

// The stored trial-weapon draw results per level and per weapon stage: none yet.
class RewardRandomInfo {
 public:
  static std::int32_t GetRewardItemID(std::int32_t) { return 0; }
  static std::int32_t GetRewardItemID_stage(std::int32_t) { return 0; }
  static std::int32_t GetRewardType(std::int32_t) { return 0; }
};

