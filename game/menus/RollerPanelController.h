#pragma once
// The pre-battle roller (tag Roller, Popup layer, template "NEW_Prefabs/RollerPanel"): the level
// number, the level's power requirement against the weapon, and a reel of seven cells. Locked
// below level 13; at 13 the one spin per opening is free, above it costs an interstitial. The
// spin runs 2 s and stops on the won item (a weapon or a coin multiplier for the coming battle).
// Sure starts the battle, or from level 20 on, with the requirement unmet and no spin, opens
// the recommend-power panel. Owned by the panel manager.
//
// Child paths: "Gun" on the root; everything else under the root's third child "Window":
// "Window/TitleText", "Window/LableBG/{ExplainText,ShowText,PowerPoint}", "Window/Scroll View"
// (the reel is the spin button) with "Viewport/Content" and the highlight "frame",
// "Window/LockPanel/Text", "Window/LeftArrow", "Window/RightArrow", "Window/SureButton",
// "Window/CloseButton". "Window" carries the reel's five clips.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"
#include "game/menus/RewardItemController.h"

class AutoLoadMiniPrefab;

class RollerPanelController : public Vanto::UISubController {
 public:
  static constexpr const char* mGreenContent = "<color=#15cc10>+{0}</color>";
  static constexpr const char* mRedContent = "<color=#c61626>+{0}</color>";
  static constexpr float SPIN_SECONDS = 2.0f;

  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  std::string p_enterAnimationName() const override { return "RollerPanelAppearAni"; }
  std::string p_exitAnimationName() const override { return {}; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void OnExit() override;
  void Destroy() override;

  void InitRewardList();
  void SetNormalValue();
  void RefreshShowText(std::int32_t weaponId);
  void SetLockState(bool locked);
  void SetLockText(const std::string& text);
  void ADSuccessEvent();
  void PlayRollerSlowAnimation();
  void SetLeftArrow(engine::Sprite* sprite);
  void SetRightArrow(engine::Sprite* sprite);
  void SetChildFramePositionAndShow(const glm::vec3& position);

  void CloseButtonAction();
  void AdButtonAction();
  void SureButtonAction();

  // The current level's first power requirement judged against the weapon (0: the weapon in
  // use of the level's kind): false when the level asks for none. `green` tells whether the
  // weapon meets it; `text` is the coloured requirement.
  static bool JudgeRequirement(std::int32_t weaponId, bool& green, std::string& text);

  bool spun() const { return s_isClickAd; }
  // The spin of this opening has stopped on the won item.
  bool spinStopped() const { return s_isClickAd && !s_workCoroutine; }
  bool attributeGreen() const { return mAttributeGreen; }
  std::size_t cellCount() const { return s_rewardItemControllerArray.size(); }

 private:
  void Unlock();
  void ExitCells();

  engine::Ref<engine::Image> s_gunBGImage;
  engine::Ref<engine::Text> s_TitleText, s_explainText, s_showText;
  engine::Ref<AutoLoadMiniPrefab> s_attIcon;
  engine::Ref<engine::Button> s_adButton;
  engine::Ref<engine::Transform> s_content;
  engine::Ref<engine::GameObject> s_frame, s_LockPanelGameObject;
  engine::Ref<engine::Text> s_lockText;
  engine::Ref<engine::Image> s_leftArrow, s_rightArrow;
  engine::Ref<engine::Button> s_sureButton;
  std::vector<std::unique_ptr<RewardItemController>> s_rewardItemControllerArray;
  bool s_isClickAd = false;
  engine::Ref<engine::Animation> s_rollerAni;
  engine::Coroutine s_workCoroutine;
  bool mAttributeGreen = false;
  // An interstitial for the spin is on its way: reel taps wait for its answer.
  bool adPending_ = false;
};
