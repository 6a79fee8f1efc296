#pragma once
// STAND-IN until the reward records land: one weapon earned by watching ads, with its name,
// grade sprite, display model and ad counts; the watched count writes through to the saved
// progress of the weapon.
#include <cstdint>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Sprite.h"

class RewardWeaponUIData {
 public:
  RewardWeaponUIData(std::int32_t weaponId, std::uint8_t total);

  std::uint8_t currentCount() const { return currentCount_; }
  // A new value is stored and written to the saved player; the same value writes nothing.
  void currentCount(std::uint8_t value);

  std::int32_t weaponID = 0;
  std::string name;
  engine::Ref<engine::Sprite> grad;
  bool hasLeftArrow = false, hasRightArrow = false;
  engine::Ref<engine::GameObject> mode;
  std::uint8_t totalCount = 0;

 private:
  std::uint8_t currentCount_ = 0;
};
