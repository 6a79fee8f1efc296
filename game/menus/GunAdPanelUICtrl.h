#pragma once
// The ad-for-weapon panel (tag GunAdPanel, Noraml layer): the reward weapons still to be earned
// as a row of icons, the selected one as a model with its grade, name and ads watched; each
// rewarded ad pays 500 coins and the last one makes the weapon owned and opens the showcase.
// The first ad of a weapon waits 600 s after the last ad watched here, every further ad 2 s.
// Coins and the weapon are credited when the ad succeeds; the progress bar's fill that follows
// is only shown, so leaving or paging during it loses nothing. Owned by the panel manager and
// reused for the run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"

class IconButton;
class RewardWeaponUIData;

namespace kelvo {

class GunAdPanelUICtrl : public Vanto::UISubController {
 public:
  static constexpr std::array<std::int32_t, 2> s_IntervalTimeArray{2, 600};  // seconds
  static constexpr float s_sliderAniTime = 0.5f;
  static constexpr std::int32_t CoinsPerAd = 500;
  // An ASCII "!" (not the full-width one): the game's fonts have no full-width forms.
  static constexpr const char* RemainingText = "Watch {0} promotional videos to get advanced weapons!";

  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void Destroy() override;

  void SetUI();
  void InitIconButtonArray();
  void SetIconButtonSelectState();
  void UpdateButtonState();
  void SetTimerShow();
  void SetContentUI();

  void OnClickLeaveBtn();
  void OnClickPageUpBtn();
  void OnClickPageDownBtn();
  void OnClickSureBtn();

  // Seconds to wait since the last ad watched here for an entry with `watched` ads: 600 for
  // its first, 2 for the others.
  static std::int32_t IntervalFor(std::int32_t watched);
  // "hh:mm:ss" of the seconds left, rounded up.
  static std::string TimerText(float seconds);

  RewardWeaponUIData* s_localRewardWeaponUIData = nullptr;
  float s_remainingTime = 0.0f;
  engine::Coroutine s_workCoro;
  std::vector<engine::Ref<IconButton>> s_iconButtonArray;

  engine::Ref<engine::GameObject> rawImage, adforGun, noClickBtn, lockIcon;
  engine::Ref<engine::Text> nameContent, countdownText, sliderText, globContent, mesContent;
  engine::Ref<engine::Image> aImg;
  engine::Ref<engine::Button> leaveBtn, pageUpBtn, pageDownBtn, sureBtn;
  engine::Ref<engine::Slider> slider;

 private:
  // The success action of one watched ad.
  void OnAdWatched();
  engine::Routine ADEndAction(engine::Action<> completion);
  // Stops the fill; a completion it still owed (showing the earned weapon) runs now.
  void StopProgress(bool showCase);
  void Unlock(bool showCase);

  bool unlockPending_ = false;
};

}  // namespace kelvo
