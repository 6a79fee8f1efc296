#pragma once
// The timer HUD of a time-limited level (panel tag BattleTimer, layer Noraml): the start
// countdown picture, the time left as mm:ss with a shrinking bar and a turning clock hand, a
// coin pop-up at every paying hit, the time-out picture that leads to the timed statement, the
// menu, weapon-switch and cancel-shot buttons and the coin-multiplier badge. It also runs the
// battle clock (BattleDataSource::currentBattleTime, scaled time). Made once by the panel
// manager and re-entered for every timed battle; main thread only.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventTrigger.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"
#include "game/battle/BattleDataSource.h"
#include "game/menus/AutoLoadMiniPrefab.h"
#include "game/menus/AutoUIRotate.h"

class BattleTimerPanelController : public Vanto::UISubController {
 public:
  static constexpr float s_minPos = -360.0f;            // bar end with no time left; 0 is a full bar
  static constexpr float s_goldBuffMoveUseTime = 1.0f;  // seconds of the badge's move

  std::string p_enterAnimationName() const override {
    return Vanto::GlobalConstans::BattleNormalPanelAppearAni;
  }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Update() override;
  void OnExit() override;

  // "mm:ss" of the whole seconds left (at least 0); minutes are not capped.
  static std::string TimerText(float secondsLeft);
  // The clock text the panel shows (mm:ss); null before the panel has its template.
  engine::Text* ClockText() const { return s_timerText.Get(); }
  // The bar end's x for a remaining share p (0..1).
  static float BarEnd(float p) { return -(0.0f - s_minPos) * (1.0f - p); }

  bool IsClockRunning() const { return s_isStartTimer; }
  std::size_t PopUpCount() const { return s_coroutineList.size(); }

  const std::string s_countDownStartAnimationName = "CountDownStartAni";
  const std::string s_timeOutAnimationName = "TimeOutAni";

 private:
  void OnClickMenuBtn();
  void OnClickSwitchWeaponBtn();
  void OpenAnimation();
  void OpenEndAnimation();
  void SetTimerShow();
  void SetProgress();
  void SetGoldBuffer();
  void CreatGoldUI();
  void IsShowCancel(bool isShow);
  void SetClockHand(bool turning);

  engine::Ref<engine::Button> mMenuBtn, mSwitchWeaponBtn;
  engine::Ref<engine::EventTrigger> mCancelBtn;
  engine::Ref<engine::Text> s_timerText;
  engine::Ref<engine::RectTransform> s_lineRect;
  engine::Ref<engine::GameObject> s_buffRoot;
  engine::Ref<AutoLoadMiniPrefab> s_goldBuffer;
  glm::vec3 goldBufferStart{0.0f}, goldBufferEnd{0.0f};
  bool s_isGoldBuffMove = false;
  float s_goldBuffMoveProgress = 0.0f;
  engine::Ref<engine::Animation> s_countDownAnimation;
  engine::Ref<engine::GameObject> s_goRoot, s_timeOutRoot;
  std::vector<CreatUIData> s_coroutineList;
  engine::Coroutine s_workCoroutine;
  bool s_isStartTimer = false;
  engine::Ref<AutoUIRotate> s_oclockPointer;
  bool s_isNeedSwitchWeapon = false;
};
