#pragma once
// The panel of tag Splash: an enter button ("SureButton") that becomes pressable once the
// loading of the assets is over; a press enters the next level and closes the panel. The
// title screen itself is the splash scene's own view (SplashView): nothing in the game opens
// this panel; a panel manager that opens the tag gets this controller.
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/core/Vanto/UISubController.h"

class SplashPanelController : public Vanto::UISubController {
 public:
  static constexpr const char* SURE_BUTTON = "SureButton";

  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void OnClick();

  engine::Button* sureButton() const { return s_sureButton.Get(); }

 private:
  engine::Ref<engine::Button> s_sureButton;
};
