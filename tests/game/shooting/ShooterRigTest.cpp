// The shooter rig on the shipped content: the loads and their mask, the wait for "START", the
// ready delays, the draw -> zoom -> aim -> fire cycle and its cancels; the weapon arm's
// animator (once-callbacks, prepare -> fire -> fill -> idle), the show-off and the muzzle
// effects shared between weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/LayerMask.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/shooting/Bow.h"
#include "game/core/OrrinAnimUtility.h"
#include <functional>
#include <limits>
#include "game/core/Messenger.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GamePredata.h"
#include "game/data/PlayerInfo.h"
#include "game/data/RewardRandomInfo.h"
#include "game/data/ShootData.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/AimController.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/ArmView.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/CameraShakeEffect.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/DragProcessor.h"
#include "game/targets/MissCollider.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/Shooter.h"
#include "game/battlefield/FieldManager.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UiTestScene.h"
#include "game/targets/TargetManager.h"
#include "support/InputDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using Status = Shooter::Shoot_Status;

namespace {

testsupport::TestWorld::Config ShippedSettings() {
  testsupport::TestWorld::Config config;
  std::ifstream in(fs::path(BOLTMERE_SOURCE_DIR) / "content" / "settings.json");
  config.settingsJson.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return config;
}

struct ShooterRigTest : ::testing::Test {
  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  FieldManager field;
  PlayerInfo player;
  Shooter* shooter = nullptr;
  ShootView* view = nullptr;
  ArmController* arm = nullptr;
  int readyCalls = 0;

  void SetUp() override { ASSERT_TRUE(tables.Ok()) << tables.Error(); }

  // The kept rig and the battle scene with a weapon arm under the aim controller, as the
  // battle loader leaves them.
  void Build(const std::string& weaponSrc = "Prefabs/Weapon_Ranger", std::int32_t weaponType = 0) {
    auto& s = StaticObjectManager::Data();
    s.goArm = world.Instantiate("Prefabs/Arm/Arm");
    s.goBow = world.Instantiate("Prefabs/Bow/Bow");
    s.goCrossHair = world.Instantiate("Prefabs/Crosshairs/Crosshair");
    engine::GameObject* scene = world.Instantiate("Prefabs/Battle/ShootScene");
    ASSERT_TRUE(scene && s.goArm && s.goBow && s.goCrossHair);
    shooter = scene->GetComponentInChildren<Shooter>();
    ASSERT_TRUE(shooter);
    engine::GameObject* weapon = world.Instantiate(weaponSrc);
    ASSERT_TRUE(weapon);
    weapon->GetTransform()->SetParent(shooter->aimCtrl.Get(), false);
    arm = weapon->GetComponent<ArmController>();
    shooter->armCtrl = arm;
    arm->mShooter = shooter;
    view = world.CreateWith<ShootView>("View");
    player.mode = GameMode::Play;
    player.curHand = Hand::RightHand;
    player._weapon.weaponType = weaponType;
    player.choosenFieldID = 1;
  }

  void Start() {
    shooter->SetPlayer(&player, &field, view, engine::Action<>([this] { ++readyCalls; }));
  }

  void StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) world.Step();
  }
};

TEST_F(ShooterRigTest, LoadsInOrderAndAcceptsDragsOnlyWithAllFiveBits) {
  ASSERT_NO_FATAL_FAILURE(Build());
  Start();
  auto& s = StaticObjectManager::Data();
  // Arm, bow and crosshair are in place at once, the arrow once the pool's templates have
  // loaded; the attend bit waits for the menu step.
  EXPECT_EQ(shooter->loadStatus, 7);
  EXPECT_EQ(s.goBow->GetTransform()->GetParent(), shooter->m_transBowPos.Get());
  EXPECT_EQ(shooter->m_transBowPos->GetName(), "weapon_mount");
  EXPECT_NEAR(s.goBow->GetTransform()->GetLocalEulerAngles().y, 270.0f, 1e-3f);
  EXPECT_EQ(s.goCrossHair->GetTransform()->GetParent(), shooter->m_transCrosshairPos.Get());
  EXPECT_EQ(shooter->m_transScopePos->GetName(), "cross_center");
  EXPECT_EQ(s.goArm->GetLayer(), engine::LayerMask::NameToLayer("Arm"));

  // Before 31 a drag start changes nothing (watch mode and play mode alike).
  shooter->OnInput(glm::vec3(100, 100, 0));
  EXPECT_EQ(shooter->GetStatus(), Status::Disable);
  EXPECT_EQ(shooter->OnInputEnd(glm::vec3(100, 100, 0)), MoveEndStatus::None);

  StepUntil([&] { return static_cast<bool>(shooter->Go_Arrow); });
  ASSERT_TRUE(shooter->Go_Arrow);
  EXPECT_EQ(shooter->loadStatus & 15, 15);
  EXPECT_EQ(shooter->Go_Arrow->GetTransform()->GetParent()->GetName(), "arrow_root");
  EXPECT_EQ(shooter->Go_Arrow->GetLayer(), engine::LayerMask::NameToLayer("Arrow"));

  // No panel manager: the menu step starts at once 0.02 s later, the attend reports, Idle.
  StepUntil([&] { return shooter->GetStatus() == Status::Idle; });
  EXPECT_EQ(shooter->loadStatus, 31);
  EXPECT_EQ(readyCalls, 1);
  EXPECT_FALSE(KT::Util::DragProcessor::IsWatchMode());
  EXPECT_EQ(view->gunAttributeShows, 1) << "a level that is not timed shows the gun's attributes";
}

TEST_F(ShooterRigTest, WaitsForStartWhilePanelsExist) {
  ASSERT_NO_FATAL_FAILURE(Build());
  // With the panel manager the shooter listens for "START" and stays unready behind the menu.
  engine::GameObject* ui = world.Create("UIRoot");
  ui->AddComponent<Vanto::UIBaseController>();
  Start();
  world.StepSeconds(1.0);
  EXPECT_EQ(shooter->loadStatus, 15);
  EXPECT_EQ(shooter->GetStatus(), Status::Disable);
  Messenger::Broadcast("START");
  EXPECT_EQ(shooter->loadStatus, 31);
  StepUntil([&] { return shooter->GetStatus() == Status::Idle; });
  EXPECT_EQ(shooter->GetStatus(), Status::Idle);
}

TEST_F(ShooterRigTest, ReadyDelayByRewardAndConstraint) {
  struct Case {
    std::int32_t reward, constraint;
    double seconds;
  } cases[] = {{0, PlayerInfo::CONSTRAINT_COUNT, 0.0}, {1, PlayerInfo::CONSTRAINT_COUNT, 2.0},
               {1, PlayerInfo::CONSTRAINT_TIME, 5.0}, {2, PlayerInfo::CONSTRAINT_COUNT, 0.0}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Build());
    if (c.reward)
      RewardRandomInfo::SetRewardID(1, c.reward == 1 ? 30 : 100);
    else
      RewardRandomInfo::Reset(1);
    player.ConstraintType = c.constraint;
    Start();
    // The menu step has run, the attend has reported and the pool's arrow is on the bow.
    StepUntil([&] { return shooter->loadStatus == 31; });
    ASSERT_EQ(shooter->loadStatus, 31);
    world.StepSeconds(c.seconds - 0.1 > 0 ? c.seconds - 0.1 : 0.0);
    if (c.seconds > 0) {
      EXPECT_EQ(shooter->GetStatus(), Status::Disable) << c.reward << "/" << c.constraint;
    }
    world.StepSeconds(0.2);
    EXPECT_EQ(shooter->GetStatus(), Status::Idle) << c.reward << "/" << c.constraint;
    engine::Object::DestroyImmediate(shooter->GetTransform()->GetRoot()->GetGameObject());
  }
}

struct DrawTest : ShooterRigTest {
  void SetUp() override {
    ShooterRigTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Build());
    Start();
    StepUntil([&] { return shooter->GetStatus() == Status::Idle; });
    ASSERT_EQ(shooter->GetStatus(), Status::Idle);
    // "START" swapped to the weapon in use; the new arm is in place once the swap is over.
    StepUntil([&] { return !StaticObjectManager::Data().isSwaping && shooter->armCtrl; });
    ASSERT_TRUE(shooter->armCtrl);
  }
  // "START" switches to the weapon in use, so the arm may have been swapped: ask the shooter.
  engine::Animator* ArmAnimator() const { return shooter->armCtrl->armView->anim(); }
  std::string ArmState() const { return ArmAnimator()->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(DrawTest, DrawZoomAimFireThroughTheArmAnimator) {
  std::vector<std::string> states;
  auto record = [&] {
    const std::string s = ArmState();
    if (states.empty() || states.back() != s) states.push_back(s);
  };
  shooter->OnInput(glm::vec3(500, 500, 0));
  EXPECT_EQ(shooter->GetStatus(), Status::Drawing);
  for (int i = 0; i < 120 && shooter->GetAimStatus() != Shooter::Aiming_Status::Aim_End; ++i) {
    shooter->OnInputIng(glm::vec3(500 + i, 500, 0));
    world.Step();
    record();
  }
  ASSERT_EQ(shooter->GetStatus(), Status::Aiming);
  EXPECT_EQ(shooter->gunCamera->fieldOfView, shooter->armCtrl->eyeCamFOV) << "the zoom ends on the arm's ready field of view";
  EXPECT_EQ(shooter->OnInputEnd(glm::vec3(600, 500, 0)), MoveEndStatus::Loosing);
  EXPECT_EQ(shooter->GetStatus(), Status::Loosing);
  EXPECT_FALSE(KT::Util::DragProcessor::IsActivated());
  // The shot is the player's once its resolution has walked all steps (up to three frames).
  world.Step(2);
  record();
  ASSERT_TRUE(player.curShoot());
  // The battle view refills and brings the shooter back to ready.
  std::vector<std::string> calls;
  shooter->armCtrl->OnWeaponFill(1, engine::Action<std::int32_t>([&](std::int32_t n) { calls.push_back("enter" + std::to_string(n)); }),
                    engine::Action<>([&] { calls.push_back("exit"); }));
  for (int i = 0; i < 120 && ArmState() != "Idle"; ++i) {
    world.Step();
    record();
  }
  shooter->PlayerOnReady(false, false, false);
  EXPECT_EQ(shooter->GetStatus(), Status::Idle);
  EXPECT_EQ(calls, (std::vector<std::string>{"enter1", "exit"}));
  const std::vector<std::string> expected{"Ready", "Aim", "Fire", "Fill_Before", "Fill_After", "Idle"};
  EXPECT_EQ(states, expected);
}

TEST_F(DrawTest, EarlyReleaseCancelsTheZoom) {
  shooter->OnInput(glm::vec3(500, 500, 0));
  world.StepSeconds(0.3);
  EXPECT_EQ(shooter->OnInputEnd(glm::vec3(500, 500, 0)), MoveEndStatus::Canceling);
  EXPECT_EQ(shooter->GetStatus(), Status::Idle);
  world.StepSeconds(1.5);
  EXPECT_EQ(shooter->GetStatus(), Status::Idle) << "the pending zoom call must not set Aiming";
  EXPECT_EQ(shooter->GetAimStatus(), Shooter::Aiming_Status::None);
  EXPECT_FALSE(player.curShoot());
}

TEST_F(DrawTest, CancelWhileAimingReturnsToReadyWithoutAShot) {
  shooter->OnInput(glm::vec3(500, 500, 0));
  StepUntil([&] { return shooter->GetStatus() == Status::Aiming; });
  ASSERT_EQ(shooter->GetStatus(), Status::Aiming);
  int resets = 0;
  Messenger::AddListener<AimController*, Status, bool>(
      "BATTLE_RESET", engine::Action<AimController*, Status, bool>([&](AimController*, Status prev, bool cancelled) {
        ++resets;
        EXPECT_EQ(prev, Status::Aiming);
        EXPECT_TRUE(cancelled);
      }));
  shooter->UICancelAiming();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(shooter->GetStatus(), Status::Idle);
  EXPECT_FALSE(player.curShoot());
}

TEST(ArmViewTest, OnceCallbacksInOrderAndFillCount) {
  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  engine::GameObject* go = world.Instantiate("Prefabs/Weapon_Ranger");
  ASSERT_TRUE(go);
  auto* view = go->GetComponent<kelvo::ArmView>();
  ASSERT_TRUE(view && view->anim());
  std::vector<std::string> order;
  view->Ready(engine::Action<>([&] { order.push_back("once"); }),
              engine::Action<engine::Animator*, std::string>([&](engine::Animator* a, std::string clip) {
                EXPECT_EQ(a, view->anim());
                order.push_back("after:" + clip);
              }));
  world.Step(40);  // Ready (0.5 s) runs into Aim
  EXPECT_EQ(order, (std::vector<std::string>{"after:Ready", "once"}));
  EXPECT_TRUE(view->isAiming());
  EXPECT_NEAR(view->GetAnimLen("Ready"), 0.5f, 1e-6f);
  EXPECT_EQ(view->GetAnimLen("NoSuchClip"), 0.0f);
  view->Fill(3, {}, {});
  EXPECT_EQ(view->costBullets(), 3);
  world.Step(60);
  EXPECT_EQ(view->costBullets(), 0);
  EXPECT_TRUE(view->isIdle());
  view->testNewModel = false;
  EXPECT_FALSE(view->isIdle()) << "the older model answers no state query";
}

// Every shipped rifle and shotgun template fires with its gunshot: SE_SHOOT1 or SE_SHOOT2 for a
// rifle, SE_SHOOT3 for a shotgun; a bow has none.
TEST(ArmControllerTest, EveryShippedGunPlaysItsGunshot) {
  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  int rifles = 0, shotguns = 0;
  for (const auto& row : tables.Tables().Weapon) {
    SCOPED_TRACE(row.srcName);
    engine::GameObject* go = world.Instantiate("Prefabs/" + row.srcName);
    ASSERT_TRUE(go);
    auto* arm = go->GetComponent<ArmController>();
    ASSERT_TRUE(arm);
    engine::AudioSource* shot = arm->emissionSound.Get();
    if (row.weaponType == static_cast<std::int32_t>(Global::WeaponType::Riflt)) {
      ASSERT_TRUE(shot && shot->GetClip());
      const std::string clip = shot->GetClip()->GetName();
      EXPECT_TRUE(clip == "SE_SHOOT1" || clip == "SE_SHOOT2") << clip;
      ++rifles;
    } else if (row.weaponType == static_cast<std::int32_t>(Global::WeaponType::Shotgun)) {
      ASSERT_TRUE(shot && shot->GetClip());
      EXPECT_EQ(shot->GetClip()->GetName(), "SE_SHOOT3");
      ++shotguns;
    } else {
      EXPECT_FALSE(shot);
      continue;
    }
    EXPECT_FALSE(shot->isPlaying());
    arm->PlayFireSound();
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_EQ(shot->GetPlayCount(), 1);
    engine::Object::DestroyImmediate(go);
  }
  EXPECT_GT(rifles, 0);
  EXPECT_GT(shotguns, 0);
}

TEST(ArmControllerTest, WithoutAnimatorModelTheStateCallbacksRunAtOnce) {
  testsupport::TestWorld world;
  auto* arm = world.CreateWith<ArmController>("Arm");
  std::vector<std::string> calls;
  arm->OnWeaponFill(2, engine::Action<std::int32_t>([&](std::int32_t n) { calls.push_back("fill" + std::to_string(n)); }),
                    engine::Action<>([&] { calls.push_back("filled"); }));
  arm->OnIdle(engine::Action<>([&] { calls.push_back("idle"); }));
  arm->OnReday(engine::Action<>([&] { calls.push_back("ready"); }),
               engine::Action<engine::Animator*, std::string>([&](engine::Animator*, std::string) { calls.push_back("after"); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"fill2", "filled", "idle", "after", "ready"}));
}

TEST(ArmControllerTest, ShowOffCancelCallsTheActionOnce) {
  testsupport::TestWorld world;
  engine::GameObject* go = world.Create("Arm");
  auto* anim = go->AddComponent<engine::Animation>();
  auto clip = std::make_unique<engine::AnimationClip>();
  clip->SetName("ShootingShow");
  clip->length = 0.5f;
  anim->AddClip(clip.get(), "ShootingShow");
  auto* arm = go->AddComponent<ArmController>();
  arm->_anim = anim;
  for (double cancelAt : {0.2, 0.7, 1.2}) {  // waiting, forward, backward
    int calls = 0;
    arm->IsFinishShowGun = false;
    arm->PlayShowPartAnim(engine::Action<>([&] { ++calls; }));
    world.StepSeconds(cancelAt);
    EXPECT_EQ(calls, 0) << cancelAt;
    arm->CancelGunShow();
    world.StepSeconds(2.0);
    EXPECT_EQ(calls, 1) << cancelAt;
    EXPECT_TRUE(arm->IsFinishShowGun);
  }
  // Left alone the show-off ends by itself once.
  int calls = 0;
  arm->IsFinishShowGun = false;
  arm->PlayShowPartAnim(engine::Action<>([&] { ++calls; }));
  world.StepSeconds(2.0);
  EXPECT_EQ(calls, 1);
  engine::Object::DestroyImmediate(go);
}

// Every shipped arm carries its show-off clip: the shipped rifle waits 0.5 s, turns the gun
// out and back ("ShootingShow" forward, then backward) and then calls the action once, with
// the clip component off again.
TEST(ArmControllerTest, ShippedArmPlaysItsShowOff) {
  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  for (const char* src : {"Prefabs/Weapon_Ranger", "Prefabs/Weapon_Boulder", "Prefabs/Weapon_Kestrel"}) {
    engine::GameObject* go = world.Instantiate(src);
    ASSERT_TRUE(go) << src;
    auto* arm = go->GetComponent<ArmController>();
    ASSERT_TRUE(arm && arm->anim()) << src;
    EXPECT_TRUE(OrrinAnimUtility::HasClip(arm->anim(), "ShootingShow")) << src;
    EXPECT_FALSE(arm->anim()->GetEnabled()) << "the animator model keeps the clip component off";
    engine::Object::DestroyImmediate(go);
  }
  engine::GameObject* go = world.Instantiate("Prefabs/Weapon_Ranger");
  auto* arm = go->GetComponent<ArmController>();
  engine::Transform* model = go->GetTransform()->Find("Model");
  ASSERT_TRUE(model);
  int calls = 0;
  arm->PlayShowPartAnim(engine::Action<>([&] { ++calls; }));
  EXPECT_FALSE(arm->IsFinishShowGun);
  world.StepSeconds(0.4);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(arm->anim()->IsPlaying("ShootingShow")) << "the show-off waits 0.5 s";
  world.StepSeconds(0.5);  // 0.4 s into the forward clip
  EXPECT_TRUE(arm->anim()->IsPlaying("ShootingShow"));
  EXPECT_GT(std::abs(model->GetLocalEulerAngles().z), 5.0f) << "the gun turns out";
  EXPECT_EQ(calls, 0);
  world.StepSeconds(1.0);  // backward and done
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(arm->IsFinishShowGun);
  EXPECT_FALSE(arm->anim()->GetEnabled());
  engine::Object::DestroyImmediate(go);
}

TEST(ArmControllerTest, MuzzleEffectsAreSharedByTemplate) {
  testsupport::TestWorld world;
  engine::GameObject* fx = world.Create("Muzzle");
  engine::GameObject* bulletFx = world.Create("MuzzleBullet");
  auto make = [&](const char* name) {
    auto* a = world.CreateWith<ArmController>(name);
    a->muzzleEffectPrefab = fx;
    a->muzzleBulletEffectPrefab = bulletFx;
    return a;
  };
  ArmController* a = make("A");
  ArmController* b = make("B");
  a->LoadMuzzleEffect(7);
  b->LoadMuzzleEffect(9);
  ASSERT_TRUE(a->muzzleEffect && a->muzzleBulletEffect);
  EXPECT_EQ(a->muzzleEffect.Get(), b->muzzleEffect.Get());
  EXPECT_EQ(a->muzzleBulletEffect.Get(), b->muzzleBulletEffect.Get());
  EXPECT_NE(a->muzzleEffect.Get(), a->muzzleBulletEffect.Get());
  EXPECT_EQ(a->muzzleEffect->GetName(), "Muzzle(Clone)");
  EXPECT_FALSE(a->muzzleEffect->GetActiveSelf());
  auto& dic = StaticObjectManager::Data().muzzleEffectDic;
  EXPECT_EQ(dic.size(), 2u);
}

TEST(CrosshairObjectTest, RecordedStatesAndIntro) {
  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  engine::GameObject* go = world.Instantiate("Prefabs/Crosshairs/Crosshair");
  ASSERT_TRUE(go);
  world.Step();
  auto* c = go->GetComponent<CrosshairObject>();
  engine::Animation* anim = c->m_anim.Get();
  ASSERT_TRUE(anim);
  c->PlayAnim(Bow_Anim::intro);
  EXPECT_FALSE(anim->IsPlaying()) << "intro is the state it starts in";
  c->PlayAnim(Bow_Anim::pull);
  EXPECT_TRUE(anim->IsPlaying("pull"));
  anim->Stop();
  c->PlayAnim(Bow_Anim::shake);
  EXPECT_FALSE(anim->IsPlaying());
  c->PlayAnim(Bow_Anim::pull);
  EXPECT_TRUE(anim->IsPlaying("pull")) << "shake was recorded, so pull plays again";
}

TEST(MissColliderTest, OneCatcherPlacedBehindTheTargets) {
  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  MissCollider* m = MissCollider::ctorOne();
  ASSERT_TRUE(m);
  EXPECT_EQ(MissCollider::ctorOne(), m);
  EXPECT_EQ(m->GetGameObject()->GetTag(), "miss");
  engine::Transform* group = world.Create("Targets")->GetTransform();
  group->SetPosition(glm::vec3(10, 0, 0));
  m->GetTransform()->SetLocalPosition(glm::vec3(1, 2, 3));
  m->SetEnvs(40.0f, 130.0f, group);
  EXPECT_EQ(m->GetTransform()->GetParent(), group);
  EXPECT_EQ(m->GetTransform()->GetLocalPosition().z, 170.0f);
  EXPECT_EQ(Bow::GetTotalFlightTime(glm::vec3(0), glm::vec3(0, 0, 10), 0.0f), std::numeric_limits<float>::infinity());
}

TEST(CameraShakeEffectTest, StopPutsTheCameraBack) {
  testsupport::TestWorld world;
  engine::GameObject* camGo = world.Create("Cam");
  auto* cam = camGo->AddComponent<engine::Camera>();
  camGo->GetTransform()->SetLocalPosition(glm::vec3(1, 2, 3));
  auto* shake = world.CreateWith<CameraShakeEffect>("Shake");
  shake->mainCamera = cam;
  shake->shakeDir = glm::vec3(-1, 1, 1);
  shake->Begin();
  world.Step(5);
  EXPECT_NE(camGo->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3));
  shake->Begin();  // ignored while running
  shake->Stop();
  world.Step();
  EXPECT_EQ(camGo->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_FALSE(shake->mShakeUpdate);
}

// ---- whole drags through the input source on the shipped rig ----

// Canvas units to screen pixels (1.5 per unit, origin at the canvas centre).
glm::vec2 Px(glm::vec2 canvasPoint) { return glm::vec2(960, 540) + canvasPoint * 1.5f; }

struct DragTest : DrawTest {
  std::unique_ptr<testsupport::InputDriver> input;
  engine::Canvas* canvas = nullptr;
  TargetObject* target = nullptr;
  static constexpr int kZoneScore = 10;
  std::vector<std::string> trace;
  std::vector<std::string> armStates;  // each change of the arm animator's state
  float maxTurn = 0.0f;                // largest aim-rig angle seen, degrees

  void SetUp() override {
    // The aim's free ranges and turn ratios come from the GameConfig row, as at start-up.
    ASSERT_TRUE(tables.Ok()) << tables.Error();
    ASSERT_TRUE(GamePredata::Instance().InitData());
    DrawTest::SetUp();
    if (HasFatalFailure()) return;
    input = std::make_unique<testsupport::InputDriver>(world);
    canvas = uitest::MakeCanvas(world);
    // One target 30 units down the line of aim, so the release has something to hit.
    view->targetMgr = std::make_shared<TargetManager>();
    const glm::vec3 from = shooter->m_transScopePos->GetPosition();
    const glm::vec3 dir = glm::normalize(from - shooter->eyeCamera->GetTransform()->GetPosition());
    engine::GameObject* go = world.Create("Target");
    go->GetTransform()->SetPosition(from + 30.0f * dir);
    go->SetTag("target");
    auto node = std::make_unique<TargetObject>();
    node->m_objShape = go;
    node->isRealTarget = true;
    auto* ctrl = go->AddComponent<kelvo::TargetController>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(40.0f, 40.0f, 1.0f));
    ctrl->colliders.push_back({box, kZoneScore});
    node->targetCtrl = ctrl;
    target = view->targetMgr->AddTarget(0, std::move(node));
    world.Step();
  }
  void Frame() {
    world.Step();
    const glm::vec3 aim = shooter->aimCtrl->GetLocalEulerAngles();
    if (armStates.empty() || armStates.back() != ArmState()) armStates.push_back(ArmState());
    maxTurn = std::max({maxTurn, std::fabs(aim.x), std::fabs(aim.y)});
    trace.push_back(std::to_string(static_cast<int>(shooter->GetStatus())) + "/" +
                    std::to_string(static_cast<int>(shooter->GetAimStatus())) + "/" + ArmState() + "/" +
                    std::to_string(aim.x) + "," + std::to_string(aim.y));
  }
  // Finger down at `from`, then moving right 4 px a frame until the aim is reached (and 10
  // frames more), then lifted at `liftAt` (the last position when null).
  void DragAndAim(glm::vec2 from, const glm::vec2* liftAt = nullptr) {
    input->Down(from);
    Frame();
    glm::vec2 p = from;
    for (int i = 0, extra = 0; i < 240 && extra < 10; ++i) {
      p.x += 4.0f;
      input->Move(p);
      Frame();
      if (shooter->GetAimStatus() == Shooter::Aiming_Status::Aim_End) ++extra;
    }
    if (liftAt) {
      input->Move(*liftAt);
      Frame();
    }
    input->Up();
    for (int i = 0; i < 5; ++i) Frame();  // the drag ends, the shot resolves over up to three frames
  }
  // After the shot: the view's refill and the return to ready, as the battle view drives them.
  void RefillAndReady() {
    shooter->armCtrl->OnWeaponFill(1, engine::Action<std::int32_t>([](std::int32_t) {}), engine::Action<>([] {}));
    for (int i = 0; i < 120 && ArmState() != "Idle"; ++i) Frame();
    shooter->PlayerOnReady(false, false, false);
    Frame();
  }
};

TEST_F(DragTest, ScriptedDragDrawsZoomsAimsAndFiresAtTheTarget) {
  DragAndAim(Px({0, -100}));
  EXPECT_EQ(shooter->GetStatus(), Status::Loosing);
  EXPECT_TRUE(shooter->bulletFlying);
  EXPECT_GT(maxTurn, 0.5f) << "the drag turned the aim rig";
  const auto shot = player.curShoot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->listResults.size(), 1u);
  EXPECT_EQ(shot->listResults[0]->id, target->ID());
  EXPECT_EQ(shot->listResults[0]->hitScore, kZoneScore);
  EXPECT_TRUE(shot->containUnPenetrative);
  // The shooter asks for the round's colliders off once the shot is resolved; the target
  // manager leaves them as they are (switching off is the targets' own business).
  EXPECT_TRUE(target->HitColliders()[0]->GetEnabled());
  RefillAndReady();
  EXPECT_EQ(armStates, (std::vector<std::string>{"Ready", "Aim", "Fire", "Fill_Before", "Fill_After", "Idle"}));
  EXPECT_EQ(shooter->GetStatus(), Status::Idle);
}

TEST_F(DragTest, ReleaseOverFinishCancelsWithoutAShot) {
  auto* finish = uitest::MakeImage(world, canvas, "Cancel", {400, 200}, {200, 100});
  finish->GetGameObject()->SetTag("Finish");
  const glm::vec2 lift = Px({400, 200});
  DragAndAim(Px({0, -100}), &lift);
  EXPECT_EQ(shooter->GetStatus(), Status::Idle);
  EXPECT_FALSE(player.curShoot());
  EXPECT_FALSE(shooter->bulletFlying);
}

TEST_F(DragTest, DragStartingOnUiIsSwallowed) {
  uitest::MakeImage(world, canvas, "Button", {-400, 0}, {200, 100});
  DragAndAim(Px({-400, 0}));
  EXPECT_EQ(shooter->GetStatus(), Status::Idle);
  EXPECT_EQ(maxTurn, 0.0f);
  EXPECT_FALSE(player.curShoot());
}

// The same drag on two fresh worlds gives the same statuses, arm states and aim angles frame
// for frame.
TEST(ShooterDeterminism, TwoRunsOfOneDragTraceTheSame) {
  struct Run : DragTest {
    void TestBody() override {}
  };
  std::vector<std::vector<std::string>> traces;
  for (int i = 0; i < 2; ++i) {
    Run run;
    run.SetUp();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    run.DragAndAim(Px({0, -100}));
    run.RefillAndReady();
    ASSERT_TRUE(run.player.curShoot());
    traces.push_back(run.trace);
  }
  ASSERT_GT(traces[0].size(), 30u);
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
