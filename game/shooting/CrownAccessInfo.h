#pragma once
// The crown progress widget inside the battle's score bar (ScoreInfo): a heart on rifle levels,
// a row of energy slots filled one by one on shotgun levels. Keeps energyCount and isDie for the
// life of its object (a fresh object per battle). A scene component.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"

class PlayerInfo;
class ShootView;

class CrownAccessInfo : public engine::Component {
 public:
  static constexpr float FLY_SECONDS = 0.5f;
  static constexpr float COLLECTED_DELAY = 0.5f;

  template <class V>
  void Visit(V& v) {
    v("go_heart_red", go_heart_red);
    v("go_heart_gray", go_heart_gray);
    v("energyParent", energyParent);
    v("go_heart", go_heart);
    v("go_energy", go_energy);
    v("ani", ani);
    v("heart_red", heart_red);
    v("heart_gray", heart_gray);
  }

  // Sets the widget up for the level; returns its fittedWeapon (-1 without a Level row).
  std::int32_t Init(std::int32_t level);
  void OnShootFinished(PlayerInfo* curPlayer, std::int32_t type, bool isLiraeDie);
  void OnGetEnergon(PlayerInfo* player);
  void PlayFlyAnimation(ShootView* view, PlayerInfo* player, engine::GameObject* orb);
  void PlayFlyTargetLogoAni(ShootView* view, PlayerInfo* player, engine::GameObject* logo);
  // The slot the next orb fills: crownPower - energyCount - 1, clamped to the slots there are
  // (slots fill from the last towards the first); -1 without slots.
  std::int32_t NextSlot() const;

  std::int32_t energyCount = 0;
  engine::Ref<engine::Image> go_heart_red, go_heart_gray;
  engine::Ref<engine::Transform> energyParent;
  std::int32_t crownPower = 0;
  engine::Ref<engine::GameObject> go_heart, go_energy;
  engine::Ref<engine::Animation> ani;
  bool isDie = false;
  engine::Ref<engine::Sprite> heart_red, heart_gray;
};
