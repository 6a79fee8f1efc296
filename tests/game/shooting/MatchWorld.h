#pragma once
// A battle of a shipped level against fake targets: the data-source world (shipped tables,
// panel manager, pool), a shooter, and the battle UI root with its view, the target counter,
// the floating words and the Shoot plug, which makes the mediator; "sready" is sent. Targets
// are scene objects with a box collider added to the view's target manager by round; a shot
// is recorded as the shooter would record it and finished as the shot camera would finish it.
#include <memory>
#include <vector>

#include "../data/DataSourceWorld.h"
#include "engine/Physics/BoxCollider.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/data/BattleDataSource.h"
#include "game/data/ShootData.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

namespace matchtest {

using ObstacleType = kelvo::TargetController::ObstacleType;
using KT::Data::ShootPhase;

// A behaviour component that counts the reactions the mediator asks for.
template <class Base>
class Counting : public Base {
 public:
  void MissAction() override { ++miss; }
  void CongratulateAction() override { ++congratulate; }
  void CongratulateHighAction() override { ++high; }
  void CongratulateClapAction() override { ++clap; }
  int Total() const { return miss + congratulate + high + clap; }
  void Reset() { miss = congratulate = high = clap = 0; }
  int miss = 0, congratulate = 0, high = 0, clap = 0;
};
using FakeAnim = Counting<AnimationPlayer>;
using FakeDrop = Counting<DropDownTarget>;

struct Hit {
  TargetObject* target = nullptr;
  int score = 0;
  bool kills = true;
};

class MatchWorld {
 public:
  explicit MatchWorld(int level, int totalBullet = 0) {
    Global::currLevel(level);
    Proxy().create(1, 100, 100, 100, level, 1, 1);
    Proxy().shootParam({});
    shooter = w.world.Create("Shooter")->AddComponent<Shooter>();
    root = w.world.Create("ShootRootPanelCompared");
    root->SetActive(false);  // fields first, then the plug's Awake
    view = root->AddComponent<ShootView>();
    view->totalBullet = totalBullet;
    view->shooter = shooter;
    view->targetStateContrlUI = root->AddComponent<TargetStateContrlUI>();
    view->floatingWordContrl = root->AddComponent<FightFloatingWordContrl>();
    plug = root->AddComponent<KT::Entity::MediatorPlug>();
    plug->mediatorEnum = KT::Entity::MediatorEnum::Shoot;
    root->SetActive(true);
    mediator = dynamic_cast<ShootMediator*>(plug->Registered());
    KTCore::OrrinFacade::Instance()->SendNotification("sready");
  }

  static KT::Data::PlayerProxy& Proxy() { return *BattleDataSource::Instance().playerProxy(); }
  static PlayerInfo& Player() { return BattleDataSource::Instance().curPlayer(); }
  static BattleDataSource& Battle() { return BattleDataSource::Instance(); }

  // A live plain real target of the round.
  TargetObject* AddTarget(int round, int id) {
    engine::GameObject* go = w.world.Create(std::string("Target") + std::to_string(id));
    auto* t = go->AddComponent<TargetObject>();
    t->ID = id;
    t->isRealTarget = true;
    t->m_targetData = w.tables.Tables().GetTargetDataByID(id);
    t->m_transArrowRoot = go->GetTransform();
    t->colliders.emplace_back(go->AddComponent<engine::BoxCollider>());
    view->targetMgr->AddTarget(round, t);
    return t;
  }
  // A target with a controller of that type and a counting behaviour component.
  template <class Anim = FakeAnim>
  Anim* AddObstacle(int round, int id, ObstacleType type, bool real = false) {
    TargetObject* t = AddTarget(round, id);
    t->isRealTarget = real;
    auto* ctrl = t->GetGameObject()->AddComponent<kelvo::TargetController>();
    ctrl->TcType = type;
    t->targetCtrl = ctrl;
    Anim* anim = AttachAnim<Anim>(t);
    return anim;
  }
  template <class Anim = FakeAnim>
  Anim* AttachAnim(TargetObject* t) {
    auto* shape = t->GetGameObject()->AddComponent<TargetData>();
    auto* anim = t->GetGameObject()->AddComponent<Anim>();
    shape->aniPlayer = anim;
    t->m_shape = shape;
    return anim;
  }
  static TargetObject* Of(AnimationPlayer* anim) {
    return anim->GetGameObject()->GetComponent<TargetObject>();
  }

  // Records the shot (the hits that kill mark their target dead, as the targets would) and
  // finishes it as the shot camera does.
  void Shoot(const std::vector<Hit>& hits) {
    auto shot = std::make_shared<ShootData>();
    shot->round = Player().curRound;
    for (const Hit& h : hits) {
      auto r = std::make_shared<ShootResult>();
      r->id = h.target->ID;
      r->hitScore = h.score;
      r->hitCollider = h.target->colliders.front();
      shot->listResults.push_back(r);
      if (h.kills) h.target->IsDead = true;
    }
    Player().curShoot(shot);
    shooter->bulletFlying = true;
    view->trackCameraEvent();
  }

  bool Open(datasourcetest::Tag tag) const { return w.ui->IsOpen(tag); }
  ShootPhase Stored() { return Proxy().shootParam().phase; }

  datasourcetest::DataSourceWorld w;
  Shooter* shooter = nullptr;
  engine::GameObject* root = nullptr;
  ShootView* view = nullptr;
  KT::Entity::MediatorPlug* plug = nullptr;
  ShootMediator* mediator = nullptr;
};

}  // namespace matchtest
