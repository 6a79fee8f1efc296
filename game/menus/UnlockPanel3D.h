#pragma once
// The unlock view of the win-or-lose result: a 3D carousel of the weapons a won level unlocks
// (driven by its WeaponUnlockInfo3D page), or a currency payout through the embedded coin
// settlement. Lives inside the result panel's template; the carousel and its models are made
// per result and destroyed with the view.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

class CountdownSettlement;
class ScrollView3DUtil;
class WeaponUnlockInfo3D;
class WinOrLosePanel;

class UnlockPanel3D : public engine::Component {
 public:
  static constexpr const char* CarouselPath = "UnPack/ItemDisplayedContent";
  static constexpr const char* ModelPath = "Weapon/WeaponPrefabUnlock/";

  template <class V>
  void Visit(V& v) {
    v("go_Currency", go_Currency);
    v("countDownSettle", countDownSettle);
    v("box", box);
    v("winOrLose", winOrLose);
    v("clearanceDistance", clearanceDistance);
    v("weaponUnlockInfo", weaponUnlockInfo);
  }

  void OnDestroy() override;

  // Builds the carousel of the weapons' models, one slot each (a weapon without a model is
  // skipped, logged).
  void BatchActive(const std::vector<std::int32_t>& ids);
  void PopupAni();
  void RewardCurrency(std::int32_t dollars, std::int32_t diamonds);
  // The payout of both unlock views: the currency group shown, the settlement told it pays
  // into the saved coins and handed the amounts, `hidden` hidden, the settlement's entrance.
  static void ShowPayout(engine::GameObject* currency, engine::GameObject* hidden, CountdownSettlement* settle,
                         const std::function<void(CountdownSettlement&)>& handOver);
  // The preference named by each weapon's name := -1 (the weapon has been shown).
  static void SetWeaponState(const std::vector<std::int32_t>& ids);
  engine::GameObject* CreatWeapons(std::int32_t weaponId);
  void SetscrollView3DActive(bool on);

  engine::Ref<engine::GameObject> go_Currency;
  engine::Ref<CountdownSettlement> countDownSettle;
  engine::Ref<engine::GameObject> box;
  engine::Ref<WinOrLosePanel> winOrLose;
  engine::Ref<ScrollView3DUtil> scrollView3D;
  float clearanceDistance = 50.0f;
  engine::Ref<WeaponUnlockInfo3D> weaponUnlockInfo;

 private:
  engine::Ref<engine::GameObject> carousel_;
};
