/*
 * Builds the shooter's battle record from the start parameters, the level's constraint and the
 * saved player's weapon in use, then keeps its ammunition and health. Table rows are looked up by
 * id, and a missing one leads to logged defaults. A shot raises the shot count, which notifies the
 * panels, and lowers the clip; a weapon change recomputes the clip from the capacity and the shots
 * left.
 */
#include "game/data/PlayerInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"

namespace {
const kelvo::WeaponDefine* WeaponRow(std::int32_t id) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return nullptr;
  auto it = tables->_WeaponByid.find(id);
  return it == tables->_WeaponByid.end() ? nullptr : it->second;
}
const kelvo::LevelDefine* LevelRow(std::int32_t id) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return nullptr;
  auto it = tables->_LevelByID.find(id);
  return it == tables->_LevelByID.end() ? nullptr : it->second;
}
}  // namespace

PlayerInfo PlayerInfo::CreateSimulate(const KT::Data::PlayerParameter& param,
                                      const kelvo::ChallengeDataDefine& challenge) {
  const kelvo::LevelDefine* level = LevelRow(challenge.ID);
  const std::int32_t weaponType = level ? level->fittedWeapon : 0;
  const std::int32_t weaponId = kelvo::Player::Instance().GetWeaponInUse(weaponType);
  const kelvo::WeaponDefine* row = WeaponRow(weaponId);
  if (!level || !row)
    engine::Log::Error("PlayerInfo: level " + std::to_string(challenge.ID) +
                       (level ? " has no weapon row for the weapon in use (" + std::to_string(weaponId) +
                                    ") of weapon type " + std::to_string(weaponType)
                              : std::string(" has no Level row")) +
                       "; the battle starts with an empty weapon and an unlimited clip");

  PlayerInfo info;
  info.arm_id = param.arm_id;
  info.bow_id = param.bow_id;
  info.crosshair_id = param.crosshair_id;
  info.weapon(row ? *row : kelvo::WeaponDefine{});  // clip capacity still 0: an unlimited clip
  info.arrow_id = param.arrow_id;
  info.choosenFieldID = param.choosenFieldID;
  info.curHand = param.hand;
  info.mode = param.mode;
  info.curArrow(0);
  info.curScore = 0;
  // Set after the weapon call, which still saw capacity 0; the clip it left behind is replaced by
  // the next statement.
  info.currClipCapcity = info._weapon.clipCapcity;
  info.bulletsInClip = info._weapon.clipCapcity <= 0
                           ? UNLIMITED_CLIP
                           : std::min(challenge.ConstraintValue, info._weapon.clipCapcity);
  info.ConstraintType = challenge.ConstraintType;
  if (challenge.ConstraintType == CONSTRAINT_COUNT)
    info.initedArrowCnt = challenge.ConstraintValue;
  else
    info.initedSecord = challenge.ConstraintValue;
  return info;
}

std::int32_t PlayerInfo::GetWeaponClipSpec(std::int32_t weaponId) {
  const kelvo::WeaponDefine* row = WeaponRow(weaponId);
  if (!row) {
    engine::Log::Error("can not found this weapon data");
    return 10;
  }
  return row->clip;
}

void PlayerInfo::curArrow(std::int32_t value) {
  // An unchanged value sends nothing; a changed one is stored first, so a panel reading the count
  // during the message gets the new one.
  if (value == s_curArrow) return;
  s_curArrow = value;
  if (sendUIMessage()) sendUIMessage()(UI_MESSAGE_UPDATE_BATTLE_BUTTLE);
}

void PlayerInfo::CostBullet() {
  curArrow(s_curArrow + 1);
  bulletsInClip -= 1;
}

void PlayerInfo::weapon(const kelvo::WeaponDefine& row) {
  _weapon = row;
  OnWeaponChanged();
}

// A counted level cannot load more than its remaining shots: capacity 30 with 50 shots allowed and
// 40 used gives 10. A timed level fills to capacity. The capacity is the record's currClipCapcity,
// not read from the new row.
void PlayerInfo::OnWeaponChanged() {
  if (weaponType() == 2) return;  // the shotgun keeps its clip
  if (currClipCapcity > 0) {
    const std::int64_t left = ConstraintType == CONSTRAINT_TIME ? std::int64_t{UNLIMITED_CLIP}
                                                                : std::int64_t{initedArrowCnt} - s_curArrow;
    bulletsInClip = static_cast<std::int32_t>(std::min<std::int64_t>(currClipCapcity, left));
  } else {
    bulletsInClip = UNLIMITED_CLIP;
  }
}

std::shared_ptr<ShootResult> PlayerInfo::getFinalShoot() const {
  auto shot = curShoot();
  if (!shot || shot->listResults.empty()) return nullptr;
  return shot->listResults.back();
}

// Only heals, since zero and negative amounts are ignored. The 64-bit sum cannot overflow before
// the clamp to MaxHp.
void PlayerInfo::AddHpValue(std::int32_t n) {
  if (n <= 0) return;
  const std::int64_t hp = std::int64_t{curHp} + n;
  curHp = static_cast<std::int32_t>(std::clamp<std::int64_t>(hp, 0, MaxHp));
}

// Rounds up and returns the amount asked for, not gained: 33 percent of MaxHp 80 gives 27, even
// when curHp only goes from 70 to 80.
std::int32_t PlayerInfo::AddHpPercent(float percent) {
  const auto n = static_cast<std::int32_t>(std::ceil(percent * 0.01f * static_cast<float>(MaxHp)));
  AddHpValue(n);
  return n;
}

// Raises the capacity by a rounded-up share and refills the clip: capacity 30 with 25 percent
// becomes 38, whatever was left.
void PlayerInfo::AddBulletsClip(float percent) {
  const auto a = static_cast<std::int32_t>(std::ceil(static_cast<float>(currClipCapcity) * percent * 0.01f));
  bulletsInClip = currClipCapcity = currClipCapcity + a;
}
