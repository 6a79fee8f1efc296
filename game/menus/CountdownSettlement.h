#pragma once
// The coin and diamond settlement component (template "UnPack/CountDowSettle", or embedded in
// the result and unlock panels): counts its amounts up, applies the level's lottery coin buff
// (x2 or x3, used once) and offers receive or a rewarded-ad x4. Paid amounts go to the saved
// coins when embedded (result and unlock panels), or wait unbanked (TEMP_COINS, TEMP_DIAMONDS)
// when the battle view opened it. One payment per settlement: receive and x4 share one latch.
// A fresh object per use; main thread only.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
class BattleResultPanel;
class UnlockPanel;
class UnlockPanel3D;
class WinOrLosePanel;
#include "game/data/PlayerProxy.h"

class ShootView;

class CountdownSettlement : public engine::Component {
 public:
  static constexpr const char* CountMoneyNewAni = "CountMoneyNewAni";
  static constexpr const char* DoubleTipsCountDown = "DoubleTipsCountDown";
  static constexpr float AD_TIMEOUT = 3.0f;  // seconds of game time

  template <class V>
  void Visit(V& v) {
    v("dollarText", dollarText);
    v("diamondText", diamondText);
    v("clickToReceive", clickToReceive);
    v("doubleReward", doubleReward);
    v("dollars", dollars);
    v("diamonds", diamonds);
    v("rectTrans", rectTrans);
    v("parents", parents);
    v("ani", ani);
    v("Box", Box);
    v("rewardLoading", rewardLoading);
    v("cn_Get", cn_Get);
    v("en_Get", en_Get);
    v("cn_GetDouble", cn_GetDouble);
    v("en_GetDouble", en_GetDouble);
    v("doubleTips", doubleTips);
    v("buff_1_New", buff_1_New);
    v("buff_2_New", buff_2_New);
    v("buff_4_New", buff_4_New);
    v("isReward", isReward);
    v("isWinPanel", isWinPanel);
    v("btn_img", btn_img);
    v("img_new", img_new);
  }

  void Awake() override;
  void OnDestroy() override;

  void OnSettleCurrency(const KT::Data::PlayerShootParam& param);
  void ThreeStarCurrency(std::int32_t level);
  void OnSettleRewardCurrency(std::int32_t dollarCount, std::int32_t diamondCount, UnlockPanel* panel);
  void OnSettleReward_Currency(std::int32_t dollarCount, std::int32_t diamondCount, UnlockPanel3D* panel);
  void PalyEnterAni();
  void PlayfigureAni(float length);
  float OnDouble(bool isWinPanel);
  float PlayDoubleAni();
  void ReceiveCurrency();
  void ReceiveDoubleCurrency();
  void SetCurrency(std::int32_t multiple);
  void OnReceiveComplete();
  void SetButtonLanguage();

  // Whether receive or a rewarded x4 has paid.
  bool paid() const { return paid_; }

  engine::Ref<engine::Text> dollarText, diamondText;
  engine::Ref<engine::Button> clickToReceive, doubleReward;
  std::int32_t dollars = 0, diamonds = 0;
  engine::Ref<ShootView> view;
  engine::Ref<engine::RectTransform> rectTrans;
  engine::Ref<engine::GameObject> parents;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::Component> Box;
  engine::Ref<engine::GameObject> rewardLoading;
  engine::Ref<engine::GameObject> cn_Get, en_Get, cn_GetDouble, en_GetDouble;
  engine::Ref<engine::Image> doubleTips;
  engine::Ref<engine::Sprite> buff_1_New, buff_2_New, buff_4_New;
  bool isReward = false;
  engine::Ref<UnlockPanel3D> unlockPanel3D;
  bool isWinPanel = false;
  // Opened by the battle view beside the timed statement, which pays the level's coins and
  // leads on: this copy only counts the battle's take up; its buttons stay hidden, its buff is
  // left for the statement's battle, and it pays nothing (one payer, one end of the battle).
  bool besideStatement = false;
  engine::Ref<WinOrLosePanel> winOrLose;
  engine::Ref<BattleResultPanel> battleResultPanel;
  engine::Ref<engine::Image> btn_img;
  engine::Ref<engine::Sprite> img_new;
  engine::TweenHandle ltd_1, ltd_2;

 private:
  void CountTexts(std::int32_t dollarFrom, std::int32_t dollarTo, float dollarSeconds, std::int32_t diamondFrom,
                  std::int32_t diamondTo, float diamondSeconds, bool doubleAfter);
  void SetButtonsShown(bool shown);
  void SetButtonsInteractable(bool interactable);
  void RefreshResultPanels();
  void EndAdWait();
  float PlayTips(engine::Sprite* sprite, float speed);

  engine::Coroutine watchdog_;
  bool paid_ = false;
  bool adPending_ = false;
};
