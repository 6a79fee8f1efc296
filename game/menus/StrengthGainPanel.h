#pragma once
// The panel shown while stamina is empty: the stamina value and the countdown to the next
// point, and a rewarded ad that fills stamina to its maximum. It follows the stamina component
// of the root object "Global" and removes itself once stamina is above 0. Lives until closed,
// filled or regenerated.
#include <cstdint>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/data/PhysicalContrl.h"

class StrengthGainPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> closeBtn, playBtn;
  engine::Ref<engine::Text> countDownText, physicalVaule;
  engine::Ref<PhysicalContrl> physicalContrl;
  engine::Ref<engine::GameObject> btnFlagPlay, btnFlagLoading;

  template <class V>
  void Visit(V& v) {
    v("closeBtn", closeBtn);
    v("playBtn", playBtn);
    v("countDownText", countDownText);
    v("physicalVaule", physicalVaule);
    v("btnFlagPlay", btnFlagPlay);
    v("btnFlagLoading", btnFlagLoading);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnCountDown(std::int32_t phyVaule, std::string countDown, bool isShow);
  void OnClickPLay();
  void OnClickClose();

 private:
  void OnAdTimeout();
  void OnAdResult(bool success, std::string label, std::int32_t amount);
  void ShowIdle();

  engine::Coroutine timeout_;
};
