#pragma once
// Developer helper: removes itself on its first frame; GetAllWeapon, called by hand, makes
// every common weapon owned in the saved player (kept with the player's next save).
#include "engine/Core/Component.h"

class ABTestSelect : public engine::Component {
 public:
  void Start() override;
  // Every Weapon row with isCommon > 0 goes through kelvo::Player::SetWeaponOwn, in table
  // order (weapons without a saved entry stay as they are). Without tables nothing changes.
  void GetAllWeapon();
};
