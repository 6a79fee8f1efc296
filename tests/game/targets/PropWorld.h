#pragma once
// A battle of one shipped prop level (32-34) with its own targets, on the range field (its
// "Ground"), round 0 shown and the props' first frames run. Props are found by row id; a shot
// kill is applied through the target's own hit handling, as the projectile applies it.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Resources/Instantiate.h"
#include "game/core/Messenger.h"
#include "game/data/ShootData.h"
#include "game/targets/PhysicPlayBreakCtrl.h"
#include "game/targets/PropEvents.h"
#include "game/targets/TargetManager.h"
#include "tests/game/shooting/MatchWorld.h"

namespace proptest {

class PropWorld {
 public:
  explicit PropWorld(int level) : m(level, 5, targettests::ShippedSettings(), true) {
    engine::Instantiate("UnPack/Bake_Military");
    m.view->targetMgr->showRoundTarget(0);
    m.w.world.Step(2);
    PropEvents::ListenOpen(openRecord);
    PropEvents::ListenBoom(boomRecord);
  }
  ~PropWorld() {
    PropEvents::UnlistenOpen(openRecord);
    PropEvents::UnlistenBoom(boomRecord);
  }

  TargetObject* Target(int rowId) const {
    for (TargetObject* t : m.view->targetMgr->GetAllTargets())
      if (t->m_targetData.ID == rowId) return t;
    return nullptr;
  }
  PhysicPlayBreakCtrl* Prop(int rowId) const {
    TargetObject* t = Target(rowId);
    return t ? dynamic_cast<PhysicPlayBreakCtrl*>(t->aniPlayer.Get()) : nullptr;
  }
  engine::Rigidbody* Body(int rowId) const { return Prop(rowId)->mModelRigis.front().Get(); }
  bool Closed(int rowId) const { return Body(rowId)->GetIsKinematic(); }
  bool Intact(int rowId) const { return Prop(rowId)->IsIntact(); }
  bool PiecesShown(int rowId) const {
    engine::GameObject* parts = Prop(rowId)->partsModel.Get();
    return parts && parts->GetActiveSelf();
  }

  // A hit that kills the prop, as the projectile delivers it at its hit time.
  void ShootDead(int rowId) {
    TargetObject* t = Target(rowId);
    auto shot = ShootData::GetData({}, {}, 0, {}, {}, {}, {}, 0.0f);
    auto result = ShootResult::GetData(t->ID(), {0, 0, -1}, t->getWorldPos(), 0.0f, 0, 10,
                                       matchtest::MatchWorld::Zone(t));
    shot->listResults.push_back(result);
    t->MultiOnCollider(*shot, *result, 0);
  }

  matchtest::MatchWorld m;
  std::vector<PropEvents::IdList> opens;  // every "OPEN_ALL_RIGIBODY" after set-up
  std::vector<float> booms;               // the range of every "BOOM_DESTROY"
  PropEvents::OpenHandler openRecord{[this](PropEvents::IdList ids) { opens.push_back(ids); }};
  PropEvents::BoomHandler boomRecord{[this](glm::vec3, float range, float) { booms.push_back(range); }};
};

}  // namespace proptest
