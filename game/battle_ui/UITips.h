#pragma once
// A short tip over a panel ("NO ENOUGH COINS", "PLEASE TRY AGAIN LATER"): the words are set
// and "TipsAnimation" plays at 0.3 speed; a tip that is still playing is left as it is.
#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"

class UITips : public engine::Component {
 public:
  enum class TipType { NoCoins = 0, NoAds = 1 };
  static constexpr const char* TipsAnimation = "TipsAnimation";
  static constexpr float SPEED = 0.3f;

  template <class V>
  void Visit(V& v) {
    v("mAnimation", mAnimation);
    v("goPoint", goPoint);
    v("tipWords", tipWords);
  }

  void PlayAnimation(TipType type);

  engine::Ref<engine::Animation> mAnimation;
  engine::Coroutine cor;  // not used
  engine::Ref<engine::GameObject> goPoint;
  engine::Ref<engine::Text> tipWords;
};
