#pragma once
// The level entry and the menus' shared state: the component listens to "ENTER_LEVEL" from
// its creation to its destruction (it lives on the persistent root object "Global") and runs
// the ad-reward cool-down every frame; the rest is run-wide static state (unbanked battle
// currency, the cool-down, the weapon per block of ten levels, the one pending delayed menu
// call, fixed switches), reset with the run (ResetRun). Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"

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

  // Back to the start values; called when a run ends.
  static void ResetRun();

  static constexpr float AD_REWARD_SECONDS = 5.0f;

  static inline std::vector<std::int32_t> rewardWeaponList;
  static inline bool IsAdRewardCd = false;
  static inline float AdRewardTime = AD_REWARD_SECONDS;  // seconds left
  static inline engine::Action<float> onAdRewardToComplete;
  static constexpr std::int32_t AdRewardCD = 43200;  // seconds
  static constexpr std::int32_t AdRewardDollars = 500;
  static inline const std::map<std::int32_t, std::int32_t> RewardWeaponDic{{31, 5}};
  static inline engine::Coroutine cor;
  static inline engine::Action<> OnItemGetComplete;
  // The new crown settlement (crown only after the crown target was hit); off in this game.
  static inline bool isNewCrownSettle = false;
  static constexpr bool isEnterShop = false;
  static constexpr bool isGuideVersion = false;

 private:
  static void EnterLevelListener(int stageId) { OnEnterLevel(stageId); }
};
