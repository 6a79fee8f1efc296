#pragma once
// The statement after a score level (panel tag Statement, layer Popup) and its three medal
// sub-controllers. On a pass it shows the stars or the crown, counts the coins up, credits them
// to the saved balance at once and, 3 s of game time later, runs the pass step to the reward
// panel; on a loss it shows the go-on and play-again buttons. Made once by the panel manager and
// re-entered for every score level; the sub-controllers are made anew on every entry from pool
// UI_Game. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifetime.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UISubController.h"
#include "game/menus/AutoLoadMiniPrefab.h"

// Three stars, bright for those earned (tag Stars). Also driven directly, outside the panel
// manager, on the out-of-bullets panel's own stars object.
class StarsController : public Vanto::UISubController {
 public:
  std::string p_enterAnimationName() const override { return ""; }
  std::string p_exitAnimationName() const override { return ""; }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void SetStars(std::uint8_t starNumber);
  void HandleStar(int index, bool isDim);
  void StopAnimation();

  std::vector<engine::Ref<engine::GameObject>> s_dimStarArray, s_brightStarArray;
};

// One crown, bright or dim (tag Crown).
class CrownController : public Vanto::UISubController {
 public:
  std::string p_enterAnimationName() const override { return ""; }
  std::string p_exitAnimationName() const override { return ""; }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void SetCrown(bool isDim);

  engine::Ref<engine::GameObject> s_dimCrown, s_brightCrown;
};

// A number counting up in a text widget over a given time; the count-up both statements use.
// A count-up still running when its holder goes updates nothing.
class GoldCountUp {
 public:
  // Cancels the running count-up; a negative `from` counts from 0.
  void SetGold(engine::Text* text, std::int32_t to, float useTime, std::int32_t from);
  void Cancel();
  std::int32_t number() const { return number_; }

 private:
  engine::TweenHandle tween_;
  std::int32_t number_ = 0;
  engine::Lifetime lifetime_;
};

// The coins won, counting up (tag GoldGet).
class GoldGetController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void OnExit() override;
  void SetGold(std::int32_t to, float useTime, std::int32_t from);
  void SetGoldText(const std::string& text);
  std::int32_t s_goldNumber() const { return s_goldTextLT.number(); }

  engine::Ref<engine::Text> s_goldText;
  GoldCountUp s_goldTextLT;
};

class StatementPanelController : public Vanto::UISubController {
 public:
  static constexpr float PASS_DELAY = 3.0f;  // seconds of game time from a passing entry

  std::string p_enterAnimationName() const override { return Vanto::GlobalConstans::StatementPanelAppearAni; }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  void Init(engine::GameObject* root) override;
  void MessageSet();
  void OnEnter() override;
  void OnExit() override;
  void SwitchShow();
  void SetTitleText();
  void SetRibbonImage(engine::Sprite* sprite);
  void OnContinueButtonClick();
  void OnReplaceButtonClick();
  void ControlAnimation();

  // The pass shared by both statements: the result applied to the saved progress, the statement
  // of `own` closed, the battle panels closed, the reward panel opened, the end-of-level
  // interstitial. Skipped (logged) when the battle's result is gone: the level was left another way.
  static void PassStep(Vanto::GlobalConstans::UITag own);

  std::uint8_t s_starNumber = 0;
  // Whether this entry's pass step or a loss button has run: an entry settles once.
  bool settled() const { return s_settled; }

  engine::Ref<engine::Text> s_scoreText;
  engine::Ref<engine::GameObject> s_lightObj;
  std::vector<engine::Ref<engine::Image>> s_ribbonImageArray;
  engine::Ref<engine::GameObject> s_starObj, s_crownObj, s_winObj, s_loseObj;
  engine::Ref<AutoLoadMiniPrefabButton> s_continueButton, s_replaceButton;
  std::unique_ptr<StarsController> s_starsController;
  std::unique_ptr<CrownController> s_crownController;
  std::unique_ptr<GoldGetController> s_goldGetController;

 private:
  void ExitSubControllers();
  bool Settle();
  // The loss buttons: the level ends (play again: straight into the same level) and the panels close.
  void EndLostLevel(bool isReplace);

  engine::Coroutine s_passCall;
  bool s_settled = false;
};
