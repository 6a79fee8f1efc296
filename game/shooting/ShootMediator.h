#pragma once
// The battle's rules: scores every finished shot into the battle data source, answers hits
// with the protected target's congratulations or misses, costs bullets, advances waves,
// offers the out-of-bullets supply once, decides when the match ends, turns the score into a
// medal phase, stores the result in the battle records and hands over to the settlement.
// Made by the Shoot plug of the battle UI root, whose view it drives; lives until that root
// is destroyed. Main thread only.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Mvc/Mediator.h"
#include "game/core/Events.h"
#include "game/core/KT/Framework/Fiber.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/data/Currency.h"
#include "game/data/PlayerInfo.h"
#include "game/data/PlayerProxy.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetMediator.h"

class BaseShootView;
class ShootView;
class ShootData;
class Shooter;

class ShootMediator : public engine::mvc::Mediator, public TargetMediator {
 public:
  static constexpr const char* NAME = "ShootMediator";
  // A score threshold the challenge row does not list: never reached.
  static constexpr std::int32_t UNREACHED = std::numeric_limits<std::int32_t>::max();

  ShootMediator(const std::string& name, engine::GameObject* viewObject);

  std::vector<std::string> ListNotificationInterests() const override {
    return Events::Interests<Events::SReady, Events::Free>();
  }
  void HandleNotification(const engine::mvc::Notification& notification) override;

  ShootView* view() const;
  BaseShootView* baseView() const;
  const kelvo::ChallengeDataDefine& challenge() const override { return challenge_; }
  // The battle record of the battle data source.
  PlayerInfo* CurPlayer() const override;
  bool HasShootView() const override { return view() != nullptr; }
  engine::Camera* ShooterEyeCamera() const override;
  engine::Transform* TargetRoot() const override;
  std::int32_t MaxRound() const { return maxRound_; }
  // Threshold i of the challenge (0 copper, 1 silver, 2 gold, 3 crown); UNREACHED when absent.
  std::int32_t Condition(std::size_t i) const;

  void OnInit();
  void OnSceneLoadFinished();
  void OnRoundFinished();
  void OnHitTheTarget(const ShootData& shot);
  void PlayCongratulateAnimation(std::int32_t level);
  void ShowRingNum(std::int32_t score);
  void ShowMiss(TargetObject* obstacle);
  void NextRoundStart(bool costBullet) override;
  void MatchEnd();
  void MatchEndForBottle() override;
  void OnElapsedTimeUpdate(float elapsed);
  // The timer HUD's time-out: a timed match not ended yet ends now and its result is stored.
  void OnTimeUp();
  void OnTargetAutoDestory() override;
  void OnGameOver();
  // The job runs at the end of the quit routine, with an empty text.
  void OnReplay(engine::Action<std::string> job = nullptr);
  void OnReceiveAward(std::int32_t bullets);
  void OnReceiveTime(std::int32_t seconds);
  static KT::Data::PlayerProxy* RuntimeProxy();

  std::function<bool()> doQuitWork;
  std::vector<Currency> acquireCurrency;
  KT::Data::PlayerProxy* playerProxy = nullptr;
  engine::Ref<TargetObject> targetObjWeapon;
  float delayTime = 0.0f;
  std::int32_t currRoundFiredBullets = 0;
  bool isHitCrownTarget = false;
  bool mIsBottleMatch = false;
  bool isMatchEnd = false;

 private:
  bool IsTimeLevel() const;
  TargetManager* Targets() const;
  Shooter* GetShooter() const;
  // An action on one of this mediator's methods that does nothing once the view object is gone.
  engine::Action<> Bound(void (ShootMediator::*method)());
  void StartQuitRoutine(engine::Action<std::string> job);
  static KT::Framework::Fiber QuitRoutine(std::function<bool()> quitWork, engine::Action<std::string> job);

  engine::Ref<engine::GameObject> viewObject_;
  engine::Ref<BaseShootView> baseView_;
  kelvo::ChallengeDataDefine challenge_;
  std::int32_t maxRound_ = 0;
};
