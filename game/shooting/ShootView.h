#pragma once
// The battle view: the component of the battle UI root ("Prefabs/UI/ShootRootPanelCompared")
// that the battle mediator drives. It loads the round setup (target group, field environment,
// targets, wind, the shooter's rig), starts rounds and waves, reloads the clip between shots
// and waves, runs the level timer of timed levels and opens the settlement at match end
// (ShootStart.cpp). Its widgets (cancel-aim and weapon-depot buttons, the scope assistant,
// the guide, reward hooks) are in ShootView.cpp. The view also keeps a short journal of what
// the mediator asked of it (bullets shown, rounds changed, level ends, settlements, quit
// work) for the battle's checks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/shooting/BattleWidgets.h"
#include "game/shooting/UIProgressTip.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/data/FieldDataDefine.h"
#include "game/data/FieldShapeDataDefine.h"
#include "game/data/PlayerShootParam.h"
#include "game/loading/ResCacheMode.h"
#include "game/shooting/TouchTipsManager.h"
#include "game/shooting/BattleRewardWidget.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/WindManager.h"
#include "game/battlefield/FieldManager.h"
#include "game/targets/TargetManager.h"
#include "game/core/RunState.h"

class PlayerInfo;
class ShootMediator;
class UIGuidePanel;
namespace KT::Data {
class PlayerProxy;
}

// The battle view as the mediator sees it; lives on the battle UI root.
class BaseShootView : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("transTarget", transTarget);
  }

  virtual void StartLoad(engine::Action<>, const kelvo::ChallengeDataDefine&, const kelvo::FieldDataDefine&,
                         const kelvo::FieldShapeDataDefine&) {}
  virtual void loadUI(const kelvo::ChallengeDataDefine&) {}
  virtual void LoadScene(const std::string&, const kelvo::FieldDataDefine&, const kelvo::FieldShapeDataDefine&) {}
  virtual void RegisterUI() {}
  virtual void RoundStart() {}
  // The next shot of the round (reload when the clip is empty).
  virtual void NewRoundStart() {}
  virtual void OnFillBulletsEnd() {}
  virtual void OnShooterAimStatusChanged(Shooter::Aiming_Status) {}
  virtual std::int32_t GetMaxRound(std::int32_t) { return 0; }
  virtual void OnPause(bool) {}
  void RegPlugin(ShootMediator* mediator, engine::Action<> trackFinished) {
    mMediator = mediator;
    trackCameraEvent = std::move(trackFinished);
  }

  bool readyForRoundStart = false;
  engine::Ref<engine::Transform> mTransShooter;
  kelvo::ChallengeDataDefine proChallengData;
  std::unique_ptr<FieldManager> fieldMgr;
  std::shared_ptr<TargetManager> targetMgr;
  ShootMediator* mMediator = nullptr;  // made by the plug on the same object
  engine::Action<> sceneDone;
  std::int32_t weaponType = 0;
  engine::Ref<Shooter> shooter;
  engine::Action<> trackCameraEvent;
  engine::Ref<engine::Transform> transTarget;
};

class ShootView : public BaseShootView {
 public:
  // How the view and the battle scene load their templates: uncached, as templates.
  static constexpr auto TEMPLATE_MODE = static_cast<KT::Loader::ResCacheMode>(
      static_cast<std::int32_t>(KT::Loader::ResCacheMode::No_Cache) | static_cast<std::int32_t>(KT::Loader::ResCacheMode::Prefab));

  template <class V>
  void Visit(V& v) {
    BaseShootView::Visit(v);
    v("totalBullet", totalBullet);
    v("countDown", countDown);
    v("floatingWordContrl", floatingWordContrl);
    v("countDownstart", countDownstart);
    v("targetStateContrlUI", targetStateContrlUI);
    v("clipController", clipController);
    v("windUI", windUI);
    v("uiProgressTip", uiProgressTip);
    v("pauseMgr", pauseMgr);
    v("tipsMgr", tipsMgr);
    v("goHand", goHand);
    v("gobuff", gobuff);
    v("TargetScoreStar", TargetScoreStar);
    v("waveCount_cn", waveCount_cn);
    v("waveCount_en", waveCount_en);
    v("waveText_cn", waveText_cn);
    v("waveText_en", waveText_en);
    v("textStage", textStage);
    v("bulletCount", bulletCount);
    v("rectTop", rectTop);
    v("btn_weapon", btn_weapon);
    v("boxTrans", boxTrans);
    v("heartPos", heartPos);
    v("cancleAndroid", cancleAndroid);
    v("cancelTips", cancelTips);
    v("subEyeImg", subEyeImg);
    v("subEyeBoader", subEyeBoader);
    v("rectTrans", rectTrans);
    v("rewardCtrl", rewardCtrl);
    v.Method("OnSettle", &ShootView::OnSettle);
    v.Method("OnHandClick", &ShootView::OnHandClick);
  }

  // Loading (ShootStart.cpp).
  void StartLoad(engine::Action<> finished, const kelvo::ChallengeDataDefine& challenge,
                 const kelvo::FieldDataDefine& field, const kelvo::FieldShapeDataDefine& shape) override;
  void LoadScene(const std::string& name, const kelvo::FieldDataDefine& field,
                 const kelvo::FieldShapeDataDefine& shape) override;
  void loadUI(const kelvo::ChallengeDataDefine& challenge) override;
  void RegisterUI() override;
  // The battle's quit work; always done.
  bool ForceQuitWork();

  // Rounds, waves and the clip (ShootStart.cpp).
  void OnShootReady();
  void RoundStart() override;
  void InitWind();
  void OnWaveChange();
  void ShowWaveTips(std::int32_t round);
  void NewRoundStart() override;
  void OnRoundChanged(std::int32_t round);
  void OnFillBulletsEnd() override;
  void OnShooterAimStatusChanged(Shooter::Aiming_Status status) override;
  void ShowCurrBullets(const PlayerInfo& player);
  // Shows the weapon's first upgraded attribute; its value is the score bonus the score HUD
  // adds, at most 80 % of the score AttributeCapScore gives (0: no cap).
  void InitGunAttribute();
  static std::int32_t AttributeCapScore(const kelvo::ChallengeDataDefine* row);
  std::int32_t GetMaxRound(std::int32_t challengeId) override;
  void OnPause(bool paused) override;
  void SetCountDown(float elapsed);
  void OnLevelEnd(std::int32_t firedInRound);
  void QuitBattleAni(const KT::Data::PlayerShootParam& result, bool isLiraeDie, engine::Action<> callback);
  void CountdownLevelSettle(const KT::Data::PlayerShootParam& result);
  // The view's own settle panels, each a fresh instance of its template handed the view, the
  // result (or the battle records) and the leave callback; nothing in the battle opens them yet.
  void SettleOfWin(const KT::Data::PlayerShootParam& result, engine::Action<> callback);
  void SettleOfCrown(const KT::Data::PlayerShootParam& result, engine::Action<> callback);
  void OnFail(KT::Data::PlayerProxy* records, engine::Action<> callback);
  // "LevelUIOpen": the HUD shows again as play starts, without what the battle panels show.
  void SetActiveTrue();
  void HideHudDuplicates();

  // Widgets (ShootView.cpp).
  void AimCancel(bool show);
  void CancelBtnContrl(bool pressed);
  void CancelBtnContrlRifle(Shooter::Shoot_Status status);
  void SetWeaponSysEnable();
  void ShopDisableRiflt(Shooter::Shoot_Status status);
  void showAssistantView(float alpha);
  void setAssistantViewPos(engine::Transform* scope);
  void OnHandClick();
  void CreatGuidePanel(bool initWords, engine::Action<> callback);
  void DoFlyHeartAni(engine::GameObject* obj, engine::Transform* end, float seconds, engine::Action<> callback);
  void OnRewardBulltes(std::int32_t count);
  void OnRewardTime(std::int32_t seconds);
  void OnHandleWind(bool disable);
  // Called by the statement panel's animation event; nothing to do in this view.
  void OnSettle() {}
  engine::GameObject* goCancel();
  engine::RectTransform* assistantRectTrans();
  engine::Canvas* canvas();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    bool IsOpenWindScrene = false;
  };
  static bool& IsOpenWindScrene() { return RunState::Get<RunValues>().IsOpenWindScrene; }
  std::int32_t reCalcWindCount = -1;
  bool timerEnable = false;
  float elapsedTime = 0.0f;
  engine::Action<float> OnElapsedTimeUpdate;
  bool isGetCrown = false;
  bool hasCrown = false;
  std::int32_t currType = 0;
  std::int32_t totalBullet = 0;  // set in the template, not by code
  engine::TweenHandle m_ani, m_ctrlDelayCall, ltdAniStart;
  WindManager* windMgr = nullptr;

  engine::Ref<GameCountDown> countDown;
  engine::Ref<FightFloatingWordContrl> floatingWordContrl;
  engine::Ref<CountDownStart> countDownstart;
  engine::Ref<ScoreInfo> scoreView;
  engine::Ref<TargetStateContrlUI> targetStateContrlUI;
  engine::Ref<MagazineClipController> clipController;
  engine::Ref<UIWind_Indicator> windUI;
  engine::Ref<UIProgressTip> uiProgressTip;
  engine::Ref<PauseManager> pauseMgr;
  engine::Ref<TouchTipsManager> tipsMgr;
  engine::Ref<BattleRewardWidget> rewardCtrl;
  engine::Ref<engine::GameObject> goHand, gobuff, TargetScoreStar, waveCount_cn, waveCount_en;
  engine::Ref<engine::Text> waveText_cn, waveText_en, textStage, bulletCount;
  engine::Ref<engine::RectTransform> rectTop, btn_weapon;
  engine::Ref<engine::Transform> boxTrans, heartPos;
  // The weapon-depot button (on btn_weapon).
  engine::Ref<engine::Button> weaponDepot;

  // Widgets.
  engine::Ref<engine::Button> btnCancel, cancleAndroid;
  engine::Ref<engine::Image> btnCancelImage;
  engine::Ref<engine::GameObject> _goCancel, cancelTips;
  engine::Ref<engine::RawImage> subEyeImg;
  engine::Ref<engine::Image> subEyeBoader;
  engine::Ref<engine::RectTransform> rectTrans, _assistantRectTrans;
  glm::vec3 originalPos{0.0f};
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<UIGuidePanel> guidePanel;
  bool IsDisableWind = false;

  // What the mediator asked of the view.
  int newRoundStarts = 0;
  int quitWorks = 0;
  int gunAttributeShows = 0;
  std::vector<std::int32_t> shownBulletsUsed;
  std::vector<std::int32_t> changedRounds;
  std::vector<std::int32_t> levelEnds;
  // A rifle cleared its round: the next wave starts once the shooter is back at ready.
  bool rifleWavePending = false;
  std::vector<KT::Data::PlayerShootParam> settled;

 private:
  bool IsTimeLevel() const;
  bool IsShotgunLevel() const;
  std::int32_t MaxRound() const;
  PlayerInfo* CurPlayer() const;
  std::int32_t BulletsLeft() const;
  void StartFill(std::int32_t bullets);
  engine::Action<> Bound(void (ShootView::*method)());
  engine::Action<> levelUIOpen_;
  engine::Action<Shooter::Shoot_Status> statusHook_;
  engine::Action<Shooter::Aiming_Status> aimHook_;
};
