#pragma once
// The gift settlement pop-up of the map's gift panel: counts the gift's coins (and diamonds,
// shown only) up on its clip's event and credits the coins once when tapped, then hides and
// hands the interrupted level entry on to the map's rating prompt. A scene component of the
// gift panel's template.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

class GivingWeaponsPanel;

class UISettle : public engine::Component {
 public:
  static constexpr const char* ENTER_CLIP = "CountMoneyNewAni";

  template <class V>
  void Visit(V& v) {
    v("dollarText", dollarText);
    v("diamondText", diamondText);
    v("clickToReceive", clickToReceive);
    v("rectTrans", rectTrans);
    v("ani", ani);
    v("parents", parents);
    v("Box", Box);
    v("cn_Get", cn_Get);
    v("en_Get", en_Get);
  }

  void Awake() override;
  void OnSettleRewardCurrency(std::int32_t dollarCount, std::int32_t diamondCount);
  // Seconds of the enter clip (0 without it).
  float PalyEnterAni();
  void PlayfigureAni(float duration);
  void ReceiveCurrency();
  void SetCurrency(std::int32_t multiple);

  engine::Ref<engine::Text> dollarText, diamondText;
  engine::Ref<engine::Button> clickToReceive;
  std::int32_t dollars = 0, diamonds = 0;
  engine::Ref<engine::RectTransform> rectTrans;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::GameObject> parents;
  engine::Ref<engine::Image> Box;
  engine::Ref<engine::GameObject> cn_Get, en_Get;
  engine::Ref<GivingWeaponsPanel> givingWeapon;

 private:
  bool received_ = false;
};
