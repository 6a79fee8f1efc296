/*
 * Defines the analytics interface from a single list of reports. BOLTMERE_NETWORK_EVENT_OPERATIONS
 * applies a given macro to each row; one such macro turns the rows into the pure virtual functions
 * of INetWorkEvent and another into the override declarations of a sink. Both sides therefore come
 * from the same names and parameter lists and cannot drift apart. A new report needs a new row and
 * a body in each concrete sink that uses the override list. The level-item reports stand outside
 * this list and are not virtual.
 */
#pragma once
// One analytics service as the game reports to it: every report the game can make, turned by
// the implementing sink into the service's own event names and parameters. Sinks are owned
// by the game-management client's sink list and live for the run; nothing comes back from a
// sink. Main thread only.
#include <cstdint>
#include <string>

// The reports in declaration order, as X(name, parameter list); every one returns nothing.
#define BOLTMERE_NETWORK_EVENT_OPERATIONS(X)                                                               \
  X(Init, ())                                                                                              \
  X(LogRewardedAd, (const std::string& tag, const std::string& type))                                      \
  X(LogRewardedAd, (const std::string& tag))                                                               \
  X(LogInterstitialAd, (const std::string& type))                                                          \
  X(LogLevelStart, (std::int32_t levelId))                                                                 \
  X(LogLevelEnd, (std::int32_t levelId, bool success))                                                     \
  X(LogFirstLogin, ())                                                                                     \
  X(LogWeaponUse, (std::int32_t weaponId))                                                                 \
  X(LogWeaponPurchase, (std::int32_t weaponId))                                                            \
  X(LogReview, (std::int32_t level, bool goahead))                                                         \
  X(LogSlotMachineOpen, ())                                                                                \
  X(LogSlotMachineAdRequest, ())                                                                           \
  X(LogRewardBoxOpen, ())                                                                                  \
  X(LogBannerShow, ())                                                                                     \
  X(LogRewardBoxAdRequest, ())                                                                             \
  X(LogAd2Weapon, (std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal))                   \
  X(LogUnlockCS, ())                                                                                       \
  X(LogCSLevelEnter, (std::int32_t level))                                                                 \
  X(LogCSLevelWin, (std::int32_t level))                                                                   \
  X(LogCSLevelFail, (std::int32_t level))                                                                  \
  X(OnMateFunctionUnlock, ())                                                                              \
  X(OnEnterMatePanel, ())                                                                                  \
  X(OnMateUnlock, (std::int32_t mateId))                                                                   \
  X(OnMateEquiped, (std::int32_t mateId))                                                                  \
  X(OnTalentDrawCount, (std::int32_t count, std::int32_t talentId))                                        \
  X(OnFirstOpenTalentEnoughPoint, ())                                                                      \
  X(OnEnterDungeon, (const std::string& enterMethod, std::int32_t periodNum))                              \
  X(OnEnterTalent, (std::int32_t point))                                                                   \
  X(OnLottery10Unlock, ())                                                                                 \
  X(OnEnterLottery10, (std::int32_t level))                                                                \
  X(OnLottery3, ())                                                                                        \
  X(OnLottery10, ())                                                                                       \
  X(OnLottery, ())                                                                                         \
  X(OnUnLockRank, ())                                                                                      \
  X(OnEnterRankingPanel, ())                                                                               \
  X(OnRankingSuccess, (std::int32_t round, std::int32_t level))                                            \
  X(OnEnterRankLevel, (std::int32_t round, std::int32_t level))                                            \
  X(OnPopAddPowerPanel, ())                                                                                \
  X(OnClickTop50Btn, ())                                                                                   \
  X(OnClickRankingReset, ())                                                                               \
  X(OnClickRankingResetConfirm, ())                                                                        \
  X(OnCurRankRoundComplete, (std::int32_t round, std::int32_t consumeTime))                                \
  X(OnPassDungeonLevel,                                                                                    \
    (std::int32_t rowNum, std::int32_t periodNum, std::int32_t sinperCount, std::int32_t shootgunCount,    \
     std::int32_t sinperBulletCount, std::int32_t shootgunBulletCount, std::int32_t playAdCount))          \
  X(OnFailDungeonLevel, (std::int32_t periodNum, std::int32_t infoID, std::int32_t levelID,                \
                         std::int32_t sinperLeftBulletCount, std::int32_t shootgunLeftBulletCount))        \
  X(OnClickDungeonGrid,                                                                                    \
    (std::int32_t periodNum, std::int32_t rowNum, std::int32_t infoID, std::int32_t kindType))             \
  X(OnResultDungeonLevel, (std::int32_t levelID, const std::string& result, std::int32_t bulletCostCount)) \
  X(LogUnlimitPowerLevelEnter, (std::int32_t level))                                                       \
  X(LogUnlimitPowerLevelWin, (std::int32_t level))                                                         \
  X(OnWeaponPowerup, (std::int32_t weaponID, std::int32_t count))

// The parameter list arrives with its own parentheses, which keep its commas from splitting the
// macro argument and then serve as the function's parentheses. The row for LogLevelEnd becomes
// virtual void LogLevelEnd(std::int32_t levelId, bool success) = 0; and a row without parameters
// must still pass (). The semicolon is part of the expansion, so the rows need no separator.
#define BOLTMERE_NETWORK_EVENT_PURE(name, params) virtual void name params = 0;
// Uses the same rows for a sink, so Init becomes void Init() override; with no body. The sink's
// source file must define each of them. The override keyword makes the compiler reject a
// declaration that no longer matches the interface. The expansion has no access specifier, so the
// declarations take the one in force where the list is placed, which in FirebaseEvent is public.
#define BOLTMERE_NETWORK_EVENT_OVERRIDE(name, params) void name params override;
// Declares all the reports in a sink's class body.
#define BOLTMERE_NETWORK_EVENT_OVERRIDES BOLTMERE_NETWORK_EVENT_OPERATIONS(BOLTMERE_NETWORK_EVENT_OVERRIDE)

// The level-item reports that two sinks offer beyond the interface (no caller in the game).
#define BOLTMERE_LEVEL_ITEM_REPORTS                                      \
  void OnOpenLevelItemViewAD(std::int32_t itemID, std::int32_t levelID); \
  void OnWatchLevelItemAD(std::int32_t itemID, std::int32_t levelID);    \
  void OnConsumeLevelItem(std::int32_t itemID, std::int32_t levelID);    \
  void OnUnuseItemEnterLevel(std::int32_t levelID);                      \
  void OnNoItemEnterLevel(std::int32_t levelID);                         \
  void OnRandomLevelItemReward(std::int32_t itemID);

// Code that holds a sink through this type can call the listed reports without knowing the service
// behind it. The two LogRewardedAd rows become overloads told apart by argument count: a call with
// a tag and a type reaches a different function from a call with a tag alone, and a concrete sink
// has to implement both.
class INetWorkEvent {
 public:
  // Virtual so that deleting a sink through an INetWorkEvent pointer runs the derived destructor;
  // without it such a delete would be undefined behaviour.
  virtual ~INetWorkEvent() = default;
  // Expands to one pure virtual function per row, so a class that leaves out even one report stays
  // abstract and cannot be created. A sink with nothing to send for a report still needs an empty
  // body, as FirebaseEvent has for Init.
  BOLTMERE_NETWORK_EVENT_OPERATIONS(BOLTMERE_NETWORK_EVENT_PURE)
};
