#pragma once
// A battle of one of the shipped special-target levels with its own targets (MatchWorld), and
// the helpers its tests share: the round's nodes by row id, a hit applied at its hit time as
// the projectile applies it, and stepping until a condition holds.
#include <functional>
#include <memory>

#include "game/data/ShootData.h"
#include "game/targets/TargetExplodEffect.h"
#include "game/targets/TargetHoneyFlyingEffect.h"
#include "game/targets/TargetManager.h"
#include "tests/game/shooting/MatchWorld.h"

namespace specialtargets {

struct SpecialWorld {
  explicit SpecialWorld(int level) : m(level, 10, targettests::ShippedSettings(), true) {
    Mgr().showRoundTarget(0);
    m.w.world.Step();
  }
  TargetManager& Mgr() { return *m.view->targetMgr; }
  TargetObject* Row(int id) {
    for (TargetObject* t : Mgr().targets)
      if (t->row().ID == id) return t;
    return nullptr;
  }
  static TargetExplodEffect* Human(TargetObject* t) {
    return t ? dynamic_cast<TargetExplodEffect*>(t->aniPlayer.Get()) : nullptr;
  }
  static TargetHoneyFlyingEffect* Hive(TargetObject* t) {
    return t ? dynamic_cast<TargetHoneyFlyingEffect*>(t->aniPlayer.Get()) : nullptr;
  }
  // One hit on `t`'s first hit zone, from the front, applied as at its hit time.
  std::shared_ptr<ShootData> HitNow(TargetObject* t, int score = 10) {
    auto shot = ShootData::GetData({}, {}, matchtest::MatchWorld::Player().curRound, {}, {}, {}, {}, 0.0f);
    engine::Collider* zone = matchtest::MatchWorld::Zone(t);
    const glm::vec3 at = zone ? zone->GetTransform()->GetPosition() : t->getWorldPos();
    auto r = ShootResult::GetData(t->ID(), {0, 0, 1}, at, 0.0f, 0, score, zone);
    shot->listResults.push_back(r);
    t->MultiOnCollider(*shot, *r, 0);
    return shot;
  }
  // Finishes a shot as the shot camera does (the mediator scores the round).
  void Finish(const std::shared_ptr<ShootData>& shot) {
    matchtest::MatchWorld::Player().curShoot(shot);
    m.shooter->bulletFlying = true;
    m.view->trackCameraEvent();
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int k = 0; k < maxFrames; ++k) {
      if (done()) return true;
      m.w.world.Step();
    }
    return done();
  }
  std::string State(TargetExplodEffect* h) {
    engine::Animator* a = h ? h->GetAnimator() : nullptr;
    return a ? a->GetCurrentAnimatorStateInfo(0).name : std::string();
  }

  matchtest::MatchWorld m;
};

}  // namespace specialtargets
