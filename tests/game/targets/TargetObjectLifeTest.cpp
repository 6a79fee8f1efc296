// A target's life in a battle: activation by Attrib and DieRule, the control animation's start
// delay, hits and deaths, timed hit sounds, the oil-drum chain and the DieRule-4 replacement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

namespace {

// Hit and death clips on "Model", the control clip on "Motion".
constexpr const char* kPlain = R"({"name": "Plain",
 "components": [{"type": "TargetData", "fields": {"shape": {"HitDeathNode": {"ref": "Model"},
                                                            "EventNodeName": {"ref": "Motion"}}}}],
 "children": [{"name": "Model"}, {"name": "Motion"}, {"name": "1", "components": [{"type": "BoxCollider"}]},
              {"name": "score"}, {"name": "modelCenter"}, {"name": "root"}]})";

// The single entry scores 0, which is enough to make a drum a real target; OilDrumChain asserts
// that before it relies on the chain. Unlike kPlain, this template names no hit or event node in
// its TargetData, so a test that reads clip states has to allow for a drum that has none.
constexpr const char* kDrum = R"({"name": "Drum",
 "components": [{"type": "TargetData"},
                {"type": "kelvo::TargetController", "fields": {"TcType": 3, "colliders": [{"collider": {"ref": "1"}, "score": 0}]}}],
 "children": [{"name": "1", "components": [{"type": "BoxCollider"}]}, {"name": "modelCenter"}]})";

// The lengths matter to the tests. The 1.5 s of Die is what the carrier test steps around to see
// the target shown and then hidden, so a new length there means new step times too.
testsupport::TestWorld::Config Content() {
  testsupport::TestWorld::Config config;
  config.files = {{"resources/Prefabs/Targets/Plain.json", kPlain},
                  {"resources/Prefabs/Targets/Drum.json", kDrum},
                  {"resources/Prefabs/AnimationClips/Move.clip.json", R"({"length": 2.0, "wrapMode": "Loop"})"},
                  {"resources/Prefabs/AnimationClips/Hit.clip.json", R"({"length": 0.5})"},
                  {"resources/Prefabs/AnimationClips/Die.clip.json", R"({"length": 1.5})"}};
  // Each clip has its own name so that a test can ask the mixer which hit is sounding. At 0.05 s a
  // clip is over before the next one, due 0.12 s after it, begins.
  for (const char* clip : {"s0", "s1", "s2"}) {
    std::string path = "resources/Sound/";
    path += clip;
    path += ".audio.json";
    config.files.emplace_back(path, R"({"length": 0.05})");
  }
  return config;
}

// A row whose values can be told apart from defaults: the control clip runs at speed 2, so a test
// can tell a started clip (2) from one held back (0) and from a clip left at an ordinary speed of
// 1.
kelvo::TargetDataDefine Row(std::int32_t id, std::int32_t attrib, std::int32_t life, std::string resource = "Plain") {
  kelvo::TargetDataDefine r;
  r.ID = id;
  r.ResourceName = std::move(resource);
  r.Life = life;
  r.Attrib = attrib;
  r.Scale = 1.0f;
  r.Hit = "Hit";
  r.Death = "Die";
  r.CtrlAniFileName = "Move";
  r.CtrlAniSpeed = 2.0f;
  r.TargetPos = {0, 0, 10};
  r.TargetRot = {0, 0, 0};
  return r;
}

// Members are destroyed in reverse order, so the fixture lets go of its manager and then the
// mediator while the tables and the world they were built on still exist. Keep the world first
// when adding members.
struct TargetLife : ::testing::Test {
  testsupport::TestWorld world{Content()};
  // Row 60 is the one that a ReID of 60 finds in the replacement test; its position and life play
  // no part in the other tests, which build their rows in code.
  testsupport::TableFixture tables{
      {"Level", R"([{"ID": 1, "fov": 50}])"},
      {"TargetData", R"([{"ID": 60, "ResourceName": "Plain", "Life": 1, "Attrib": 2, "Scale": 1,
                          "TargetPos": [1, 0, 3], "TargetRot": [0, 0, 0]}])"}};
  std::unique_ptr<ShootMediator> mediator;
  std::shared_ptr<TargetManager> manager;
  engine::Transform* group = nullptr;

  // The order is fixed by what each step needs: the view sits on the root before the mediator is
  // built on that root, the manager takes the mediator's pointer, and only then can the view be
  // given the manager and the player record be reached through the mediator.
  void SetUp() override {
    ASSERT_TRUE(tables.Ok()) << tables.Error();
    engine::GameObject* root = world.Create("ShootRootPanelCompared");
    ShootView* view = root->AddComponent<ShootView>();
    mediator = std::make_unique<ShootMediator>("ShootMediator", root);
    manager = std::make_shared<TargetManager>(mediator.get());
    view->targetMgr = manager;
    // Selects the Level row with fov 50, for which the depth factor is 1. A TargetPos of {4, 1,
    // 20} therefore lands at z = 20 unscaled, and the tests can compare positions with the row
    // directly.
    mediator->CurPlayer()->choosenFieldID = 1;
    group = world.Create("TargetGroup")->GetTransform();
    view->transTarget = group;
  }
  // Builds a target and files it under `round`, handing the built node over to the manager and
  // returning a plain pointer to it. Callers often pass a temporary row whose address is good only
  // during this call, so later checks read the target's own m_targetData.
  TargetObject* Add(const kelvo::TargetDataDefine& row, engine::Transform* parent = nullptr, std::int32_t round = 0) {
    return manager->AddTarget(
        round, TargetObject::GetTarget(nullptr, round, mediator.get(), &row, parent ? parent : group, "", manager.get()));
  }
  // Reads the shape's own active flag, so a hidden parent would not change the answer.
  static bool Shown(const TargetObject* t) { return t->m_objShape->GetActiveSelf(); }
  // Works only for rows that keep "Move" as control clip: the state is used without a null check,
  // which is why ActivationByAttrib, with its other clip name, never calls it.
  static float MoveSpeed(const TargetObject* t) { return t->m_aniEventCtrl->GetState("Move")->speed; }
};

// A shot of one hit on `target`.
struct FakeShot {
  // Both are kept because MultiOnCollider takes the shot and the single result separately, while
  // the result must also be in the shot's list.
  std::shared_ptr<ShootData> shot;
  std::shared_ptr<ShootResult> result;
  // `round` becomes the round of the shot, and a target killed by it reports that number in
  // mShootRound: HitTable passes 3 and expects 3. The result is tied to the target by its ID, so
  // the target has to be built first.
  FakeShot(const TargetObject& target, std::int32_t score, std::int32_t round = 0) {
    shot = ShootData::GetData({}, {}, round, {}, {}, {}, {}, 0.0f);
    result = ShootResult::GetData(target.ID(), {0, 0, 1}, target.getWorldPos(), 0.0f, 0, score, nullptr);
    shot->listResults.push_back(result);
  }
};

}  // namespace

TEST_F(TargetLife, ActivationByAttrib) {
  // The first three flags are the state forced on the target before Activate, the want fields the
  // state after it. Rows have a Life of 3 while the target is set to 0 or 1, so a refill (3)
  // cannot be mistaken for life left alone (0 or 1).
  struct Case {
    std::int32_t attrib;
    bool dead, firstPlayDone, delayedHide;
    bool wantDead, wantShown;
    std::int32_t wantLife;
  } cases[] = {
      {1, false, false, false, true, false, 1},   // ExistByRound: dead and hidden even when alive
      {0, true, false, false, false, true, 0},    // ExistAlways: revived and shown, life untouched
      {8, true, false, false, false, true, 3},    // RebornNextRound, dead: full life
      {8, false, false, false, false, true, 3},   // alive before its first play: full life
      {8, false, true, false, false, false, 1},   // alive later: unchanged (still hidden)
      {2, false, false, false, false, true, 1},   // plain: shown while alive
      {2, true, false, false, true, false, 0},    // plain: hidden when dead
      {4, true, false, true, true, true, 0},      // a delayed hide under way keeps it as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Attrib " << c.attrib << " dead " << c.dead);
    kelvo::TargetDataDefine row = Row(7, c.attrib, 3);
    // Content() has no clip of this name, which keeps the control motion out of a test that is
    // only about flags, life and visibility.
    row.CtrlAniFileName = "none";
    TargetObject* t = Add(row);
    t->Life(c.dead ? 0 : 1);
    t->s_isDead = c.dead;
    t->animFirstPlay = !c.firstPlayDone;
    t->isDelayInactiving = c.delayedHide;
    // A built target starts hidden, so the shape is shown by hand to stand for one whose hide is
    // still pending; the case then expects it to be shown after Activate as well.
    if (c.delayedHide) t->m_objShape->SetActive(true);
    // Read after the state has been forced and just before Activate, so the difference measured
    // below comes from the activation alone. For Attrib 1 the target goes from alive to dead and
    // the count drops by 1; for the cases that start dead it must not move.
    const std::int32_t remaining = BattleDataSource::Instance().residueTargetCount;
    t->Activate();
    EXPECT_EQ(t->IsDead(), c.wantDead);
    EXPECT_EQ(Shown(t), c.wantShown);
    EXPECT_EQ(t->Life(), c.wantLife);
    // Only a flag turning on is told to the battle.
    EXPECT_EQ(BattleDataSource::Instance().residueTargetCount, remaining - (c.wantDead && !c.dead ? 1 : 0));
  }
}

TEST_F(TargetLife, ControlAnimationStartDelay) {
  // The two values lie on either side of the limit: 0.005 starts the motion during Activate, 0.01
  // is already a delay. In both cases the clip counts as playing straight away, but a waiting one
  // is held at speed 0, so IsPlaying alone does not tell whether the motion runs.
  for (float delay : {0.005f, 0.01f}) {
    SCOPED_TRACE(delay);
    kelvo::TargetDataDefine row = Row(7, 2, 1);
    row.CtrlAniStartDelay = delay;
    TargetObject* t = Add(row);
    t->Activate();
    ASSERT_TRUE(t->m_aniEventCtrl->IsPlaying("Move"));
    const bool atOnce = delay < 0.01f;
    EXPECT_EQ(t->animPlayed, atOnce);
    EXPECT_FLOAT_EQ(MoveSpeed(t), atOnce ? 2.0f : 0.0f);
    t->Activate();  // a second activation does not start it early
    EXPECT_FLOAT_EQ(MoveSpeed(t), atOnce ? 2.0f : 0.0f);
    // Two frames of 1/60 s are about 0.033 s, comfortably past the 0.01 s delay, so by now both
    // variants must run at the row's speed.
    world.Step(2);
    EXPECT_TRUE(t->animPlayed);
    EXPECT_FLOAT_EQ(MoveSpeed(t), 2.0f);
  }
}

// Two linked targets change places: the first is killed, and its next activation moves the parked
// second one to the position in its own row, shows it, starts its motion and cuts the link on both
// sides.
TEST_F(TargetLife, NextRoundRebornBringsInTheParkedSuccessor) {
  kelvo::TargetDataDefine first = Row(7, 2, 1);
  first.DieRule = 2;
  first.ReID = 8;
  TargetObject* a = Add(first);
  kelvo::TargetDataDefine second = Row(8, 2, 1);
  second.TargetPos = {4, 1, 20};
  TargetObject* b = Add(second);
  // The link is kept in both directions and both ends are checked for null afterwards; setting
  // only one would leave half of the handover untested.
  a->nextTarObj = b;
  b->prevTarObj = a;
  // A parking place far from the row's {4, 1, 20}, so that the position check further down can
  // pass only if the handover really moved the target.
  b->m_trans->SetPosition({0, -50, -50});
  a->Activate();
  b->Activate();  // the round start reaches the successor too: still parked, its motion waits
  EXPECT_FALSE(b->animPlayed);

  FakeShot hit(*a, 5);
  a->MultiOnCollider(*hit.shot, *hit.result, 0);
  ASSERT_TRUE(a->IsDead());
  a->Activate();
  EXPECT_EQ(a->nextTarObj, nullptr);
  EXPECT_EQ(b->prevTarObj, nullptr);
  const glm::vec3 placed = b->m_trans->GetLocalPosition();  // fov 50: depth factor 1
  EXPECT_NEAR(placed.x, 4.0f, 1e-4f);
  EXPECT_NEAR(placed.y, 1.0f, 1e-4f);
  EXPECT_NEAR(placed.z, 20.0f, 1e-3f);
  EXPECT_TRUE(Shown(b));
  EXPECT_TRUE(b->animPlayed);
}

TEST_F(TargetLife, HitTable) {
  // `hits` is how many times the same hit is delivered to one target, and `score` goes into each
  // result. With a life of 1 and three hits, the expected life of 0 instead of -2 shows that hits
  // after death are ignored.
  struct Case {
    const char* what;
    std::int32_t attrib, life, score, hits;
    bool killed;  // a forced kill on a controller target instead of shots
    std::int32_t wantLife;
    bool wantDead;
    const char* wantPlaying;  // hit/death clip state, or "" for none
  } cases[] = {
      {"score -1 changes nothing", 2, 2, -1, 1, false, 2, false, ""},
      {"immortal keeps its life", 0, 2, 5, 100, false, 2, false, "hit"},
      {"reborn flag alone counts no life", 8, 2, 5, 1, false, 2, false, "hit"},
      {"first of two lives", 2, 2, 5, 1, false, 1, false, "hit"},
      {"second of two lives kills", 2, 2, 5, 2, false, 0, true, "death"},
      {"penetrable", 4, 1, 5, 1, false, 0, true, "death"},
      {"dead targets take no more hits", 2, 1, 5, 3, false, 0, true, "death"},
      {"Killed costs one life", 2, 2, 0, 1, true, 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Killed is tried on the drum because that template has a TargetController, while Plain has
    // none.
    TargetObject* t = Add(Row(7, c.attrib, c.life, c.killed ? "Drum" : "Plain"));
    t->Activate();
    // Zones are built disabled, and the check below wants them enabled on a surviving target, so
    // they are switched on before the first hit.
    t->ActivateCollider(true);  // as a drag does
    for (int i = 0; i < c.hits; ++i) {
      if (c.killed) {
        t->Killed(0, 3, 0);
      } else {
        FakeShot hit(*t, c.score, 3);
        t->MultiOnCollider(*hit.shot, *hit.result, 0);
      }
    }
    EXPECT_EQ(t->Life(), c.wantLife);
    EXPECT_EQ(t->IsDead(), c.wantDead);
    if (c.wantDead) {
      EXPECT_EQ(t->mShootRound, 3);
    }
    // A killed target's zones are off (a shot passes where a broken plate was); a live one's stay on.
    ASSERT_FALSE(t->HitColliders().empty());
    for (engine::Collider* zone : t->HitColliders()) EXPECT_EQ(zone->GetEnabled(), !c.wantDead);
    // The clip states are read only where the target has a hit and death animation. For a row with
    // an empty expectation, both comparisons come out as "not playing".
    if (engine::Animation* clips = t->m_aniHitDeath.Get()) {
      const std::string want = c.wantPlaying;
      EXPECT_EQ(clips->IsPlaying("hit"), want == "hit");
      EXPECT_EQ(clips->IsPlaying("death"), want == "death");
    }
  }
}

TEST_F(TargetLife, ScoreSoundsOfOneShotRing012SecondsApart) {
  const char* clips[] = {"s0", "s1", "s2"};
  std::vector<TargetObject*> struck;
  auto shot = ShootData::GetData({}, {}, 0, {}, {}, {}, {}, 0.0f);
  for (const char* clip : clips) {
    TargetObject* t = Add(Row(7, 4, 1));
    // Loading a different clip per target under the same HitBase status makes the clip name
    // identify the target that sounds.
    t->audioPool.load(manager.get(), TargetEffStatus::HitBase, clip);
    t->Activate();
    shot->listResults.push_back(ShootResult::GetData(t->ID(), {0, 0, 1}, t->getWorldPos(), 0.0f, 0, 5, nullptr));
    struck.push_back(t);
  }
  world.Step();
  // Score sounds take the first free of all eight channels.
  auto& mixer = *KT::Sound::SoundManager::Instance().GetEngine();
  const float start = engine::Time::GetTime();
  // The third argument is the hit's place in the shot's result list, and it sets the delay: 0,
  // 0.12 and 0.24 s for the three. All three calls are made in the same frame, so the spacing
  // cannot come from the loop.
  for (std::int32_t q = 0; q < 3; ++q) struck[q]->MultiOnCollider(*shot, *shot->listResults[q], q);
  // -1 marks a clip not heard yet. If one never sounds, the value stays below even the first lower
  // bound of -0.001, and the test fails instead of passing by accident.
  float firstHeard[3] = {-1, -1, -1};
  // Thirty frames are 0.5 s, twice the last due time of 0.24 s. The check runs before the step so
  // that the first sound can be noted at time 0.
  for (int frame = 0; frame < 30; ++frame) {
    // A 0.05 s clip lasts about three frames, so looking once per frame cannot miss it.
    for (int q = 0; q < 3; ++q)
      if (firstHeard[q] < 0 && mixer.IsPlaying(clips[q], 0xFF))
        firstHeard[q] = engine::Time::GetTime() - start;
    world.Step();
  }
  const float frameTime = 1.0f / 60.0f;
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    EXPECT_GE(firstHeard[q], 0.12f * static_cast<float>(q) - 0.001f);
    // A sound is noticed at the first frame after it falls due. The second, due at 0.12 s, lies
    // between frame 7 (0.117) and frame 8 (0.133), so up to one frame of lateness is allowed.
    EXPECT_LE(firstHeard[q], 0.12f * static_cast<float>(q) + frameTime + 0.001f);
  }
}

TEST_F(TargetLife, OilDrumChain) {
  // Two walls: z = 0 around x = 0, and x = -20 around z = 20. The first drum's ray for the
  // second runs to -z and strikes the first wall; the only ray that strikes for the target
  // at (10, 0, 20) is the second drum's, to -x.
  engine::GameObject* wallA = world.Create("WallA");
  // Centred on the origin, this wall covers x from -5 to 5 and z from -0.5 to 0.5. WallB covers z
  // from 15 to 25 at x = -20.
  wallA->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
  engine::GameObject* wallB = world.Create("WallB");
  wallB->GetTransform()->SetPosition({-20, 0, 20});
  wallB->AddComponent<engine::BoxCollider>()->SetSize({1, 10, 10});

  auto place = [this](kelvo::TargetDataDefine row, glm::vec3 at) {
    row.TargetPos = {at.x, at.y, at.z};
    TargetObject* t = Add(row);
    t->Activate();
    return t;
  };
  TargetObject* drum1 = place(Row(1, 2, 1, "Drum"), {0, 0, 10});
  TargetObject* drum2 = place(Row(2, 2, 1, "Drum"), {0, 0, 20});
  // The first drum's ray away from this target runs from (0, 0, 10) towards -x and -z alike and
  // reaches z = 0.5 at x = -9.5, past the wall's edge at -5. It would cross x = -20 at z = -10,
  // outside WallB, so a death here proves that the second drum went off.
  TargetObject* behind = place(Row(3, 2, 3, "Plain"), {10, 0, 20});   // struck by the second drum only
  TargetObject* spared = place(Row(4, 2, 1, "Plain"), {0, 0, -20});   // every ray away from it finds nothing
  ASSERT_TRUE(drum2->isRealTarget);

  FakeShot hit(*drum1, 0, 0);
  // No frame is stepped between this call and the checks, so the whole chain has to finish inside
  // this one hit.
  drum1->MultiOnCollider(*hit.shot, *hit.result, 0);
  EXPECT_TRUE(drum1->IsDead());
  EXPECT_TRUE(drum2->IsDead());
  EXPECT_TRUE(behind->IsDead()) << "a struck target's life is forced to 1";
  EXPECT_FALSE(spared->IsDead());
  EXPECT_EQ(spared->Life(), 1);
}

TEST_F(TargetLife, PenetrableDeathDetachesFromItsCarrierAndItsReplacementHangsThere) {
  engine::Transform* carrier = world.Create("Carrier")->GetTransform();
  carrier->SetParent(group, false);
  carrier->SetPosition({5, 0, 30});
  kelvo::TargetDataDefine row = Row(7, 4, 1);
  // DieRule 4 with a ReID asks for a replacement built from that row, here row 60 of the fixture's
  // table.
  row.DieRule = 4;
  row.ReID = 60;
  TargetObject* t = Add(row, carrier);
  t->Activate();
  ASSERT_EQ(t->m_trans->GetParent(), carrier);
  const glm::vec3 at = t->getWorldPos();

  FakeShot hit(*t, 5, 2);
  t->MultiOnCollider(*hit.shot, *hit.result, 0);
  ASSERT_TRUE(t->IsDead());
  world.Step(2);
  EXPECT_NE(t->m_trans->GetParent(), carrier) << "detached at death";
  // The target remembers its carrier after leaving it; that is where the replacement is hung
  // further down, although the dead node no longer has it as parent.
  EXPECT_EQ(t->m_objShapeParent.Get(), carrier);
  carrier->SetPosition({-5, 0, 40});  // the carrier moves on; the dead target stays
  EXPECT_EQ(t->getWorldPos(), at);
  // Two frames and 1.3 s make about 1.33 s, short of the 1.5 s Die clip, so the target is still
  // shown. The further 0.3 s brings it to about 1.63 s, past the end.
  world.StepSeconds(1.3);
  EXPECT_TRUE(Shown(t)) << "shown until its death animation ends";
  world.StepSeconds(0.3);
  EXPECT_FALSE(Shown(t));

  // Counted in round 2, the round of the shot, although the target itself was added to round 0.
  // The count is taken before Activate because that call is what builds the replacement.
  const std::size_t before = manager->GetRoundTargets(2).size();
  t->Activate();
  const auto round = manager->GetRoundTargets(2);
  ASSERT_EQ(round.size(), before + 1) << "the replacement joins the round of death";
  // The new target is appended to the round's list, so it is the last one.
  TargetObject* replacement = round.back();
  EXPECT_EQ(replacement->m_targetData.ID, 60);
  EXPECT_EQ(replacement->m_trans->GetParent(), carrier);
  EXPECT_TRUE(Shown(replacement));
  EXPECT_TRUE(replacement->IsWait) << "built, not activated";
  EXPECT_FALSE(Shown(t));
}
