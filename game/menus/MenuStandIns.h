#pragma once
// LEAST FORMS, until the menus' reward code lands: the coin fly-in and the two settlement
// panels, each with only what the level map, the entry pop-up and the animation relays call.
// They count their calls (tests read them) and do nothing else; the full components replace
// this file. The entry pop-up's draw and the stored draws are included from their own files.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/menus/RandomDrawManager.h"
#include "game/menus/RewardRandomInfo.h"

class ChallengeItem;
class GivingWeaponsPanel;

// The coin fly-in of the map.
class CurrencyAniCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void PlayCurrencyAni(std::int32_t type, ChallengeItem* cell) {
    (void)type;
    (void)cell;
    ++plays;
  }
  // Seconds of the fly-in.
  float GetAniLength() const { return 0.0f; }
  int plays = 0;
};

// The countdown settlement and the settle pop-up: count their figures up over `seconds`.
class CountdownSettlement : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void PlayfigureAni(float seconds) { lastFigureSeconds = seconds; }
  float lastFigureSeconds = 0.0f;
};

// The gift settle view: stores the amounts and credits the coins when tapped (no count-up),
// then hands the gift panel's interrupted entry to the map path's rating prompt.
class UISettle : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("clickToReceive", clickToReceive);
    v("parents", parents);
  }
  void Awake() override;
  void PlayfigureAni(float seconds) { lastFigureSeconds = seconds; }
  void OnSettleRewardCurrency(std::int32_t dollarCount, std::int32_t diamondCount) {
    dollars = dollarCount;
    diamonds = diamondCount;
  }
  // Seconds of the enter clip; none here.
  float PalyEnterAni() { return 0.0f; }
  void ReceiveCurrency();

  engine::Ref<engine::Button> clickToReceive;
  engine::Ref<engine::GameObject> parents;
  engine::Ref<GivingWeaponsPanel> givingWeapon;
  std::int32_t dollars = 0, diamonds = 0;
  float lastFigureSeconds = 0.0f;
};
