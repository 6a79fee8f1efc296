/*
 * Keeps the list of unearned reward weapons, a selected index into it and the display models made
 * for its entries. Models are created when an entry is first shown; an unlocked entry's model
 * moves to the recovery list, and ClearMode returns both groups to the pool. Each change of the
 * list or index clamps the index again, so it stays usable as the list shrinks.
 */
#include "game/menus/ADRewardData.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "game/battle/BattleDataSource.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/menus/ModelShowPanelUICtrl.h"
#include "game/menus/WeaponUpgradeSource.h"

namespace {
void BackToPool(engine::GameObject* model) {
  if (!model) return;
  // This halves the current scale, so it must run once per model handed back; ClearMode drops its
  // references afterwards for that reason.
  model->GetTransform()->SetLocalScale(model->GetTransform()->GetLocalScale() * 0.5f);
  if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance()) pool->Push(model);
}
}  // namespace

ADRewardData::ADRewardData() {
  kelvo::Player& player = kelvo::Player::Instance();
  for (const auto& reward : Vanto::GlobalConstans::AdRewardDataArray())
    if (player.GetRewardWeaponData(reward.weaponID) < reward.needCount)
      s_rewardWeaponArray.push_back(std::make_unique<RewardWeaponUIData>(reward.weaponID, reward.needCount));
}

void ADRewardData::rewardWeaponIndex(std::int32_t value) {
  // The inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
  // With three entries, 7 becomes 2 and -1 becomes 0.
  s_rewardWeaponIndex = std::clamp(value, 0, std::max(0, rewardWeaponCount() - 1));
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::UpdateShowRewardWeaponToArrow);
}

void ADRewardData::SwitchRewardWeapon(std::int32_t weaponId) {
  for (std::size_t i = 0; i < s_rewardWeaponArray.size(); ++i)
    if (s_rewardWeaponArray[i]->weaponID == weaponId) {
      // Goes through the setter so that the arrow message is sent as well.
      rewardWeaponIndex(static_cast<std::int32_t>(i));
      return;
    }
}

RewardWeaponUIData* ADRewardData::Find(std::int32_t weaponId) {
  for (auto& entry : s_rewardWeaponArray)
    if (entry->weaponID == weaponId) return entry.get();
  return nullptr;
}

RewardWeaponUIData* ADRewardData::GetShowRewardWeaponUIData() {
  // Must precede the clamp, whose upper bound would be -1 for an empty list.
  if (s_rewardWeaponArray.empty()) return nullptr;
  s_rewardWeaponIndex = std::clamp(s_rewardWeaponIndex, 0, rewardWeaponCount() - 1);
  RewardWeaponUIData* entry = s_rewardWeaponArray[static_cast<std::size_t>(s_rewardWeaponIndex)].get();
  // ClearMode sets this reference to null, so the next showing makes a new model.
  if (!entry->mode) entry->mode = WeaponUpgradeSource::Instance().CreateWeaponModel(entry->weaponID);
  return entry;
}

void ADRewardData::UnlockingRewardWeapon(bool showCase) {
  if (s_rewardWeaponArray.empty()) return;
  RewardWeaponUIData& entry = *s_rewardWeaponArray.front();
  kelvo::Player& player = kelvo::Player::Instance();
  if (!player.IsOwnWeapon(entry.weaponID)) {
    player.GetWeaponSaveInfo(entry.weaponID);  // a weapon without a saved record would not become owned
    player.SetWeaponOwn(entry.weaponID);
  }
  if (engine::GameObject* model = entry.mode.Get()) {
    model->GetTransform()->SetLocalPosition({0.0f, 0.0f, -5.0f});
    // The entry is about to be destroyed, so the recovery list takes over the reference until
    // ClearMode returns the model to the pool.
    recovery.push_back(model);
  }
  if (showCase) {
    // Set before the panel opens, so the name is already there when the panel starts.
    GlobalDataSource::Instance().ModelShowWeaponName = entry.name;
    if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
      ui->OpenControllerr<kelvo::ModelShowPanelUICtrl>(Vanto::GlobalConstans::UITag::ModelShow);
  }
  // This destroys what `entry` refers to, so each use of it has to come earlier.
  s_rewardWeaponArray.erase(s_rewardWeaponArray.begin());
  // With two entries and index 1, one entry remains and the index falls to 0; no message is sent
  // here.
  s_rewardWeaponIndex = std::clamp(s_rewardWeaponIndex, 0, std::max(0, rewardWeaponCount() - 1));
}

void ADRewardData::ClearMode() {
  for (auto& entry : s_rewardWeaponArray) {
    BackToPool(entry->mode.Get());
    entry->mode = nullptr;
  }
  for (auto& model : recovery) BackToPool(model.Get());
  recovery.clear();
}

ADRewardData& BattleDataSource::adRewardData() {
  // The saved ad counts are read at this first call, so the player data must be ready by then.
  if (!s_adRewardData) s_adRewardData = std::make_shared<ADRewardData>();
  return *s_adRewardData;
}
