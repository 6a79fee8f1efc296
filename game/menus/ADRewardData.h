#pragma once
// The reward weapons still to be earned by watching ads, the selected one and their display
// models. Made by the battle data source on first use and kept for the run; an entry leaves
// only when its weapon is earned. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/menus/RewardWeaponUIData.h"

class ADRewardData {
 public:
  // An entry for every configured reward weapon whose saved ad count is below its need.
  ADRewardData();

  std::int32_t rewardWeaponIndex() const { return s_rewardWeaponIndex; }
  // Stores the index clamped into the list and announces UpdateShowRewardWeaponToArrow.
  void rewardWeaponIndex(std::int32_t value);
  std::int32_t rewardWeaponCount() const { return static_cast<std::int32_t>(s_rewardWeaponArray.size()); }
  // Selects the entry of the weapon; nothing when none has it.
  void SwitchRewardWeapon(std::int32_t weaponId);
  // The selected entry, its display model made first when it has none; null with an empty list.
  RewardWeaponUIData* GetShowRewardWeaponUIData();
  // The entry of the weapon, or null.
  RewardWeaponUIData* Find(std::int32_t weaponId);
  // Completes the first entry: the weapon owned, its model queued for the pool, the showcase
  // opened (when `showCase`), the entry removed.
  void UnlockingRewardWeapon(bool showCase = true);
  // Every model back to the pool at half its scale (the loader doubled it).
  void ClearMode();

  std::vector<std::unique_ptr<RewardWeaponUIData>> s_rewardWeaponArray;
  std::vector<engine::Ref<engine::GameObject>> recovery;
  std::int32_t s_rewardWeaponIndex = 0;
};
