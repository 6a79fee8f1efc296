// Each special-target level of the shipped content entered as a run enters a level ("ENTER_LEVEL"
// with its id, the menu over its loaded battlefield, the start through the roller's Sure), then
// played with hits applied to its targets at their hit times: the reactions show in the held
// state (clips and animators, bodies released, scores, rounds). The same level played twice
// from one seed holds the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Random.h"
#include "engine/Physics/Rigidbody.h"
#include "game/data/GlobalDataSource.h"
#include "game/targets/DropDownController.h"
#include "game/targets/DropDownTarget.h"
#include "game/targets/ExplodSpreadEffect.h"
#include "game/targets/ExplodingFruit.h"
#include "game/targets/TambroDropArmController.h"
#include "game/targets/TimeBombTarget.h"
#include "game/targets/destruction.h"
#include "tests/game/targets/DirectHit.h"

using levelflowtest::LevelFlowWorld;
using targettests::ApplyHit;
using targettests::FindTarget;

namespace {

bool Released(const engine::GameObject* go) {
  const engine::Rigidbody* b = go ? go->GetComponent<engine::Rigidbody>() : nullptr;
  return b && !b->GetIsKinematic();
}

template <class T>
T* As(TargetObject* t) {
  return t ? dynamic_cast<T*>(t->aniPlayer.Get()) : nullptr;
}

// A level entered and started; `play` applies its hits and reads back what the state shows.
struct Played {
  std::vector<std::string> shown;  // one line per reaction seen
  int score = 0;
  int round = 0;
};

Played Play(int level, const std::function<void(LevelFlowWorld&, TargetManager&, Played&)>& play) {
  engine::Random::InitState(11);
  LevelFlowWorld w;
  w.WithoutAttributeBonus();  // each shot scores alone
  Played out;
  Messenger::Broadcast("ENTER_LEVEL", level);
  EXPECT_TRUE(w.StepUntilMenu());
  EXPECT_EQ(Global::currLevel(), level);
  GlobalDataSource::Instance().EnterGame();  // "START", then "PLAY_TARGET_AWAKE_SOUND"
  w.world.StepSeconds(1.1);                  // the mask fades and the HUD opens
  std::shared_ptr<TargetManager> mgr = TargetManager::Instance(nullptr);
  EXPECT_TRUE(mgr);
  if (!mgr) return out;
  // Round 0 comes in at once, or after the timer's count-down on a timed level.
  auto shown = [&mgr] {
    const std::vector<TargetObject*> round = mgr->GetRoundTargets(0);
    return !round.empty() && std::all_of(round.begin(), round.end(), [](TargetObject* t) {
      return t->m_objShape->GetActiveInHierarchy();
    });
  };
  EXPECT_TRUE(w.StepUntil(shown, 600));
  play(w, *mgr, out);
  out.score = BattleDataSource::Instance().currentScore();
  out.round = BattleDataSource::Instance().curPlayer().curRound;
  return out;
}

int Round() { return BattleDataSource::Instance().curPlayer().curRound; }
void Hit(TargetObject* t, engine::Collider* c = nullptr) {
  if (!c) {
    const std::vector<engine::Collider*> zones = t->HitColliders();
    c = zones.empty() ? nullptr : zones.front();
  }
  ApplyHit(t, c, Round());
}
void See(Played& p, bool seen, const std::string& what) { p.shown.push_back(what + (seen ? ": yes" : ": NO")); }

struct LevelCase {
  int level;
  std::function<void(LevelFlowWorld&, TargetManager&, Played&)> play;
  std::vector<std::string> expected;
  int score, round;
};

const std::vector<LevelCase>& Cases() {
  static const std::vector<LevelCase> cases = {
      {44,
       [](LevelFlowWorld& w, TargetManager& m, Played& p) {
         auto* fruit = As<ExplodingFruit>(FindTarget(m, 4401));
         See(p, fruit && fruit->AwakeSound->isPlaying(), "awake sound at start");
         Hit(FindTarget(m, 4401));
         Hit(FindTarget(m, 4402));
         w.world.StepSeconds(0.5);
         See(p, fruit && fruit->hasExploded && fruit->partsInnerRoot->GetActiveSelf(), "fruit burst");
         auto* stack = As<ExplodSpreadEffect>(FindTarget(m, 4402));
         See(p, stack && !stack->Anims.front()->IsPlaying() && Released(stack->ExtraBody.front()->GetGameObject()),
             "stack falls");
       },
       {"awake sound at start: yes", "fruit burst: yes", "stack falls: yes"}, 0, 0},
      {45,
       [](LevelFlowWorld& w, TargetManager& m, Played& p) {
         w.world.StepSeconds(2.2);
         auto* self = As<destruction>(FindTarget(m, 4502));
         See(p, self && Released(self->Chunks.front().Get()) && !self->HidingObjs.front()->GetActiveSelf(),
             "scenery crate crushed itself");
         Hit(FindTarget(m, 4501));
         auto* crate = As<destruction>(FindTarget(m, 4501));
         See(p, crate && Released(crate->Chunks.back().Get()), "shot crate crushed");
       },
       {"scenery crate crushed itself: yes", "shot crate crushed: yes"}, 0, 0},
      {46,
       [](LevelFlowWorld& w, TargetManager& m, Played& p) {
         Hit(FindTarget(m, 4601));
         w.world.StepSeconds(2.5);
         auto* a = As<DropDownTarget>(FindTarget(m, 4602));
         auto* b = As<DropDownTarget>(FindTarget(m, 4603));
         See(p, a && b && a->mIsOnGround && b->mIsOnGround && a->GetTargetObj()->IsDead(), "landing kills");
         auto* crate = As<DropDownController>(FindTarget(m, 4604));
         See(p, crate && crate->mIsOnGround && crate->partsInnerRoot->GetActiveSelf(), "crate crushed on landing");
       },
       {"landing kills: yes", "crate crushed on landing: yes"}, 20, 0},
      {47,
       [](LevelFlowWorld& w, TargetManager& m, Played& p) {
         Hit(FindTarget(m, 4702));
         w.world.StepSeconds(2.5);
         auto* a = As<DropDownTarget>(FindTarget(m, 4701));
         See(p, a && a->mIsOnGround && a->GetTargetObj()->IsDead(), "timed landing kill");
       },
       {"timed landing kill: yes"}, 0, 0},
      {48,
       [](LevelFlowWorld& w, TargetManager& m, Played& p) {
         TargetObject* bomb = FindTarget(m, 4801);
         // The ring stands with the bomb: a rifle never starts a second wave.
         TargetObject* ring = FindTarget(m, 4802);
         See(p, ring && ring->m_objShape->GetActiveInHierarchy(), "ring up");
         Hit(bomb);
         See(p, bomb->m_objShape->GetComponent<engine::Animation>()->IsPlaying(), "hit clip");
         Hit(bomb);
         See(p, Released(As<TimeBombTarget>(bomb)->Chunks.front().Get()), "blast");
         w.world.StepSeconds(3.2);
       },
       {"ring up: yes", "hit clip: yes", "blast: yes"}, 0, 0},
      {49,
       [](LevelFlowWorld&, TargetManager& m, Played& p) {
         TargetObject* man = FindTarget(m, 4901);
         auto* limbs = As<TambroDropArmController>(man);
         Hit(man, limbs->gunHitCol.Get());
         See(p, !limbs->mRightArmAnim->GetEnabled() && limbs->mLeftArmAnim->GetEnabled(), "right arm stopped");
         See(p, Released(engine::GameObject::Find("Gunman_RightHand(Clone)")), "right hand copy falls");
       },
       {"right arm stopped: yes", "right hand copy falls: yes"}, 0, 0},
  };
  return cases;
}

}  // namespace

TEST(SpecialLevels, EnteredByIdPlayWithTheirReactions) {
  for (const LevelCase& c : Cases()) {
    SCOPED_TRACE(c.level);
    const Played first = Play(c.level, c.play);
    EXPECT_EQ(first.shown, c.expected);
    EXPECT_EQ(first.score, c.score);
    EXPECT_EQ(first.round, c.round);
  }
}

// The drop level twice from one seed: the same chunks in the same places.
TEST(SpecialLevels, DropLevelRepeatsWithOneSeed) {
  auto chunks = [] {
    std::vector<float> out;
    Play(46, [&out](LevelFlowWorld& w, TargetManager& m, Played&) {
      Hit(FindTarget(m, 4602));
      w.world.StepSeconds(2.0);
      for (int id : {4601, 4602, 4603})
        for (auto& c : As<DropDownTarget>(FindTarget(m, id))->Chunks) {
          const glm::vec3 p = c->GetTransform()->GetPosition();
          out.insert(out.end(), {p.x, p.y, p.z});
        }
    });
    return out;
  };
  const std::vector<float> a = chunks();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, chunks());
}
