// The shot hand-off and the shot camera on the shipped battle scene: "SHOOT_GO" in the release
// frame and the flight three frames later, who takes over the view, the score voices, the
// paths a shot may take, and the arrival (hit, miss, vanished head, material effects, one
// CameraTrackFinished per shot).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "game/data/CommonDefines.h"
#include "engine/Resources/Resources.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/Bow.h"
#include "game/shooting/LocalMoveCamera.h"
#include "game/shooting/ShootResultSound.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/Shooter.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/game/targets/ShippedSettings.h"

using Method = LocalMoveCamera::TrackMethod;
using Mat = ShootData::EnvMaterials;
using HitType = ShootData::HitObjectType;
using KT::Sound::SoundEngine;

namespace {

// Calls the shooter's hand-off from its Update, as the release does in frame 0.
struct Releaser : engine::Component {
  // The test sets shooter once and data just before the step in which the release should happen;
  // frame stays at -1 until then, so it can't match a real frame number by accident.
  Shooter* shooter = nullptr;
  std::shared_ptr<ShootData> data;
  std::int64_t frame = -1;
  void Update() override {
    // A null data means nothing to release, so the component idles through the frames before the
    // shot is set and after it has gone.
    if (!data) return;
    // The frame is noted before PostFire, because "SHOOT_GO" is expected inside that call's frame
    // and the test compares the two numbers.
    frame = engine::Time::GetFrameCount();
    shooter->PostFire(std::move(data));
    // std::move is just a cast, so data is emptied explicitly; a shot still held here would be
    // handed off again in the next Update.
    data = nullptr;
  }
};

// Fixture that wires a small battle by hand on the shipped scene: SetUp connects shooter, view,
// bow, arrow and targets, Shot builds a shot and makes it the player's current one, and the tests
// then drive shooter or track directly. Members are constructed in the order written, so the world
// exists before the content and the tables.
struct ShotWorld : ::testing::Test {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  PlayerInfo player;
  Shooter* shooter = nullptr;
  LocalMoveCamera* track = nullptr;
  ShootView* view = nullptr;
  ArrowObject* arrow = nullptr;
  std::shared_ptr<TargetManager> targets = std::make_shared<TargetManager>();
  // Counts CameraTrackFinished calls over the whole test; a test with several shots sets it back
  // to 0 before each one.
  int finished = 0;

  void SetUp() override {
    ASSERT_TRUE(tables.Ok()) << tables.Error();
    engine::GameObject* scene = world.Instantiate("Prefabs/Battle/ShootScene");
    ASSERT_TRUE(scene);
    shooter = scene->GetComponentInChildren<Shooter>();
    ASSERT_TRUE(shooter);
    track = shooter->TrackCamera();
    // Both are checked because the tests call track directly and read the enabled state of its
    // camera.
    ASSERT_TRUE(track && track->curCamera());
    view = world.CreateWith<ShootView>("View");
    view->targetMgr = targets;
    shooter->baseView = view;
    shooter->mCurPlayer = &player;
    Bow* bow = world.CreateWith<Bow>("Bow");
    arrow = world.CreateWith<ArrowObject>("Arrow");
    arrow->bRef = true;
    engine::GameObject* head = world.Create("bone_jiantou");
    // The arrow's head is an object of its own under the arrow, so that a test can deactivate it
    // without touching the arrow itself.
    head->GetTransform()->SetParent(arrow->GetTransform(), false);
    arrow->m_transHeader = head->GetTransform();
    bow->arrowObj = arrow;
    shooter->bowCtrl = bow;
    targets->Max_Target_Z(100.0f);
    track->CameraTrackFinished = engine::Action<>([this] { ++finished; });
  }

  // A live real target of round 0 with one box hit zone at z.
  TargetObject* AddTarget(std::int32_t id, float z, bool stopsArrow = true) {
    engine::GameObject* go = world.Create("Target" + std::to_string(id));
    go->GetTransform()->SetPosition({0.0f, 0.0f, z});
    // The node is owned here until the move into AddTarget below; callers get a plain pointer to a
    // target the manager holds.
    auto node = std::make_unique<TargetObject>();
    node->m_targetData.ID = id;
    // Attrib 1 marks a target that stops arrows; 4 is the value used for one that does not.
    node->m_targetData.Attrib = stopsArrow ? 1 : 4;
    // Shape, transform and centre all refer to the same object, so a search from the shape and one
    // from the centre start at the same place.
    node->m_objShape = go;
    node->m_trans = go->GetTransform();
    node->transCenter = go->GetTransform();
    node->isRealTarget = true;
    engine::GameObject* zone = world.Create("1");
    // The zone keeps its local pose under the target, so it sits at the target's own position, at
    // z.
    zone->GetTransform()->SetParent(go->GetTransform(), false);
    node->m_dicScoreColliders.emplace_back(zone->AddComponent<engine::BoxCollider>(), 0);
    return targets->AddTarget(0, std::move(node));
  }
  kelvo::TargetController* AddController(TargetObject* t) {
    auto* ctrl = t->m_objShape->AddComponent<kelvo::TargetController>();
    // The controller shares the collider the target already lists as its first zone, so AddTarget
    // has to run first: front() needs a non-empty list.
    ctrl->colliders.push_back({t->m_dicScoreColliders.front().first, 0});
    t->targetCtrl = ctrl;
    return ctrl;
  }

  // A shot from the rig towards dest; with a target, one hit on its zone at hitTime.
  std::shared_ptr<ShootData> Shot(Global::WeaponType type, std::int32_t weaponId, glm::vec3 dest,
                                  TargetObject* hit = nullptr, std::int32_t score = 8, float hitTime = 0.5f) {
    // A shot starts out as a miss into grass ground. The second to last argument lies halfway to
    // dest after raising it by 1: for dest (0, 1, 60) that is (0, 2, 60) * 0.5 = (0, 1, 30).
    auto d = ShootData::GetData(Mat::grass, HitType::Ground, 0, {0, 1, 0}, dest, dest, (dest + glm::vec3(0, 1, 0)) * 0.5f,
                                hitTime);
    d->weaponType = type;
    d->weaponId = weaponId;
    // With a target the miss defaults are replaced by a wooden target hit, and one result is added
    // with the target's ID, the score and the zone's collider.
    if (hit) {
      d->targetMat = Mat::wood;
      d->targetType = HitType::Target;
      // The struck zone comes from the target's own list when it has one, otherwise from its
      // controller, which must then exist and hold at least one collider.
      engine::Collider* zone = hit->m_dicScoreColliders.empty() ? hit->targetCtrl->colliders.front().collider.Get()
                                                                 : hit->m_dicScoreColliders.front().first.Get();
      d->listResults.push_back(ShootResult::GetData(hit->ID(), {0, 0, 1}, dest, hitTime, 0, score, zone));
    }
    // The player's weapon is set to match the shot, so that code reading the weapon from the
    // player and code reading it from the shot agree.
    player._weapon.weaponType = static_cast<std::int32_t>(type);
    player._weapon.id = weaponId;
    player.curShoot(d);
    return d;
  }

  // Clips now playing on the effect channels.
  static std::multiset<std::string> PlayingClips() {
    // A multiset keeps repeats, so five channels playing the same clip count as five; the shotgun
    // miss relies on this.
    std::multiset<std::string> out;
    // The loop starts at 1, so whatever plays on channel 0 is left out of the result.
    for (int i = 1; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
      const auto s = SoundEngine::Instance()->GetChannelState(i);
      if (s.playing) out.insert(s.clip);
    }
    return out;
  }
};

TEST_F(ShotWorld, ShootGoInTheReleaseFrameAndTheFlightThreeFramesLater) {
  std::vector<std::int64_t> goFrames;
  Messenger::AddListener<std::shared_ptr<ShootData>>(
      "SHOOT_GO", [&](std::shared_ptr<ShootData>) { goFrames.push_back(engine::Time::GetFrameCount()); });
  auto* releaser = world.CreateWith<Releaser>("Release");
  releaser->shooter = shooter;
  world.Step();
  releaser->data = Shot(Global::WeaponType::Bow, 30, {0, 1, 60});
  // -1 stands for "not tracking yet". The loop stops at the first frame seen in Track, so the
  // value is the start of the flight; with the release in the first step and the flight three
  // frames later, six steps leave room to spare.
  std::int64_t trackFrame = -1;
  for (int i = 0; i < 6 && trackFrame < 0; ++i) {
    world.Step();
    if (track->curStatus == LocalMoveCamera::status::Track) trackFrame = engine::Time::GetFrameCount();
  }
  // ASSERT rather than EXPECT, since the next line reads the first element; the size also proves
  // the event is sent once per release.
  ASSERT_EQ(goFrames.size(), 1u);
  EXPECT_EQ(goFrames[0], releaser->frame);
  EXPECT_EQ(trackFrame, releaser->frame + 3);
  EXPECT_EQ(arrow->mCam.Get(), track) << "the flight started with the shot camera";
}

TEST_F(ShotWorld, TakeOverRule) {
  TargetObject* attackable = AddTarget(1, 60);
  AddController(attackable)->promptType = kelvo::TargetController::TargetPromptType::CanAttack;
  TargetObject* plain = AddTarget(2, 60);
  TargetObject* noFollow = AddTarget(3, 60);
  kelvo::TargetController* woman = AddController(noFollow);
  woman->TcType = kelvo::TargetController::ObstacleType::Woman;
  woman->CameraFollow = false;
  // The last threshold is 30. A row with curScore 22 reaches it with the shot's default score of
  // 8, while the fast row with curScore 0 gets no further than 8.
  view->proChallengData.Condition = {10, 20, 30};

  struct Case {
    const char* name;
    Global::WeaponType type;
    std::int32_t weaponId;
    TargetObject* hit;
    bool fast;
    std::int32_t curArrow, curScore;
    // The two outcomes are separate: a rifle shot onto a target to attack leaves the view with the
    // eye camera (takeover false) although the follow is active.
    bool takeover, followActive;
  } cases[] = {
      {"rifle onto a target to attack", Global::WeaponType::Riflt, 1, attackable, false, 0, 0, false, true},
      {"rifle miss", Global::WeaponType::Riflt, 1, nullptr, false, 0, 0, true, true},
      {"rifle onto a plain target", Global::WeaponType::Riflt, 1, plain, false, 0, 0, true, true},
      {"bow", Global::WeaponType::Bow, 30, plain, false, 0, 0, true, true},
      {"bow, fast, not the last arrow", Global::WeaponType::Bow, 30, plain, true, 0, 0, false, false},
      {"bow, fast, reaches the last threshold", Global::WeaponType::Bow, 30, plain, true, 0, 22, true, true},
      {"bow, fast, last arrow", Global::WeaponType::Bow, 30, plain, true, 4, 0, true, true},
      {"bow onto a target that forbids the follow", Global::WeaponType::Bow, 30, noFollow, false, 0, 25, false, true},
      {"shotgun", Global::WeaponType::Shotgun, 10, plain, false, 0, 0, false, false},
  };
  // With five arrows and s_curArrow counted from 0, curArrow 4 in the table is the last one.
  player.initedArrowCnt = 5;
  for (const Case& c : cases) {
    // The flag is static state reached through a reference, so it outlives the test. Every row
    // writes it, and the final row leaves it false.
    kelvo::ContrastTest::fastShooting() = c.fast;
    player.s_curArrow = c.curArrow;
    player.curScore = c.curScore;
    // The rows share one shooter, camera and arrow, so all three go back to rest first; otherwise
    // the enabled cameras or final_to of one row could decide the next.
    shooter->OnReset();
    track->OnReset();
    arrow->final_to = nullptr;  // as the return to ready leaves it
    auto data = Shot(c.type, c.weaponId, {0, 1, 60}, c.hit);
    shooter->lookAtTarget(data);
    // Together with the next check this demands that exactly one of the two cameras is enabled
    // after the hand-off.
    EXPECT_EQ(track->curCamera()->GetEnabled(), c.takeover) << c.name;
    EXPECT_EQ(shooter->eyeCamera->GetEnabled(), !c.takeover) << c.name;
    EXPECT_EQ(track->_followActive, c.followActive) << c.name;
    // For the miss row c.hit is null, so this also checks that a miss leaves the arrow without a
    // final target.
    EXPECT_EQ(arrow->final_to.Get(), c.hit) << c.name;
  }
}

TEST_F(ShotWorld, ScoreVoices) {
  auto& sound = KT::Sound::SoundManager::Instance();
  // Builds statistics holding one round. The extra result with score 1 turns the shot into a
  // multi-target one; hits and total are passed to PlayScoreSounds separately and need not add up
  // with it.
  auto log = [](bool multi, std::int32_t firstScore) {
    auto s = std::make_shared<Statistic>();
    auto shot = std::make_shared<ShootData>();
    shot->listResults.push_back(ShootResult::GetData(1, {}, {}, 0, 0, firstScore, nullptr));
    if (multi) shot->listResults.push_back(ShootResult::GetData(2, {}, {}, 0, 0, 1, nullptr));
    s->addRound(shot);
    return s;
  };
  struct Case {
    bool multi;
    // firstScore belongs to the first result of the last shot, hits and total are the arguments of
    // the call. In the row {true, 5, 1, 12} they differ on purpose: "VO_12" is expected, not a
    // voice for 5.
    std::int32_t firstScore, hits, total;
    std::set<std::string> allowed;  // empty: nothing plays
  } cases[] = {
      {false, 7, 1, 7, {"VO_7", "VO_7POINT"}},
      {false, 16, 1, 16, {"VO_16", "VO_16POINT"}},
      {false, 17, 1, 17, {}},
      {false, 0, 0, 0, {}},
      {true, 5, 1, 12, {"VO_12", "VO_12POINT"}},  // after a multi-target shot the total speaks
      {true, 5, 2, 9, {"VO_X10POINT_00"}},
      {true, 5, 3, 9, {"VO_X10POINT_02"}},
      {true, 5, 5, 9, {"VO_X10POINT_01"}},
  };
  // Plays the whole table from a given seed and returns the clips in row order. Rows that expect
  // silence add nothing, so the list is shorter than the table.
  auto run = [&](int seed) {
    engine::Random::InitState(seed);
    std::vector<std::string> played;
    for (const Case& c : cases) {
      // Clips of the row before would still be playing and would be counted as this row's.
      sound.StopAll();
      ShootResultSound::PlayScoreSounds(log(c.multi, c.firstScore), c.hits, c.total);
      const auto clips = PlayingClips();
      // One voice at most: where two clips are allowed, either may play but not both.
      EXPECT_EQ(clips.size(), c.allowed.empty() ? 0u : 1u) << c.firstScore << "/" << c.hits;
      for (const auto& clip : clips) {
        EXPECT_TRUE(c.allowed.count(clip)) << clip;
        played.push_back(clip);
      }
    }
    return played;
  };
  EXPECT_EQ(run(11), run(11)) << "the table draw follows the seed";
  std::set<std::string> tables;
  // The first clip of a run belongs to the first row, score 7, so the set collects which of that
  // row's two voices the twelve seeds pick.
  for (int seed = 1; seed <= 12; ++seed) tables.insert(run(seed).front());
  EXPECT_EQ(tables, (std::set<std::string>{"VO_7", "VO_7POINT"})) << "both tables are drawn";
  sound.StopAll();
}

TEST(LocalMoveCameraPaths, CandidatesByHitDistanceFruitAndWeapon) {
  struct FakeTarget {};
  struct FakeTargets {
    FakeTarget t;
    FakeTarget* FindObject(std::int32_t, std::int32_t) { return &t; }
  } fruitTargets;
  struct Case {
    const char* name;
    bool hit, fruit;
    Mat mat;
    float z;
    std::int32_t weaponId;
    // Compared as a vector, so the order of the candidates counts as well as their presence. The
    // rows bracket the limits: a gun hit offers Follow at 60 but not at 40, and an arrow hit at 35
    // is down to Look where a gun still has FollowHalf.
    std::vector<Method> expected;
  } cases[] = {
      {"gun hit at 60", true, false, Mat::wood, 60, 1, {Method::FollowHalf, Method::Follow, Method::Look}},
      {"gun hit at 40", true, false, Mat::wood, 40, 1, {Method::FollowHalf, Method::Look}},
      {"gun hit at 35", true, false, Mat::wood, 35, 1, {Method::FollowHalf, Method::Look}},
      {"arrow hit at 35", true, false, Mat::wood, 35, 30, {Method::Look}},
      {"arrow hit at 60", true, false, Mat::wood, 60, 39, {Method::FollowHalf, Method::Follow, Method::Look}},
      {"gun fruit hit", true, true, Mat::wood, 60, 1, {Method::FollowHalf, Method::Look}},
      {"arrow fruit hit", true, true, Mat::wood, 60, 30, {Method::Look}},
      {"gun miss into the catcher", false, false, Mat::miss, 60, 1, {Method::FollowHalf, Method::Look}},
      {"arrow miss into the catcher", false, false, Mat::miss, 60, 30, {Method::Look}},
      {"arrow miss into grass far", false, false, Mat::grass, 60, 30, {Method::FollowHalf, Method::Follow, Method::Look}},
      {"arrow miss into grass near", false, false, Mat::grass, 30, 30, {Method::Look}},
  };
  for (const Case& c : cases) {
    ShootData d;
    d.targetMat = c.mat;
    d.weaponId = c.weaponId;
    // No result in the list is what makes the shot a miss; the material alone then separates the
    // catcher from grass.
    if (c.hit) d.listResults.push_back(ShootResult::GetData(1, {}, {0, 0, c.z}, 0, 0, 5, nullptr));
    // Has to run before TrackCandidates, because the predicate's answer reaches the shot through
    // this call.
    d.anaylise(fruitTargets, [&](const FakeTarget&) { return c.fruit; });
    EXPECT_EQ(LocalMoveCamera::TrackCandidates(d, {0, 0, c.z}), c.expected) << c.name;
  }
}

TEST_F(ShotWorld, PathDrawIsEvenExceptFastAndShotgunAlwaysLook) {
  std::set<Method> drawn;
  // A hit at 60 with a rifle offers three paths. If the draw is even, the chance that a given one
  // is absent from 60 shots is (2/3)^60, about 3 in 100 billion.
  for (int i = 0; i < 60; ++i) {
    track->OnReset();
    track->OnTrackEx(Shot(Global::WeaponType::Riflt, 1, {0, 1, 60}, AddTarget(100 + i, 60)), nullptr, targets.get(),
                     nullptr, false);
    drawn.insert(track->m_trackMethod);
  }
  EXPECT_EQ(drawn, (std::set<Method>{Method::FollowHalf, Method::Follow, Method::Look}));
  // One loop, two separate causes: the first pass is a rifle with fast shooting on, the second a
  // shotgun with it off, so each must force Look by itself.
  for (bool fast : {true, false}) {
    kelvo::ContrastTest::fastShooting() = fast;
    for (int i = 0; i < 10; ++i) {
      track->OnReset();
      auto type = fast ? Global::WeaponType::Riflt : Global::WeaponType::Shotgun;
      // The offset of 20 keeps the IDs apart: 220 to 229 in the fast pass, 200 to 209 in the
      // shotgun pass. At 60 an even draw over three paths would give ten Looks in a row once in
      // 3^10 = 59049 tries.
      track->OnTrackEx(Shot(type, 1, {0, 1, 60}, AddTarget(200 + i + (fast ? 20 : 0), 60)), nullptr, targets.get(),
                       nullptr, false);
      EXPECT_EQ(track->m_trackMethod, Method::Look) << (fast ? "fast" : "shotgun");
    }
  }
  // Set back because the flag is static and would carry over into later tests in the same process.
  kelvo::ContrastTest::fastShooting() = false;
}

struct ArrivalTest : ShotWorld {
  void SetUp() override {
    ShotWorld::SetUp();
    track->loadEnvCollisionFx();
    // The effects arrive over several frames, so the world is stepped until all nine materials are
    // present, ten steps at most; the assertion below reports a load that has not finished by
    // then.
    for (int i = 0; i < 10 && track->Fx_Dic.size() < 9; ++i) world.Step();
    ASSERT_EQ(track->Fx_Dic.size(), 9u) << "every material's hit effect loads from the shipped content";
  }
  // Counts the copies of one material's effect that are playing right now, skipping empty entries;
  // a copy that has finished no longer counts, so the tests ask soon after the impact.
  int PlayingEffects(Mat m) {
    int n = 0;
    for (auto& fx : track->Fx_Dic[m])
      if (fx && fx->isPlaying) ++n;
    return n;
  }
};

TEST_F(ArrivalTest, MissIntoGrassRifleOneEffectShotgunFive) {
  engine::GameObject* field = world.Instantiate("UnPack/Bake_Military");
  ASSERT_TRUE(field);
  // The miss needs a current field: the arrow is expected to end up under this field's "ground"
  // child.
  StaticObjectManager::Data().goField = field;
  std::vector<float> misses;
  Messenger::AddListener<float>("SHOOT_MISS", [&](float z) { misses.push_back(z); });
  struct Case {
    Global::WeaponType type;
    int effects;
  } cases[] = {{Global::WeaponType::Riflt, 1}, {Global::WeaponType::Shotgun, 5}};
  for (const Case& c : cases) {
    // Both weapons run in one fixture, so the counter, the events and the sounds of the rifle shot
    // are cleared before the shotgun's are counted.
    finished = 0;
    misses.clear();
    KT::Sound::SoundManager::Instance().StopAll();
    track->OnReset();
    auto data = Shot(c.type, 1, {0, 0, 80});
    track->OnTrackEx(data, arrow->m_transHeader.Get(), targets.get(), nullptr, true);
    // A null target means a miss. OnTrackEx comes first, as the arrival closes a flight that is
    // already under way, and the status has to be Focus as soon as the call returns.
    track->OnCollision(nullptr, arrow, data, targets.get());
    EXPECT_EQ(track->curStatus, LocalMoveCamera::status::Focus);
    world.StepSeconds(0.25);
    EXPECT_EQ(PlayingEffects(Mat::grass), c.effects);
    // One sound for each effect, so the shotgun must have the clip on five channels at once.
    EXPECT_EQ(PlayingClips().count("SE_MISSGRASS"), static_cast<std::size_t>(c.effects));
    for (auto& fx : track->Fx_Dic[Mat::grass])
      if (fx->isPlaying) {
        // The shot lands at (0, 0, 80): copies may be scattered by up to 1 in x and y, but keep
        // the exact depth.
        const glm::vec3 p = fx->GetTransform()->GetPosition();
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
        EXPECT_FLOAT_EQ(p.z, 80.0f);
      }
    world.StepSeconds(2.0);
    EXPECT_EQ(finished, 1);
    // The event comes once even for five effects, and its 120 is not the depth of the impact,
    // which is 80.
    EXPECT_EQ(misses, std::vector<float>{120.0f});
    EXPECT_EQ(arrow->GetTransform()->GetParent(), field->GetTransform()->Find("ground")) << "a ground miss stays in the field";
  }
}

// Each shipped field's ground, walls and side prop carry their material (all nine between them):
// a rifle miss cast into them reads it from the struck collider, plays that material's effect at the miss and its sound,
// and the arrow settles in the field.
TEST_F(ArrivalTest, MissIntoEveryShippedFieldMaterial) {
  struct Case {
    const char* field;
    // Ray that picks the surface: down for the ground, forward for the back wall, up or sideways
    // for the rest.
    glm::vec3 from, dir;
    Mat mat;
    HitType type;
    // Null for a material without a miss sound; the check below then demands silence instead of a
    // clip.
    const char* sound;
  } cases[] = {
      {"UnPack/Bake_Military", {0, 5, 10}, {0, -1, 0}, Mat::grass, HitType::Ground, "SE_MISSGRASS"},
      {"UnPack/Bake_Military", {0, 2, 10}, {0, 0, 1}, Mat::concrete, HitType::Wall, "SE_MISS_WALL"},
      {"UnPack/Bake_Harbour", {0, 5, 10}, {0, -1, 0}, Mat::sand, HitType::Ground, "SE_MISS_WALL"},
      {"UnPack/Bake_Harbour", {0, 2, 10}, {0, 0, 1}, Mat::metal, HitType::Wall, "SE_MISS_METAL"},
      {"UnPack/Bake_Garage", {0, 5, 10}, {0, -1, 0}, Mat::concrete, HitType::Ground, "SE_MISS_WALL"},
      {"UnPack/Bake_Garage", {0, 2, 10}, {0, 0, 1}, Mat::brick, HitType::Wall, "SE_MISS_ROCKS"},
      {"UnPack/Bake_Garage", {0, 5, 10}, {0, 1, 0}, Mat::wood, HitType::Wall, "SE_MISS_WOOD"},
      // The props at the sides.
      {"UnPack/Bake_Military", {5, 1, 35}, {1, 0, 0}, Mat::rock, HitType::Wall, "SE_MISS_ROCKS"},
      {"UnPack/Bake_Harbour", {-5, 1, 35}, {-1, 0, 0}, Mat::cloth, HitType::Wall, "SE_MISS_CLOTH"},
      {"UnPack/Bake_Garage", {5, 1, 45}, {1, 0, 0}, Mat::wood_big, HitType::Wall, nullptr},
  };
  int missEvents = 0;
  Messenger::AddListener<float>("SHOOT_MISS", [&](float) { ++missEvents; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(static_cast<int>(c.mat)));
    engine::GameObject* field = world.Instantiate(c.field);
    ASSERT_TRUE(field);
    StaticObjectManager::Data().goField = field;
    world.Step();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(c.from, c.dir, hit, 500.0f));
    // The material is read from the collider's tag, the hit type from the name of its object's
    // layer, so a field needs both set correctly on every surface listed here.
    const auto mat = static_cast<Mat>(KT::Data::CommonDefines::getMaterial(hit.GetCollider()->GetTag()));
    const auto type = static_cast<HitType>(KT::Data::CommonDefines::getHitType(
        engine::LayerMask::LayerToName(hit.GetCollider()->GetGameObject()->GetLayer())));
    EXPECT_EQ(mat, c.mat);
    EXPECT_EQ(type, c.type);
    finished = 0;
    missEvents = 0;
    KT::Sound::SoundManager::Instance().StopAll();
    track->OnReset();
    auto data = Shot(Global::WeaponType::Riflt, 1, hit.point);
    // Shot fills in grass and ground for a miss, so the values read from the collider have to
    // replace them before the flight starts.
    data->targetMat = mat;
    data->targetType = type;
    track->OnTrackEx(data, arrow->m_transHeader.Get(), targets.get(), nullptr, true);
    track->OnCollision(nullptr, arrow, data, targets.get());
    world.StepSeconds(0.1);
    EXPECT_EQ(missEvents, 1);
    EXPECT_EQ(PlayingEffects(mat), 1);
    if (c.sound) {
      EXPECT_EQ(PlayingClips().count(c.sound), 1u);
    } else {
      EXPECT_TRUE(PlayingClips().empty()) << "this material has no miss sound";
    }
    for (auto& fx : track->Fx_Dic[mat]) {
      if (fx->isPlaying) {
        // A rifle's single effect is not scattered: it must sit within 0.01 of the point the ray
        // struck.
        EXPECT_LT(glm::length(fx->GetTransform()->GetPosition() - hit.point), 0.01f);
      }
    }
    world.StepSeconds(2.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(arrow->GetTransform()->GetParent(), field->GetTransform()->Find("ground"));
    // The arrow now hangs under the field and would be destroyed with it, so it is detached first,
    // keeping its world pose.
    arrow->GetTransform()->SetParent(nullptr, true);
    // Destroyed at once, not at the end of the frame, so that the next field's ray can't strike a
    // collider of this one.
    engine::Object::DestroyImmediate(field);
    world.Step();
  }
  // The listener holds a reference to the local missEvents, so it must be gone before the test
  // returns.
  Messenger::Cleanup();
}

TEST(LocalMoveCameraHit, StoppingTargetCountsItsAnimatorsAndFinishesOnce) {
  testsupport::TestWorld w;
  // Written under "resources/" with its extension, loaded below by the path without either. The
  // controller's Int parameter HitCount starts at 0, so its value later equals the number of times
  // a hit was counted on that animator.
  w.WriteContent("resources/Test/Hits.controller.json",
                 R"({"parameters": [{"name": "HitCount", "type": "Int"}],
                     "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})");
  auto* controller = engine::Resources::Load<engine::AnimatorController>("Test/Hits");
  ASSERT_TRUE(controller);
  auto animatorOn = [&](engine::GameObject* go) {
    auto* a = go->AddComponent<engine::Animator>();
    a->SetRuntimeAnimatorController(controller);
    return a;
  };
  auto* track = w.CreateWith<LocalMoveCamera>("Track");
  int finished = 0;
  track->CameraTrackFinished = engine::Action<>([&] { ++finished; });
  auto* arrow = w.CreateWith<ArrowObject>("Arrow");
  arrow->bRef = true;
  // The arrow serves as its own head here, which is enough as long as it stays active for the
  // whole flight.
  arrow->m_transHeader = arrow->GetTransform();
  TargetManager targets;
  targets.Max_Target_Z(100.0f);
  engine::GameObject* go = w.Create("Target");
  auto node = std::make_unique<TargetObject>();
  node->m_targetData.Attrib = 1;  // stops arrows
  node->m_objShape = go;
  node->transCenter = go->GetTransform();
  node->isRealTarget = true;
  // This object is not under the target, so a search through the target's hierarchy can't find its
  // animator; it is reached through node->animator alone.
  engine::GameObject* own = w.Create("Own");
  node->animator = animatorOn(own);
  // Sits on the object that is both m_objShape and transCenter, which is why it is the one
  // expected to be counted twice.
  engine::Animator* centre = animatorOn(go);
  engine::GameObject* limb = w.Create("Limb");
  limb->GetTransform()->SetParent(go->GetTransform(), false);
  engine::Animator* limbAnim = animatorOn(limb);
  TargetObject* target = targets.AddTarget(0, std::move(node));

  std::vector<std::pair<float, bool>> done;
  // Collects every event rather than the last, so that a second "SHOOT_DONE" for the same shot
  // would show in the size.
  Messenger::AddListener<float, bool>("SHOOT_DONE", [&](float z, bool stops) { done.emplace_back(z, stops); });
  auto data = ShootData::GetData(Mat::wood, HitType::Target, 0, {0, 1, 0}, {0, 1, 60}, {0, 1, 60}, {0, 5, 30}, 0.5f);
  data->listResults.push_back(ShootResult::GetData(1, {0, 0, 1}, {0, 1, 60}, 0.5f, -1, 8, nullptr));
  track->OnTrackEx(data, arrow->GetTransform(), &targets, target, true);
  track->OnCollision(target, arrow, data, &targets);
  w.StepSeconds(2.0);
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(done.size(), 1u);
  // The final hit is at z 60, so 60 - 10 = 50.
  EXPECT_FLOAT_EQ(done[0].first, 50.0f) << "the focus stops 10 before the final hit";
  EXPECT_TRUE(done[0].second);
  EXPECT_EQ(target->animator->GetInteger("HitCount"), 1);
  EXPECT_EQ(centre->GetInteger("HitCount"), 2) << "the centre is found by both searches";
  EXPECT_EQ(limbAnim->GetInteger("HitCount"), 1);
}

TEST_F(ArrivalTest, VanishedHeadFinishesOnTheNextFrame) {
  TargetObject* target = AddTarget(1, 60);
  auto data = Shot(Global::WeaponType::Riflt, 1, {0, 1, 60}, target);
  track->OnTrackEx(data, arrow->m_transHeader.Get(), targets.get(), target, false);
  track->OnCollision(target, arrow, data, targets.get());
  // The head goes inactive after the collision has been accepted but before the start delay has
  // passed, so the focus begins with nothing to look at.
  arrow->m_transHeader->GetGameObject()->SetActive(false);
  world.StepSeconds(0.2);  // the start delay
  EXPECT_EQ(finished, 0);
  // Two steps leave room for the frame in which the delay ends and the one that notices the
  // inactive head.
  world.Step(2);
  EXPECT_EQ(finished, 1);
  // Long enough for a normal arrival to end, which shows that the early finish is not followed by
  // a second one.
  world.StepSeconds(2.0);
  EXPECT_EQ(finished, 1);
}

}  // namespace
