#pragma once
// The level entry and the menus' shared state: the component listens to "ENTER_LEVEL" from
// its creation to its destruction (it lives on the persistent root object "Global") and runs
// the ad-reward cool-down every frame; the rest is run-wide static state (unbanked battle
// currency, the cool-down, the weapon per block of ten levels, the one pending delayed menu
// call, fixed switches), kept by the run (game/core/RunState.h). Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "game/core/RunState.h"

class UIManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Enters a level: ignored while an earlier entry has not reached its round setup.
  static void OnEnterLevel(int stageId);

  // Unbanked battle currency ("TEMP_COINS", "TEMP_DIAMONDS"); a missing key reads as a
  // stored 0.
  static std::int32_t TempCoins();
  static void TempCoins(std::int32_t value);
  static std::int32_t TempDiamonds();
  static void TempDiamonds(std::int32_t value);
  static bool HasTempCurrency();
  // Adds the unbanked coins to the saved balance and clears both keys; diamonds are dropped.
  static void HandleTempCurrency();
  static void OnClearCurrency();

  // "ARMED_WEAPON": the weapon to put back in use when the map view starts (0 = none).
  static std::int32_t CurrUseWeapon();
  static void CurrUseWeapon(std::int32_t value);
  // Today's date text, stored under "CURRDATATIME"; it changes once per calendar day.
  static std::string CurrDateTime();
  // Reward parachutes shown today (an integer preference keyed by CurrDateTime).
  static std::int32_t RewardExhibitionCount();
  static void RewardExhibitionCount(std::int32_t value);

  static void CancelCurrCoroutine();
  static void OnItemsGetComplete();

  // The ad-for-weapon offer.
  static bool IsOpenAdRewardFun();
  static std::vector<std::int32_t> GetAdRewardWeaponList();
  static std::int32_t GetAdRewardUnlockCount(std::int32_t weaponId);
  static bool IsAdRewardWeapon(std::int32_t weaponId);

  // Guide hooks; always false (the guided version is off).
  static bool openTargetFlash(std::int32_t level);
  static bool showPrepareProgress(std::int32_t level);
  static bool ExecuteGuideAni(std::int32_t level);

  // The cool-down step; `deltaSeconds` is the frame's scaled time.
  static void StepAdRewardCd(float deltaSeconds);
  // The weapon list of the active A/B group.
  static std::vector<std::int32_t> RewardWeaponsOfGroup();


  static constexpr float AD_REWARD_SECONDS = 5.0f;

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::vector<std::int32_t> rewardWeaponList{};
    bool IsAdRewardCd = false;
    float AdRewardTime = AD_REWARD_SECONDS;
    engine::Action<float> onAdRewardToComplete{};
    engine::Coroutine cor{};
    engine::Action<> OnItemGetComplete{};
    bool isNewCrownSettle = false;
  };
  static std::vector<std::int32_t>& rewardWeaponList() { return RunState::Get<RunValues>().rewardWeaponList; }
  static bool& IsAdRewardCd() { return RunState::Get<RunValues>().IsAdRewardCd; }
  static float& AdRewardTime() { return RunState::Get<RunValues>().AdRewardTime; } // seconds left
  static engine::Action<float>& onAdRewardToComplete() { return RunState::Get<RunValues>().onAdRewardToComplete; }
  static constexpr std::int32_t AdRewardCD = 43200;  // seconds
  static constexpr std::int32_t AdRewardDollars = 500;
  static inline const std::map<std::int32_t, std::int32_t> RewardWeaponDic{{31, 5}};
  static engine::Coroutine& cor() { return RunState::Get<RunValues>().cor; }
  static engine::Action<>& OnItemGetComplete() { return RunState::Get<RunValues>().OnItemGetComplete; }
  // The new crown settlement (crown only after the crown target was hit); off in this game.
  static bool& isNewCrownSettle() { return RunState::Get<RunValues>().isNewCrownSettle; }
  static constexpr bool isEnterShop = false;
  static constexpr bool isGuideVersion = false;

 private:
  static void EnterLevelListener(int stageId) { OnEnterLevel(stageId); }
};
