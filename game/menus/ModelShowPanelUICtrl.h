#pragma once
// The new-weapon celebration (tag ModelShow, Overlay layer): the weapon's name from
// GlobalDataSource::ModelShowWeaponName, two celebration effects, and a close button that
// hands back to the ad-for-weapon flow when it is active. Opened by the after-battle reward
// panel and the ad-for-weapon panel; one controller per panel manager.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"

namespace kelvo {

class ModelShowPanelUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
  std::string p_enterAnimationName() const override {
    return Vanto::GlobalConstans::ModelShowPanelAppearAni;
  }
  void Init(engine::GameObject* root) override;
  void SetRect() override;
  void OnEnter() override;
  void OnClickcloseBtn();

  engine::Ref<engine::Text> mWeaponName;
  engine::Ref<engine::GameObject> celebration1, celebration2;
  engine::Ref<engine::Button> mCloseBtn;
};

// A model view panel with its own camera; no tag opens it.
class ModelGunPanelUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  engine::Ref<engine::GameObject> mCamera;
};

}  // namespace kelvo
