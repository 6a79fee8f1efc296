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

class ChallengeItem;
class GivingWeaponsPanel;
class UnlockPanel;
class UnlockPanel3D;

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

// The coin fly-in of the map.
class CurrencyAniCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void PlayCurrencyAni(std::int32_t type, ChallengeItem* cell) {
    (void)type;
    (void)cell;
    ++plays;
  }
  // Seconds of the fly-in.
  float GetAniLength() const { return 0.0f; }
  int plays = 0;
};

// The countdown settlement and the settle pop-up: count their figures up over `seconds`.
class CountdownSettlement : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void PlayfigureAni(float seconds) { lastFigureSeconds = seconds; }
  float lastFigureSeconds = 0.0f;
  // What the result and unlock panels hand it: the amounts to pay and where they come from.
  void ThreeStarCurrency(std::int32_t level) { threeStarLevel = level; }
  void OnSettleRewardCurrency(std::int32_t dollarCount, std::int32_t diamondCount, UnlockPanel*) {
    dollars = dollarCount;
    diamonds = diamondCount;
    isReward = true;
  }
  void OnSettleReward_Currency(std::int32_t dollarCount, std::int32_t diamondCount, UnlockPanel3D*) {
    dollars = dollarCount;
    diamonds = diamondCount;
    isReward = true;
  }
  // Seconds of the enter clip; none here.
  float PalyEnterAni() {
    ++enterAnis;
    return 0.0f;
  }
  bool isWinPanel = false, isReward = false;
  std::int32_t dollars = 0, diamonds = 0, threeStarLevel = 0;
  int enterAnis = 0;
};

// The gift settle view: stores the amounts and credits the coins when tapped (no count-up),
// then hands the gift panel's interrupted entry to the map path's rating prompt.
class UISettle : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("clickToReceive", clickToReceive);
    v("parents", parents);
  }
  void Awake() override;
  void PlayfigureAni(float seconds) { lastFigureSeconds = seconds; }
  void OnSettleRewardCurrency(std::int32_t dollarCount, std::int32_t diamondCount) {
    dollars = dollarCount;
    diamonds = diamondCount;
  }
  // Seconds of the enter clip; none here.
  float PalyEnterAni() { return 0.0f; }
  void ReceiveCurrency();

  engine::Ref<engine::Button> clickToReceive;
  engine::Ref<engine::GameObject> parents;
  engine::Ref<GivingWeaponsPanel> givingWeapon;
  std::int32_t dollars = 0, diamonds = 0;
  float lastFigureSeconds = 0.0f;
};
