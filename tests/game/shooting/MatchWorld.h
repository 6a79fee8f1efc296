#pragma once
// A battle of a shipped level against fake targets (or its own, on request): the data-source world (shipped tables,
// panel manager, pool), a shooter, and the battle UI root with its view, the target counter,
// the floating words and the Shoot plug, which makes the mediator; "sready" is sent, which
// loads the level as the battle does, and the targets it built are then dropped for a fresh
// target manager, so that the tests' own targets are the round's only ones. Targets
// are target nodes set up through their own fields as the target build leaves them: a scene
// object with one box-collider hit zone, the shipped row of their id, handed to the view's
// target manager by round. A shot is recorded as the shooter would record it and finished as
// the shot camera would finish it.
#include <memory>
#include <vector>

#include "../data/DataSourceWorld.h"
#include "../targets/ShippedSettings.h"
#include "engine/Physics/BoxCollider.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GamePredata.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/Shooter.h"
#include "game/data/ShootData.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/DropDownTarget.h"
#include "game/battlefield/FieldManager.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetObject.h"

namespace matchtest {

using ObstacleType = kelvo::TargetController::ObstacleType;
using KT::Data::ShootPhase;

// A behaviour component that counts the reactions the mediator asks for.
template <class Base>
class Counting : public Base {
 public:
  float MissAction() override { return ++miss, 0.0f; }
  float CongratulateAction() override { return ++congratulate, 0.0f; }
  float CongratulateHighAction() override { return ++high, 0.0f; }
  float CongratulateClapAction() override { return ++clap, 0.0f; }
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
  // The shipped settings by default: the battle's templates (the miss catcher) need its tags.
  // With `keepLevelTargets` the level's own targets stay (tests of the shipped levels).
  explicit MatchWorld(int level, int totalBullet = 0,
                      testsupport::TestWorld::Config config = targettests::ShippedSettings(),
                      bool keepLevelTargets = false)
      : w(std::move(config)) {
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
    // The level's own targets (the load chain's) go with their manager.
    if (mediator && !keepLevelTargets) view->targetMgr = TargetManager::Instance(mediator);
  }

  // The kept rig (arm, bow, crosshair) and the battle scene "Prefabs/Battle/ShootScene" as the
  // battle loader leaves them, with the rifle "Prefabs/Weapon_Ranger" in hand; the scene's
  // shooter replaces the world's bare one, is handed to the view and set up for play with
  // `field`, and one frame runs. Null when a template does not load.
  Shooter* InstallShippedRig(FieldManager& field) {
    if (!GamePredata::Instance().InitData()) return nullptr;
    auto& s = StaticObjectManager::Data();
    testsupport::TestWorld& world = w.world;
    s.goArm = world.Instantiate("Prefabs/Arm/Arm");
    s.goBow = world.Instantiate("Prefabs/Bow/Bow");
    s.goCrossHair = world.Instantiate("Prefabs/Crosshairs/Crosshair");
    engine::GameObject* scene = world.Instantiate("Prefabs/Battle/ShootScene");
    engine::GameObject* weapon = world.Instantiate("Prefabs/Weapon_Ranger");
    if (!scene || !weapon || !s.goArm || !s.goBow || !s.goCrossHair) return nullptr;
    engine::Object::DestroyImmediate(shooter->GetGameObject());
    Shooter* rig = scene->GetComponentInChildren<Shooter>();
    if (!rig) return nullptr;
    weapon->GetTransform()->SetParent(rig->aimCtrl.Get(), false);
    rig->armCtrl = weapon->GetComponent<ArmController>();
    rig->armCtrl->mShooter = rig;
    view->shooter = rig;
    shooter = rig;
    PlayerInfo& player = Player();
    player.mode = GameMode::Play;
    player.curHand = Hand::RightHand;
    rig->SetPlayer(&player, &field, view, {});
    rig->adjustCamera("field", kelvo::FieldDataDefine{});  // the eye height the battle load sets
    world.Step();
    return rig;
  }

  static KT::Data::PlayerProxy& Proxy() { return *BattleDataSource::Instance().playerProxy(); }
  static PlayerInfo& Player() { return BattleDataSource::Instance().curPlayer(); }
  static BattleDataSource& Battle() { return BattleDataSource::Instance(); }

  // A live plain real target of the round: its zone "1" is its only hit zone (score index 0).
  TargetObject* AddTarget(int round, int id) {
    engine::GameObject* go = w.world.Create(std::string("Target") + std::to_string(id));
    auto node = std::make_unique<TargetObject>();
    if (const kelvo::TargetDataDefine* row = w.tables.Tables().GetTargetDataByID(id))
      node->m_targetData = *row;
    else
      node->m_targetData.ID = id;
    node->mShootRound = round;
    node->m_objShape = go;
    node->m_trans = go->GetTransform();
    node->transCenter = go->GetTransform();
    node->m_transArrowRoot = go->GetTransform();
    node->isRealTarget = true;
    engine::GameObject* zone = w.world.Create("1");
    zone->GetTransform()->SetParent(go->GetTransform(), false);
    node->m_dicScoreColliders.emplace_back(zone->AddComponent<engine::BoxCollider>(), 0);
    return view->targetMgr->AddTarget(round, std::move(node));
  }
  // Gives the target a controller of that type, which takes over its hit zone (score 0 keeps a
  // real target real, -1 makes it not score), bound as the target build binds it.
  kelvo::TargetController* AddController(TargetObject* t, ObstacleType type = ObstacleType::None) {
    auto* ctrl = t->m_objShape->AddComponent<kelvo::TargetController>();
    ctrl->TcType = type;
    ctrl->colliders.push_back({t->m_dicScoreColliders.front().first, t->isRealTarget ? 0 : -1});
    t->m_dicScoreColliders.clear();
    t->targetCtrl = ctrl;
    t->InitData();
    return ctrl;
  }
  // A target with a controller of that type and a counting behaviour component.
  template <class Anim = FakeAnim>
  Anim* AddObstacle(int round, int id, ObstacleType type, bool real = false) {
    TargetObject* t = AddTarget(round, id);
    t->isRealTarget = real;
    AddController(t, type);
    return AttachAnim<Anim>(t);
  }
  // The template's behaviour as the target build takes it over.
  template <class Anim = FakeAnim>
  Anim* AttachAnim(TargetObject* t) {
    auto* shape = t->m_objShape->AddComponent<TargetData>();
    auto* anim = t->m_objShape->AddComponent<Anim>();
    shape->shape.aniPlayer = anim;
    t->m_shape = shape;
    t->aniPlayer = anim;
    anim->targetObj = t;
    return anim;
  }
  static TargetObject* Of(AnimationPlayer* anim) { return anim->GetTargetObj(); }
  // The hit zone a shot at the target strikes.
  static engine::Collider* Zone(TargetObject* t) {
    if (kelvo::TargetController* ctrl = t->targetCtrl.Get()) return ctrl->colliders.front().collider.Get();
    return t->m_dicScoreColliders.front().first.Get();
  }

  // Records the shot (the hits that kill mark their target dead, as the targets would) and
  // finishes it as the shot camera does.
  void Shoot(const std::vector<Hit>& hits) {
    auto shot = std::make_shared<ShootData>();
    shot->round = Player().curRound;
    for (const Hit& h : hits) {
      auto r = std::make_shared<ShootResult>();
      r->id = h.target->ID();
      r->hitScore = h.score;
      r->hitCollider = Zone(h.target);
      shot->listResults.push_back(r);
      if (h.kills) h.target->s_isDead = true;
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
