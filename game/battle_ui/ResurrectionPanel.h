#pragma once
// The revive panel of the battle scene: a 10 s count-down and a rewarded-ad button whose success
// runs the owner's OnPlayAD (more shots) and shows the shots given; closing runs Quit. Its owner
// shows it (OnShow) and gives it the two callbacks (OnFail); the battle does not show it yet.
// Lives in the battle scene's template; main thread only.
#include <cstdint>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

class ShootView;

class ResurrectionPanel : public engine::Component {
 public:
  static constexpr float AD_TIMEOUT = 5.0f;  // seconds of game time

  template <class V>
  void Visit(V& v) {
    v("close", close);
    v("playAD", playAD);
    v("btnFlagPlay", btnFlagPlay);
    v("btnFlagLoading", btnFlagLoading);
    v("countDown", countDown);
    v("countDown_Txt", countDown_Txt);
    v("countDownTime", countDownTime);
  }

  void Awake() override;
  void OnDestroy() override;
  void OnShow();
  void OnFail(engine::Action<> onPlayAD, engine::Action<> quit);
  void PlayMotivationalAds();
  void OnClose();
  engine::Routine CountDown(std::int32_t time);

  engine::Action<> OnPlayAD;
  engine::Action<> Quit;
  engine::Ref<engine::Button> close, playAD;
  engine::Ref<ShootView> view;
  engine::Ref<engine::GameObject> btnFlagPlay, btnFlagLoading;
  engine::Ref<engine::Text> countDown, countDown_Txt;
  std::int32_t countDownTime = 10;

 private:
  void ShowCount(std::int32_t time);
  void EndAdWait();

  engine::Coroutine countDown_;
  engine::Coroutine watchdog_;
  bool adPending_ = false;
};
