/*
 * Drives one reward icon: Init picks the object for its kind, State switches that object between
 * closed and opened, and Play runs the opening animation. The later calls go by the ItemType that
 * Init stored.
 */
#include "game/menus/BattleResultItem.h"

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(BattleResultItem, "BattleResultItem")

namespace {
void ShowChild(engine::GameObject* go, int index, bool show) {
  // A missing object or too few children is passed over quietly.
  engine::Transform* t = go ? go->GetTransform() : nullptr;
  if (t && index < t->GetChildCount()) t->GetChild(index)->GetGameObject()->SetActive(show);
}
}  // namespace

engine::GameObject* BattleResultItem::KindObject() const {
  switch (ItemType) {
    case SettleRewardType::Box:
      return Box.Get();
    case SettleRewardType::Key:
      return Key.Get();
    case SettleRewardType::Coin:
      return Coin.Get();
    case SettleRewardType::Weapon:
      return weapon.Get();
  }
  return nullptr;
}

void BattleResultItem::Init(std::int32_t index, SettleRewardType type) {
  Index = index;
  // The kind is stored before the loop because KindObject reads it.
  ItemType = type;
  for (engine::GameObject* go : {Box.Get(), Key.Get(), Coin.Get(), weapon.Get()})
    if (go) go->SetActive(go == KindObject());
}

void BattleResultItem::State(bool complete) {
  // A weapon has no closed and opened pair of children to switch.
  if (ItemType == SettleRewardType::Weapon) return;
  engine::GameObject* go = KindObject();
  ShowChild(go, 0, !complete);
  ShowChild(go, 1, complete);
}

void BattleResultItem::Play() {
  engine::Animation* anim = Anim.Get();
  // Just the box plays a sound here; for a coin BattleResultPanel::RewardAnim plays it.
  switch (ItemType) {
    case SettleRewardType::Box:
      KT::Sound::SoundManager::Instance().Play("SE_OPEN_BOX", KT::Sound::MuteType::SoundEff, false, 1.0f);
      if (anim) anim->Play("BoxItemAni");
      break;
    case SettleRewardType::Coin:
      if (anim) anim->Play("CoinItemAin");
      break;
    case SettleRewardType::Key:
      if (anim) anim->Play("KeyItemAni");
      break;
    case SettleRewardType::Weapon:
      break;
  }
}
