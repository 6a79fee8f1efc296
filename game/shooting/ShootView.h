#pragma once
// LEAST FORM, until the battle view lands: the base the battle mediator talks to and the one
// view, with the fields and calls the mediator, the level end and the targets use, under
// their real names. Loading hands the round setup straight back (nothing is loaded: the
// targets are whatever the target manager is given); the other calls record what they were
// asked and show nothing; the shooter's calls (weapon-switch button, aim-cancel and
// cancel-button switches) are recorded too. The battle view code replaces this file.
#include <cstdint>
#include <memory>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "game/battle_ui/BattleWidgets.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/data/FieldDataDefine.h"
#include "game/data/FieldShapeDataDefine.h"
#include "game/data/PlayerShootParam.h"
#include "game/shooting/BattleRig.h"
#include "game/targets/TargetManager.h"

class PlayerInfo;
class ShootMediator;

// The battle view as the mediator sees it; lives on the battle UI root.
class BaseShootView : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("transTarget", transTarget);
  }

  virtual void StartLoad(engine::Action<> finished, const kelvo::ChallengeDataDefine& challenge,
                         const kelvo::FieldDataDefine& field, const kelvo::FieldShapeDataDefine& shape);
  virtual void RegisterUI() {}
  // The next shot of the round (reload when the clip is empty).
  virtual void NewRoundStart() { ++newRoundStarts; }
  void RegPlugin(ShootMediator* mediator, engine::Action<> trackFinished) {
    mMediator = mediator;
    trackCameraEvent = std::move(trackFinished);
  }

  bool readyForRoundStart = false;
  kelvo::ChallengeDataDefine proChallengData;
  std::shared_ptr<TargetManager> targetMgr;
  ShootMediator* mMediator = nullptr;  // made by the plug on the same object
  engine::Action<> sceneDone;
  std::int32_t weaponType = 0;
  engine::Ref<Shooter> shooter;
  engine::Action<> trackCameraEvent;
  engine::Ref<engine::Transform> transTarget;

  int newRoundStarts = 0;
};

class ShootView : public BaseShootView {
 public:
  template <class V>
  void Visit(V& v) {
    BaseShootView::Visit(v);
    v("totalBullet", totalBullet);
    v("weaponDepot", weaponDepot);
  }

  void RegisterUI() override;
  // The battle's quit work; true when done.
  bool ForceQuitWork();
  void ShowCurrBullets(const PlayerInfo& player);
  void OnRoundChanged(std::int32_t round) { changedRounds.push_back(round); }
  void OnLevelEnd(std::int32_t firedInRound) { levelEnds.push_back(firedInRound); }
  void QuitBattleAni(const KT::Data::PlayerShootParam& result, bool isLiraeDie, engine::Action<> callback);
  // The weapon swap's gun attribute show (counted for tests).
  void InitGunAttribute() { ++gunAttributeShows; }
  void AimCancel(bool) { ++aimCancelCalls; }
  void CancelBtnContrl(bool on) { cancelBtnOn = on; }

  static inline bool IsOpenWindScrene = false;
  bool timerEnable = false;
  engine::Action<float> OnElapsedTimeUpdate;
  bool isGetCrown = false;
  std::int32_t totalBullet = 0;  // set in the template, not by code
  engine::Ref<FightFloatingWordContrl> floatingWordContrl;
  engine::Ref<TargetStateContrlUI> targetStateContrlUI;
  engine::Ref<engine::Button> weaponDepot;

  // What the view was asked to do.
  std::vector<std::int32_t> shownBulletsUsed;
  std::vector<std::int32_t> changedRounds;
  std::vector<std::int32_t> levelEnds;
  std::vector<KT::Data::PlayerShootParam> settled;
  int quitWorks = 0;
  int gunAttributeShows = 0;
  int aimCancelCalls = 0;
  bool cancelBtnOn = false;
};
