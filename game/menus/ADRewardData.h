#pragma once
// LEAST FORM, until the ad-for-weapon panels land: the model the battle data source hands out
// on first request, with only the count the main menu's gift button reads. Its records, icon
// row and ad rules come with those panels, which replace this file.
#include <cstdint>

#include "game/core/Vanto/GlobalConstans.h"
#include "game/data/Player.h"

class ADRewardData {
 public:
  // The reward weapons whose ads the player has not all watched, counted when the data is
  // made (no saved player: every reward weapon counts).
  ADRewardData() {
    for (const auto& reward : Vanto::GlobalConstans::AdRewardDataArray()) {
      const bool done = kelvo::Player::HasInstance() &&
                        kelvo::Player::Instance().GetRewardWeaponData(reward.weaponID) >= reward.needCount;
      if (!done) ++rewardWeaponCount;
    }
  }

  std::int32_t rewardWeaponCount = 0;

  // LEAST FORM: the weapon screen's go-to-ad button selects its weapon here; this form has no
  // entries to select.
  void SwitchRewardWeapon(std::int32_t) {}
};
