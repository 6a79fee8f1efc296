#pragma once
// The win-or-lose result of the menu scene "Game", placed under GameView (whose first child,
// the map root, is hidden meanwhile) and started with showWinOrLose: the level progress bar,
// the level's reward items (weapons in the 3D unlock carousel, or a currency payout), the
// parachute coin reward, and the way on to the next level with its fixed gifts or the rating
// prompt. Made per result and destroyed when left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "game/data/PlayerShootParam.h"

class CountdownSettlement;
class UnlockPanel3D;
class UnlockProgressInfo;
class StageWrapperData;

class WinOrLosePanel : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "UnPack/WinOrLosePanel";
  static constexpr const char* GiftPanelPath = "UnPack/GiveGiftsPanel";
  static constexpr const char* EnterPanelPath = "UnPack/LeveLEnterInfo";
  static constexpr float EntryDelay = 2.3f;

  template <class V>
  void Visit(V& v) {
    v("animation", animation);
    v("txtScoreFail", txtScoreFail);
    v("replay_Win", replay_Win);
    v("CurrentLevelBtn", CurrentLevelBtn);
    v("NextLevelBtn", NextLevelBtn);
    v("nextLevelBtnCountDown", nextLevelBtnCountDown);
    v("winAni", winAni);
    v("fail_Home", fail_Home);
    v("unlockPanel3D", unlockPanel3D);
    v("sliderOne", sliderOne);
    v("sliderSecond", sliderSecond);
    v("btnBack", btnBack);
    v("go_curr_EN", go_curr_EN);
    v("go_next_EN", go_next_EN);
    v("go_countdown_EN", go_countdown_EN);
    v("btnReward", btnReward);
    v("settle", settle);
    v("diamondTxt", diamondTxt);
    v("CoinTxt", CoinTxt);
    v("canvas", canvas);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void showWinOrLose(const KT::Data::PlayerShootParam& results, engine::Action<> job);
  void SetCurrency();
  void SetScrollViewActive(bool on);

  void BackBtnOnClick();
  void enterLevelOnClick();
  void Replay();
  void OnClickReward();
  void LevelSwitch(std::int32_t level);
  void OnPhysicalVauleNone(std::int32_t level);
  static void OnPromptEvaluation(std::int32_t level);
  static void CreatEnterPanel(std::int32_t level);
  static void worker(StageWrapperData* wrapper);

  void InitSliderVaule(std::int32_t level);
  void ComputeInitialvalue(engine::GameObject* bar, std::int32_t frame);
  void CurrCuttingAniPlay(std::int32_t level);
  void PlayCuttingAnimation(std::int32_t startFrame, std::int32_t endFrame);
  static std::int32_t CalculateStartFram(std::int32_t block, std::int32_t level);
  static bool getWeaponState(std::int32_t weaponId);
  // The level's reward items: the currency sums, or the weapon ids for the carousel.
  void RewardItems(std::int32_t level);

  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::Text> txtScoreFail;
  engine::Ref<engine::Button> replay_Win, CurrentLevelBtn, NextLevelBtn, nextLevelBtnCountDown;
  engine::Action<> doJob;
  engine::Ref<engine::Animation> winAni;
  engine::Ref<engine::Button> fail_Home;
  KT::Data::PlayerShootParam param_;
  engine::Ref<UnlockPanel3D> unlockPanel3D;
  std::int32_t MaxLevel = 0;
  engine::Ref<engine::Animation> sliderAnimation;
  std::int32_t currLevel = 0;
  engine::Ref<UnlockProgressInfo> sliderOne, sliderSecond;
  std::int32_t itemType = 0;
  std::int32_t dollarsReward = 0, diamondReward = 0;
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> go_curr_EN, go_next_EN, go_countdown_EN;
  engine::Ref<engine::Button> btnReward;
  engine::Ref<CountdownSettlement> settle;
  bool isUnlock = false;
  engine::Ref<engine::Text> diamondTxt, CoinTxt;
  bool isUnlockWeapon = false;
  engine::Ref<engine::Canvas> canvas;

 private:
  void ParachuteCheck(std::int32_t level);
  // After the entry delay: the rating prompt or its gifts, a fixed weapon gift, or the entry.
  static void AfterEntryDelay(std::int32_t level);
  static void GiftPanel(std::int32_t level, std::int32_t weapon, bool free);
  void UnlockShow();
  void ShowWinButtons(bool shown);
  engine::GameObject* MapRoot() const;
  void ShowMapRoot();
  static void SendReady();
};
