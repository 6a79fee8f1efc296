#pragma once
// One reward icon on the battle result panel's dot path ("UnPack/BattleResultItem"): a box, a
// key, a coin or a weapon on one dot, shown closed or opened. Made and owned by the panel.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

enum class SettleRewardType { Box = 0, Key = 1, Coin = 2, Weapon = 3 };

class BattleResultItem : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Box", Box);
    v("Key", Key);
    v("Coin", Coin);
    v("Anim", Anim);
    v("weapon", weapon);
  }

  // Stores the dot and the kind and shows the kind's object (the others hidden).
  void Init(std::int32_t index, SettleRewardType type);
  // Box, coin and key: child 1 (opened) when complete, child 0 (closed) otherwise.
  void State(bool complete);
  void Play();

  engine::Ref<engine::GameObject> Box, Key, Coin;
  engine::Ref<engine::Animation> Anim;
  engine::Ref<engine::GameObject> weapon;
  std::int32_t Index = 0;
  SettleRewardType ItemType = SettleRewardType::Box;

 private:
  engine::GameObject* KindObject() const;
};
