#pragma once
// The title screen's view on the splash canvas: a spinner until the data is ready, then the
// enter button with its label popping in. A press counts once; what it does (login) is set
// by the splash mediator.
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"

class SplashView : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("btn", btn);
    v("enter", enter);
    v("loading", loading);
    v("btnEnabled", btnEnabled);
    v("FX", FX);
    v.Method("delayTakePlace", &SplashView::delayTakePlace);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void showLogin();
  void SwitchBtn(bool enabled) { btnEnabled = enabled; }
  void LoginBtn();
  void delayTakePlace();
  // After a battle load that the button started has failed: the button counts again, and a
  // tip says so.
  void GiveEnterBack();

  static constexpr const char* LOAD_FAILED_TIP = "The level could not be loaded. Tap to try again.";

  std::function<void()> login;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> enter;
  engine::Ref<engine::GameObject> loading;
  bool btnEnabled = false;
  engine::Ref<engine::GameObject> FX;
  engine::TweenHandle ltd;
};
