/*
 * Keeps the total, reserve and clip counts of a battle and writes them to the weapon's texts and
 * icons. OnInit has to come first: it stores the level, weapon type and starting counts by which
 * the later calls choose what to show. Shots, refills, rewards and weapon changes then adjust
 * those counts, some of them from the player's record. Additions saturate, because a timed level
 * starts with the largest int as its total.
 */
#include "game/shooting/MagazineClipController.h"

#include <algorithm>
#include <limits>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Startup/Global.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(MagazineClipController, "MagazineClipController")

namespace {

constexpr std::int32_t RIFLE = static_cast<std::int32_t>(Global::WeaponType::Riflt);
constexpr std::int32_t SHOTGUN = static_cast<std::int32_t>(Global::WeaponType::Shotgun);

// a + b without signed overflow: the total of a timed level is already the largest int.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  // Two 32-bit values cannot overflow a 64-bit sum. A reward of 5 on a total of 2147483647
  // therefore stays at 2147483647 instead of wrapping to a negative number.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

std::string Slash(std::int32_t clip) { return std::to_string(clip) + "/"; }

std::string Pair(std::int32_t a, std::int32_t b) {
  std::string s = std::to_string(a);
  s += '/';
  s += std::to_string(b);
  return s;
}

}  // namespace

bool MagazineClipController::IsTimeLevel() const {
  return challenge_Cfg.ConstraintType == static_cast<std::int32_t>(Global::Enum_ConstraintType::Time);
}

void MagazineClipController::Write(engine::Text* text, const std::string& value) {
  // Unchanged text is not set again, and an unassigned text is ignored, so callers can write on
  // every update.
  if (text && text->text != value) text->SetText(value);
}

void MagazineClipController::Show(engine::Image* image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}

void MagazineClipController::OnInit(const kelvo::ChallengeDataDefine& challengeCfg, std::int32_t type,
                                    PlayerInfo* player) {
  if (engine::GameObject* endless = goEndless.Get()) endless->SetActive(false);
  curPlayer = player;
  challenge_Cfg = challengeCfg;
  currType = type;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::WeaponDefine* row =
      tables ? tables->GetWeaponByid(kelvo::Player::Instance().GetWeaponInUse(type)) : nullptr;
  // The row is copied, so the display does not depend on the table afterwards. Without tables or a
  // matching row, a default weapon supplies the capacity.
  curr_Weapon = row ? *row : kelvo::WeaponDefine{};
  const std::int32_t capacity = curr_Weapon.clipCapcity;
  toatlBullets = IsTimeLevel() ? TIME_LEVEL_TOTAL : (player ? player->initedArrowCnt : 0);
  // The first clip is taken out of the total: 30 shots with a clip of 2 leave 28 in reserve. This
  // can go below zero when the total is smaller than a clip.
  remainingBullets = SaturatingAdd(toatlBullets, -capacity);
  bulletsInClip = capacity;

  if (type == SHOTGUN || type == RIFLE) {
    if (engine::GameObject* rifle = rifleBullets.Get()) rifle->SetActive(type == RIFLE);
    if (engine::GameObject* shotgun = shotGunBullets.Get()) shotgun->SetActive(type == SHOTGUN);
  } else {
    engine::Log::Error("can not found this type of weapon");
  }

  if (IsTimeLevel()) {
    if (type == SHOTGUN) {
      if (engine::Text* t = text_shotGun.Get()) t->GetGameObject()->SetActive(false);
      Write(text_TimeLv.Get(), Slash(capacity));
      if (engine::Image* i = infinityShotGun.Get()) i->GetGameObject()->SetActive(true);
    } else {
      Write(text_Rifle.Get(), "");
      Show(infinityRifle.Get(), true);
    }
    return;
  }
  if (type == SHOTGUN) {
    // With 1 shot and a clip of 2 the reserve would be -1; it is raised to 0 and the display reads
    // "1/0".
    if (remainingBullets < 0) remainingBullets = 0;
    SetCurrBullets(std::min(capacity, toatlBullets), remainingBullets);
  } else {
    Write(text_Rifle.Get(), std::to_string(toatlBullets));
    Show(infinityRifle.Get(), false);
  }
  SetBulletIcon(curr_Weapon.id, type);
}

void MagazineClipController::SetCurrBullets(std::int32_t inClip, std::int32_t inReserve) {
  Write(text_shotGun.Get(), Pair(inClip, inReserve));
}

void MagazineClipController::SetBulletIcon(std::int32_t id, std::int32_t type) {
  if (type != RIFLE) return;
  engine::Image* icon = bulletsRifle.Get();
  if (!icon) return;
  // The sprite is assigned before SetNativeSize so that the icon is sized for the new picture.
  icon->sprite = (id == 30 || id == 39) ? arrows.Get() : bullets.Get();
  icon->SetNativeSize();
}

// From 10 upward the icon moves left to make room for the second digit: a count of 9 puts it at x
// = -18.7, 10 at -29.4.
void MagazineClipController::SetBulletIconPos(std::int32_t count) {
  if (engine::Transform* t = bulletIcon.Get())
    t->SetLocalPosition(count < 10 ? glm::vec3(-18.7f, -13.6f, 0.0f) : glm::vec3(-29.4f, -13.6f, 0.0f));
}

void MagazineClipController::ShowCurrBullets(std::int32_t count, std::int32_t cartridgeAllowance) {
  bulletsInClip = cartridgeAllowance;
  if (IsTimeLevel()) {
    if (currType == SHOTGUN) {
      Write(text_TimeLv.Get(), Slash(cartridgeAllowance));
    } else {
      Write(text_Rifle.Get(), "");
      Show(infinityRifle.Get(), true);
    }
    return;
  }
  // A shot changes only the clip, so the shotgun's reserve is shown as it stands. Other weapons
  // show what is left: a total of 30 with 4 used gives "26".
  if (currType == SHOTGUN)
    SetCurrBullets(cartridgeAllowance, remainingBullets);
  else
    Write(text_Rifle.Get(), std::to_string(SaturatingAdd(toatlBullets, -count)));
}

void MagazineClipController::OnFillBullets(std::int32_t cartridgeAllowance, PlayerInfo* currPlay) {
  const std::int32_t inited = currPlay ? currPlay->initedArrowCnt : 0;
  const std::int32_t used = currPlay ? currPlay->curArrow() : 0;
  // Worked out afresh from the player's record rather than from the previous reserve: 30 given, 10
  // used and 2 now in the clip leave 18.
  remainingBullets = SaturatingAdd(SaturatingAdd(inited, -used), -cartridgeAllowance);
  if (IsTimeLevel()) {
    Write(text_TimeLv.Get(), Slash(cartridgeAllowance));
    return;
  }
  if (remainingBullets < 0) engine::Log::Error("The current cartridge margin is negative");
  SetCurrBullets(cartridgeAllowance, remainingBullets);
}

std::int32_t MagazineClipController::OnRewardBulltes(std::int32_t count, ShootView* view) {
  toatlBullets = SaturatingAdd(toatlBullets, count);
  // Rewarded shots go to the total and the reserve alike; the clip keeps its count until the next
  // refill.
  remainingBullets = SaturatingAdd(remainingBullets, count);
  if (currType == SHOTGUN) {
    SetCurrBullets(bulletsInClip, remainingBullets);
  } else {
    std::int32_t used = 0;
    // If the view, its mediator or the player is missing, used stays 0 and the whole total is
    // shown.
    if (PlayerInfo* p = view && view->mMediator ? view->mMediator->CurPlayer() : nullptr) used = p->curArrow();
    Write(text_Rifle.Get(), std::to_string(SaturatingAdd(toatlBullets, -used)));
  }
  return toatlBullets;
}

void MagazineClipController::OnChangeWeapon(const kelvo::WeaponDefine& weapon, PlayerInfo* playerInfo,
                                            bool isRewardWeapon) {
  curr_Weapon = weapon;
  if (weapon.weaponType == RIFLE) {
    SetBulletIcon(weapon.id, RIFLE);
    return;
  }
  if (weapon.weaponType != SHOTGUN || !playerInfo) return;
  const std::int32_t capacity = weapon.clipCapcity;
  // Clip and display change only if the new clip is smaller than what the player has loaded, or
  // the weapon is a reward.
  if (!(capacity < playerInfo->bulletsInClip || isRewardWeapon)) return;
  if (IsTimeLevel()) {
    playerInfo->bulletsInClip = capacity;
    Write(text_TimeLv.Get(), Slash(capacity));
    return;
  }
  const std::int32_t left = SaturatingAdd(toatlBullets, -playerInfo->curArrow());
  remainingBullets = std::max(0, SaturatingAdd(left, -capacity));
  // A reward weapon's clip is limited to the shots left. With a total of 30, 27 used and a
  // capacity of 5, the clip gets 3 and the reserve 0.
  const std::int32_t clip = isRewardWeapon ? std::min(left, capacity) : capacity;
  playerInfo->bulletsInClip = clip;
  SetCurrBullets(clip, remainingBullets);
}
