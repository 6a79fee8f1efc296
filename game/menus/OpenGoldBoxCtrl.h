#pragma once
// A gold box: counts its coins up; "get" hands over to its host, "double" plays a rewarded ad
// and on success credits four times the coins and counts up to them. The ad is given 3 s; its
// one answer (or the watchdog, whichever comes first) settles the request. A scene component;
// its host sets golds and OnReceivedGolds.
#include <cstdint>
#include <memory>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

class OpenGoldBoxCtrl : public engine::Component {
 public:
  static constexpr float AD_SECONDS = 3.0f;
  static constexpr float COUNT_SECONDS = 1.27f;
  static constexpr float RECEIVE_DELAY = 2.0f;
  static constexpr std::int32_t AD_FACTOR = 4;

  template <class V>
  void Visit(V& v) {
    v("btnGet", btnGet);
    v("btnDouble", btnDouble);
    v("goldText", goldText);
    v("golds", golds);
    v("mAnimation", mAnimation);
    v("rewardLoading", rewardLoading);
    v.Method("OnEnter", &OpenGoldBoxCtrl::OnEnter);
    v.Method("PlayAniDollar", &OpenGoldBoxCtrl::PlayAniDollar);
    v.Method("PlaySound", &OpenGoldBoxCtrl::PlaySound);
  }

  void Start() override;
  void OnDestroy() override;
  void OnEnter();
  void PlayAniDollar();
  // The clip event's sound by its number.
  void PlaySound(int sound);
  void OnClickGet();
  void OnClickDouble();

  engine::Ref<engine::Button> btnGet, btnDouble;
  engine::Action<> OnReceivedGolds;
  engine::Ref<engine::Text> goldText;
  std::int32_t golds = 0;
  engine::Ref<engine::Animation> mAnimation;
  engine::Ref<engine::GameObject> rewardLoading;
  engine::TweenHandle LtdChange, ltdDelay;

 private:
  struct AdRequest {
    bool answered = false;
    engine::Coroutine watchdog;
  };
  void SetButtons(bool interactable);
  void HideSpinner();
  void OnAdAnswer(const std::shared_ptr<AdRequest>& request, bool success);

  engine::TweenHandle spin_;
};
