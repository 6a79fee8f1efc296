#pragma once
// One weapon earned by watching several ads, as the ad-for-weapon panels show it: its name
// and grade sprite from the Weapon table, the ads watched so far (written through to the
// saved player) and the ads needed. Made by the panels; plain data otherwise.
#include <cstdint>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Sprite.h"

class RewardWeaponUIData {
 public:
  RewardWeaponUIData(std::int32_t weaponId, std::uint8_t total);

  std::uint8_t currentCount() const { return currentCount_; }
  // Stores a changed count and writes it to the saved progress; the same count writes nothing.
  void currentCount(std::uint8_t value);

  std::int32_t weaponID = 0;
  std::string name;
  engine::Ref<engine::Sprite> grad;
  bool hasLeftArrow = false;
  bool hasRightArrow = false;
  engine::Ref<engine::GameObject> mode;
  std::uint8_t totalCount = 0;

 private:
  std::uint8_t currentCount_ = 0;
};
