#pragma once
// The shooter's record of one battle: equipment and level it started with, the weapon row
// in use, clip and shots used, score, round and shot log, and the level's constraint (shots
// or seconds). One per battle, built by CreateSimulate; main thread.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "game/data/ChallengeDataDefine.h"
#include "game/data/Hand.h"
#include "game/data/PlayerParameter.h"
#include "game/data/Statistic.h"
#include "game/data/WeaponDefine.h"
#include "game/core/RunState.h"

class PlayerInfo {
 public:
  static constexpr std::int32_t UNLIMITED_CLIP = std::numeric_limits<std::int32_t>::max();
  static constexpr std::int32_t CONSTRAINT_TIME = 1;   // a timed level
  static constexpr std::int32_t CONSTRAINT_COUNT = 2;  // a level of counted shots
  static constexpr int UI_MESSAGE_UPDATE_BATTLE_BUTTLE = 8;

  static PlayerInfo CreateSimulate(const KT::Data::PlayerParameter& param,
                                   const kelvo::ChallengeDataDefine& challenge);
  // The Weapon row's clip; 10 (logged "can not found this weapon data") without a row.
  static std::int32_t GetWeaponClipSpec(std::int32_t weaponId);

  // Where the record sends panel messages (the bullet count changed): the run sets it to the
  // panel manager's message sending, so the message reaches every open panel.
  // What the class keeps for the run (reached through the accessor below).
  struct RunValues {
    std::function<void(int message)> sendUIMessage;
  };
  static std::function<void(int message)>& sendUIMessage() { return RunState::Get<RunValues>().sendUIMessage; }

  std::int32_t arm_id = 0, bow_id = 0, crosshair_id = 0;
  std::int32_t maxRoundIndex = 0;
  std::int32_t arrow_id = 0;
  std::int32_t choosenFieldID = 0;
  std::int32_t initedArrowCnt = 0;
  std::int32_t initedSecord = 0;
  Hand curHand = Hand::LeftHand;
  GameMode mode = GameMode::Watch;
  std::shared_ptr<Statistic> roundRecorder = std::make_shared<Statistic>();
  std::int32_t curRound = 0;
  std::int32_t s_curArrow = 0;
  std::int32_t curScore = 0;
  std::int32_t combo = 0;
  std::int32_t MaxHp = 100, curHp = 100;
  std::int32_t headShot = 0, kill = 0;
  bool isInfiniteCartridge = false;
  kelvo::WeaponDefine _weapon;
  std::int32_t bulletsInClip = 0;
  std::int32_t currClipCapcity = 0;
  std::int32_t ConstraintType = 0;  // CONSTRAINT_TIME or CONSTRAINT_COUNT
  float ArrowSpeedFactor = 0.0f;

  std::shared_ptr<ShootData> curShoot() const { return roundRecorder->getCurRound(); }
  void curShoot(std::shared_ptr<ShootData> shot) { roundRecorder->addRound(std::move(shot)); }
  std::int32_t curArrow() const { return s_curArrow; }
  // Stores a changed value and then tells the panels.
  void curArrow(std::int32_t value);
  void CostBullet();
  const kelvo::WeaponDefine& weapon() const { return _weapon; }
  void weapon(const kelvo::WeaponDefine& row);
  void OnWeaponChanged();
  std::int32_t weaponType() const { return _weapon.weaponType; }
  float DrawBowSpeed() const { return 1.6f; }
  float ArrowSpeed() const { return ArrowSpeedFactor; }
  float WindPowerRate() const { return 1.0f; }
  std::shared_ptr<ShootResult> getFinalShoot() const;
  void AddHpValue(std::int32_t n);
  std::int32_t AddHpPercent(float percent);
  bool isDie() const { return curHp <= 0; }
  void ResetBulletsClip() { bulletsInClip = currClipCapcity; }
  void ModifyBulletsClip(std::int32_t n) { bulletsInClip = currClipCapcity = n; }
  void AddBulletsClip(float percent);
  void SimulateEquip() {}
};
