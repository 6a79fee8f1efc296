#pragma once
// The level map's coin pop-up: at the played level's cell it shows the pop-up, flies the coin
// icons to the coin counter and counts the coin text up. The map passes no unbanked amount
// (it is 0), so today the pop-up clip and the flight stay still and the text counts from the
// balance to itself. A scene component of the map.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Text.h"
#include "game/core/Startup/Global.h"

class ChallengeItem;

class CurrencyAniCtrl : public engine::Component {
 public:
  static constexpr float POPUP_DELAY = 0.2f;
  static constexpr float COUNT_DELAY = 0.6f;
  static constexpr float COUNT_SECONDS = 0.5f;
  static constexpr float ICON_FLIGHT = 0.6f;
  static constexpr float ICON_STAGGER = 0.1f;

  template <class V>
  void Visit(V& v) {
    v("mCoins", mCoins);
    v("mDiamonds", mDiamonds);
    v("mTransCoin", mTransCoin);
    v("mTransDiamond", mTransDiamond);
    v("go", go);
    v("parent", parent);
    v("trans_Coin", trans_Coin);
    v("trans_Diamond", trans_Diamond);
    v("ani", ani);
    v("coinsTxt", coinsTxt);
    v("diamondsTxt", diamondsTxt);
    v("aniRoot", aniRoot);
  }

  void PlayCurrencyAni(std::int32_t level, ChallengeItem* cell);
  void OnFlyCurrency(ChallengeItem* cell, std::int32_t coins);
  engine::Routine OnFly(std::vector<engine::Ref<engine::GameObject>> icons, glm::vec3 end, std::int32_t count,
                        Global::CurrencyType kind);
  // Seconds of "CurrencyPopupAni" (0 without it); the map waits for it.
  float GetAniLength() const;

  std::vector<engine::Ref<engine::GameObject>> mCoins, mDiamonds;
  engine::Ref<engine::Transform> mTransCoin, mTransDiamond;
  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::Transform> trans_Coin, trans_Diamond;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::Text> coinsTxt, diamondsTxt;
  engine::Ref<engine::Animation> aniRoot;
};
