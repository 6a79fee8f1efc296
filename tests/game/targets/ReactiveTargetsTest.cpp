// The special targets of the shipped levels 44-49 in a battle of their own level: bursting
// fruit and a falling stack, crushing crates, targets that drop and are killed by their
// landing, the time bomb and its round, the gunman whose limbs come off, and the fence. Hits
// are applied to the targets directly (as the shot's hit times would), so the tests do not
// depend on how shots score.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "game/core/Messenger.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/MuteType.h"
#include "game/targets/DropDownController.h"
#include "game/targets/DropDownTarget.h"
#include "game/targets/ExplodSpreadEffect.h"
#include "game/targets/ExplodingFruit.h"
#include "game/targets/FenceObstacleContrl.h"
#include "game/targets/TambroDropArmController.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TimeBombTarget.h"
#include "game/targets/destruction.h"
#include "support/LogCapture.h"
#include "tests/game/targets/DirectHit.h"
#include "tests/game/shooting/MatchWorld.h"

using matchtest::MatchWorld;

namespace {

// The shipped level `level` with its own targets on the range's ground (as its battlefield lays
// it), round 0 shown and its first frame run.
struct Level {
  explicit Level(int level, int bullets = 10) : m(level, bullets, targettests::ShippedSettings(), true) {
    engine::GameObject* ground = m.w.world.Create("Ground");
    ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->GetTransform()->SetPosition({0.0f, -0.5f, 40.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 120.0f});
    mgr = m.view->targetMgr.get();
    mgr->showRoundTarget(0);
    m.w.world.Step();
  }
  // The node of row `id` in `round`.
  TargetObject* Target(int id, int round = 0) const { return targettests::FindTarget(*mgr, id, round); }
  template <class T>
  T* Behaviour(int id, int round = 0) const {
    TargetObject* t = Target(id, round);
    return t ? dynamic_cast<T*>(t->aniPlayer.Get()) : nullptr;
  }
  engine::GameObject* Node(TargetObject* t, const char* path) const {
    engine::Transform* n = t->m_objShape->GetTransform()->Find(path);
    return n ? n->GetGameObject() : nullptr;
  }
  // One hit of a shot on `collider` of `t`, as its hit time applies it.
  void Hit(TargetObject* t, engine::Collider* collider) {
    targettests::ApplyHit(t, collider, MatchWorld::Player().curRound);
  }
  void Hit(TargetObject* t) { Hit(t, MatchWorld::Zone(t)); }
  void Seconds(double s) { m.w.world.StepSeconds(s); }

  MatchWorld m;
  TargetManager* mgr = nullptr;
};

engine::Rigidbody* Body(engine::GameObject* go) { return go ? go->GetComponent<engine::Rigidbody>() : nullptr; }
bool Released(engine::GameObject* go) {
  engine::Rigidbody* b = Body(go);
  return b && !b->GetIsKinematic();
}
void MuteEffects(bool mute) {
  MatchWorld::Proxy().SetMuteType(static_cast<std::int16_t>(mute ? KT::Sound::MuteType::SoundEff : KT::Sound::MuteType::None));
}

}  // namespace

// Level 44: the fruit's awake sound plays when play begins; its first hit bursts it (intact
// fruit hidden, pieces thrown, splash) and a second hit returns 10 without a second burst;
// a carrier letting it go makes its body fall. The stack's hit stops its sway and drops all
// three crates.
TEST(SpecialTargets, FruitBurstsOnceAndTheStackFalls) {
  Level l(44);
  TargetObject* fruitNode = l.Target(4401);
  auto* fruit = l.Behaviour<ExplodingFruit>(4401);
  ASSERT_TRUE(fruit);
  engine::AudioSource* awake = fruit->AwakeSound.Get();
  Messenger::Broadcast("PLAY_TARGET_AWAKE_SOUND");
  EXPECT_TRUE(awake->isPlaying());
  EXPECT_EQ(fruit->splashSounds.size(), 2u);

  l.Hit(fruitNode);
  EXPECT_TRUE(fruitNode->IsDead());
  EXPECT_TRUE(fruit->hasExploded);
  EXPECT_FALSE(fruit->partsOuterRoot->GetActiveSelf());
  EXPECT_TRUE(fruit->partsInnerRoot->GetActiveSelf());
  EXPECT_FALSE(fruit->extra_simple_c->GetEnabled());
  EXPECT_FALSE(awake->isPlaying());  // the splash took over
  EXPECT_TRUE(fruit->splashEffect->GetComponent<engine::ParticleSystem>()->isPlaying());
  for (const char* p : {"Parts inner/Piece1", "Parts inner/Piece2", "Parts inner/Piece3"})
    EXPECT_TRUE(Released(l.Node(fruitNode, p))) << p;
  const glm::vec3 before = l.Node(fruitNode, "Parts inner/Piece1")->GetTransform()->GetPosition();
  l.Seconds(0.5);
  EXPECT_GT(glm::length(l.Node(fruitNode, "Parts inner/Piece1")->GetTransform()->GetPosition() - before), 0.05f);
  // Bursts once; the second hit still reports 10.
  fruit->splashEffect->GetComponent<engine::ParticleSystem>()->Stop();
  EXPECT_FLOAT_EQ(fruit->PlayAnimation(TargetObjAniState::hit, nullptr, nullptr, 0), 10.0f);
  EXPECT_FALSE(fruit->splashEffect->GetComponent<engine::ParticleSystem>()->isPlaying());

  fruit->FallDown();
  EXPECT_FALSE(fruit->ExtraBody->GetIsKinematic());
  EXPECT_TRUE(fruit->ExtraBody->GetUseGravity());
  EXPECT_TRUE(fruit->ExtraCollider.front()->GetEnabled());

  TargetObject* stackNode = l.Target(4402);
  auto* stack = l.Behaviour<ExplodSpreadEffect>(4402);
  ASSERT_TRUE(stack);
  EXPECT_TRUE(stack->Anims.front()->IsPlaying());
  l.Hit(stackNode);
  EXPECT_FALSE(stack->Anims.front()->IsPlaying());
  for (auto& b : stack->ExtraBody) EXPECT_TRUE(!b->GetIsKinematic() && b->GetUseGravity());
  for (auto& c : stack->ExtraCollider) EXPECT_TRUE(c->GetEnabled());
  const float top = stack->ExtraBody.back()->GetTransform()->GetPosition().y;
  l.Seconds(1.0);
  EXPECT_LT(stack->ExtraBody.back()->GetTransform()->GetPosition().y, top - 0.3f);
  EXPECT_TRUE(l.mgr->checkRoundTarget(0));
}

// With sound effects muted an awake sound already playing is not stopped by the burst and no
// splash sound plays; the awake sound does not start either.
TEST(SpecialTargets, MutedFruitKeepsItsAwakeSoundAndDoesNotSplash) {
  Level l(44);
  auto* fruit = l.Behaviour<ExplodingFruit>(4401);
  ASSERT_TRUE(fruit);
  fruit->AwakeSound->Play();
  MuteEffects(true);
  fruit->AwakeSound->Stop();
  fruit->PlayAwakeSound();
  EXPECT_FALSE(fruit->AwakeSound->isPlaying());
  fruit->AwakeSound->Play();
  l.Hit(l.Target(4401));
  EXPECT_TRUE(fruit->hasExploded);
  EXPECT_TRUE(fruit->AwakeSound->isPlaying());
  for (auto& s : fruit->splashSounds) {
    if (s.Get() != fruit->AwakeSound.Get()) {
      EXPECT_FALSE(s->isPlaying());
    }
  }
  MuteEffects(false);
}

// Level 45: the scenery crate crushes by itself 2 s after it first shows (chunks shown and
// thrown, its model hidden, the crush sound) without being marked dead, and crushes again on a
// later hit; the shot crate crushes on its death, hides arrows instead of scars, and is
// destroyed 15 s after its crush.
TEST(SpecialTargets, CratesCrushByThemselvesAfterTwoSecondsAndWhenShot) {
  Level l(45);
  TargetObject* autoNode = l.Target(4502);
  auto* self = l.Behaviour<destruction>(4502);
  ASSERT_TRUE(self);
  EXPECT_TRUE(l.Node(autoNode, "Model")->GetActiveSelf());
  l.Seconds(1.8);
  EXPECT_FALSE(l.Node(autoNode, "Chunk1")->GetActiveSelf());
  l.Seconds(0.4);
  EXPECT_FALSE(l.Node(autoNode, "Model")->GetActiveSelf());
  EXPECT_TRUE(l.Node(autoNode, "FX")->GetActiveSelf());
  EXPECT_TRUE(self->mAudioSource->isPlaying());
  for (const char* c : {"Chunk1", "Chunk2", "Chunk3"}) {
    EXPECT_TRUE(l.Node(autoNode, c)->GetActiveSelf()) << c;
    EXPECT_TRUE(Released(l.Node(autoNode, c))) << c;
  }
  EXPECT_FALSE(autoNode->IsDead());
  EXPECT_GE(self->mAudioSource->pitch, 0.7f);
  EXPECT_LE(self->mAudioSource->pitch, 1.1f);
  self->mAudioSource->Stop();
  l.Hit(autoNode);
  EXPECT_TRUE(self->mAudioSource->isPlaying());  // the whole crush again

  TargetObject* crate = l.Target(4501);
  EXPECT_EQ(crate->GetHiddenDestruction(), l.Behaviour<destruction>(4501));
  EXPECT_TRUE(crate->GetHiddenDestruction()->HiddenScarInTheMomentOfHit);
  l.Hit(crate);  // level 45's crate takes two hits
  EXPECT_FALSE(crate->IsDead());
  l.Hit(crate);
  EXPECT_TRUE(crate->IsDead());
  EXPECT_TRUE(Released(l.Node(crate, "Chunk2")));
  engine::Ref<engine::GameObject> crateObj = crate->m_objShape;
  l.Seconds(14.5);
  EXPECT_TRUE(crateObj);
  l.Seconds(1.0);
  EXPECT_FALSE(crateObj);
}

// Level 46: shooting one plate down in the air drops the round's two other plates (it does not
// fall by that itself); each one that lands is killed by the landing, throws its chunks with
// force 500 and mass 1, scores its zone's 10 with a pop-up, and a second later the battle
// checks for its early end, which the cleared round gives. The falling crate crushes on landing.
TEST(SpecialTargets, DroppedTargetsAreKilledByTheirLandingAndScore) {
  Level l(46);
  auto* first = l.Behaviour<DropDownTarget>(4601);
  auto* second = l.Behaviour<DropDownTarget>(4602);
  auto* third = l.Behaviour<DropDownTarget>(4603);
  ASSERT_TRUE(first && second && third);
  EXPECT_FLOAT_EQ(second->ExplosionForce, 200.0f);
  const int score0 = MatchWorld::Battle().currentScore();
  l.Hit(l.Target(4601));
  EXPECT_TRUE(l.Target(4601)->IsDead());
  EXPECT_FALSE(Released(first->GetGameObject()));
  for (auto* d : {second, third}) {
    EXPECT_TRUE(Released(d->GetGameObject()));
    EXPECT_TRUE(Body(d->GetGameObject())->GetUseGravity());
  }
  l.Seconds(1.5);
  for (auto* d : {second, third}) {
    EXPECT_TRUE(d->mIsOnGround);
    EXPECT_TRUE(d->GetTargetObj()->IsDead());
    EXPECT_FLOAT_EQ(d->ExplosionForce, 500.0f);
    EXPECT_FLOAT_EQ(Body(d->Chunks.front().Get())->GetMass(), 1.0f);
    EXPECT_TRUE(Released(d->Chunks.front().Get()));
  }
  EXPECT_FALSE(first->mIsOnGround);
  EXPECT_EQ(MatchWorld::Battle().currentScore(), score0 + 20);
  EXPECT_TRUE(l.mgr->checkRoundTarget(0));
  l.Seconds(1.2);
  EXPECT_TRUE(l.m.mediator->isMatchEnd);

  auto* crate = l.Behaviour<DropDownController>(4604);
  ASSERT_TRUE(crate);
  EXPECT_TRUE(crate->mIsOnGround);
  EXPECT_FALSE(crate->partsOuterRoot->GetActiveSelf());
  EXPECT_TRUE(crate->partsInnerRoot->GetActiveSelf());
  EXPECT_EQ(crate->mOrigPositions.size(), 3u);
}

// A dead target that lands only notes its landing; a target without a body says so.
TEST(SpecialTargets, DeadLandingAndMissingBody) {
  Level l(46);
  auto* d = l.Behaviour<DropDownTarget>(4602);
  ASSERT_TRUE(d);
  l.Hit(d->GetTargetObj());  // dead in the air: the others drop, this one is crushed
  const int score = MatchWorld::Battle().currentScore();
  d->OpenRigiAndDropDown();
  l.Seconds(1.5);
  EXPECT_TRUE(d->mIsOnGround);
  EXPECT_FLOAT_EQ(d->ExplosionForce, 200.0f);
  EXPECT_EQ(MatchWorld::Battle().currentScore(), score + 20);  // only the two others' landings

  testsupport::LogCapture log;
  engine::Object::DestroyImmediate(Body(d->GetGameObject()));
  d->OpenRigiAndDropDown();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "OpenRigiAndDropDown target has no rigibody"));
}

// Level 47 is timed: the landing kill plays the landing sound and adds no score.
TEST(SpecialTargets, TimedLevelLandingsGiveNoScore) {
  Level l(47);
  auto* d = l.Behaviour<DropDownTarget>(4702);
  ASSERT_TRUE(d);
  const int score0 = MatchWorld::Battle().currentScore();
  l.Hit(l.Target(4701));
  bool heard = false;
  for (int i = 0; i < 120 && !d->GetTargetObj()->IsDead(); ++i) l.m.w.world.Step();
  heard = d->dropDownSound->isPlaying();
  EXPECT_TRUE(d->GetTargetObj()->IsDead());
  EXPECT_TRUE(heard);
  l.Seconds(1.5);
  EXPECT_EQ(MatchWorld::Battle().currentScore(), score0);
  EXPECT_FALSE(l.m.mediator->isMatchEnd);
}

// Level 48: a hit that does not kill plays the bomb's hit clip and leaves it armed; its death
// blows it up (chunks, blast particles, model hidden); 3 s later it is removed, which clears
// its round (the ring above it already down) and so ends the match without spending a bullet.
TEST(SpecialTargets, TimeBombBlastsAndItsRemovalEndsAClearedRound) {
  Level l(48);
  TargetObject* node = l.Target(4801);
  l.Hit(l.Target(4802));  // the ring, in the bomb's round
  ASSERT_TRUE(l.Target(4802)->IsDead());
  auto* bomb = l.Behaviour<TimeBombTarget>(4801);
  ASSERT_TRUE(bomb);
  auto* clip = bomb->GetGameObject()->GetComponent<engine::Animation>();
  l.Hit(node);
  EXPECT_FALSE(node->IsDead());
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_FLOAT_EQ(bomb->PlayAnimation(TargetObjAniState::hit, nullptr, nullptr, 1), 0.0f);
  EXPECT_FALSE(bomb->Chunks.front()->GetActiveSelf());

  const int bullets = MatchWorld::Player().curArrow();
  l.Hit(node);
  EXPECT_TRUE(node->IsDead());
  EXPECT_FALSE(l.Node(node, "Model")->GetActiveSelf());
  EXPECT_TRUE(bomb->bombPars.front()->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(bomb->bombPars.front()->isPlaying());
  for (auto& c : bomb->Chunks) EXPECT_TRUE(c->GetActiveSelf() && Released(c.Get()));
  EXPECT_EQ(MatchWorld::Player().curRound, 0);
  l.Seconds(2.8);
  EXPECT_EQ(MatchWorld::Player().curRound, 0);
  EXPECT_FALSE(l.m.mediator->isMatchEnd);
  l.Seconds(0.4);
  EXPECT_FALSE(bomb->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(l.mgr->GetRoundTargets(0).size(), 1u);  // the ring is left
  EXPECT_TRUE(l.mgr->checkRoundTarget(0));
  EXPECT_TRUE(l.m.mediator->isMatchEnd);
  EXPECT_EQ(MatchWorld::Player().curRound, 0);
  EXPECT_TRUE(l.m.view->changedRounds.empty());
  EXPECT_EQ(MatchWorld::Player().curArrow(), bullets);
}

// The bomb's pause: 0 pauses, any other factor runs, idle and reaction clear it; the node
// resumes it when it activates it and passes the battle's pause factor on. It never counts
// down by itself; its countdown step blasts it when run by hand.
TEST(SpecialTargets, TimeBombPauseAndTheCountdownNobodyRuns) {
  Level l(48);
  TargetObject* node = l.Target(4801);
  auto* bomb = l.Behaviour<TimeBombTarget>(4801);
  ASSERT_TRUE(bomb);
  struct Case {
    const char* what;
    void (*act)(TimeBombTarget&, TargetObject&);
    bool paused;
  };
  const Case cases[] = {
      {"PauseAnimation()", [](TimeBombTarget& b, TargetObject&) { b.PauseAnimation(); }, true},
      {"factor 0.5", [](TimeBombTarget& b, TargetObject&) { b.PauseAnimation(0.5f); }, false},
      {"factor 0", [](TimeBombTarget& b, TargetObject&) { b.PauseAnimation(0.0f); }, true},
      {"idle", [](TimeBombTarget& b, TargetObject&) { b.PlayAnimation(TargetObjAniState::idle, nullptr, nullptr, 0); }, false},
      {"node pause 0", [](TimeBombTarget&, TargetObject& n) { n.SetAniPauseOrStart(0.0f); }, true},
      {"reaction", [](TimeBombTarget& b, TargetObject&) { b.PlayAnimation(TargetObjAniState::reaction, nullptr, nullptr, 0); }, false},
      {"node pause 0 again", [](TimeBombTarget&, TargetObject& n) { n.SetAniPauseOrStart(0.0f); }, true},
      {"activation", [](TimeBombTarget&, TargetObject& n) { n.Activate(); }, false},
  };
  for (const Case& c : cases) {
    c.act(*bomb, *node);
    EXPECT_EQ(bomb->IsAnimPause(), c.paused) << c.what;
  }
  l.Seconds(5.0);
  EXPECT_TRUE(l.Node(node, "Model")->GetActiveSelf());  // never goes off by itself
  EXPECT_FLOAT_EQ(bomb->AutoDestTime, 2.0f);
  bomb->AutoDestTime = 0.01f;
  bomb->CheckDestroyTime();
  EXPECT_FALSE(bomb->AutoDestroy);
  EXPECT_FALSE(l.Node(node, "Model")->GetActiveSelf());
}

// Level 49: a hit on the gun drops a loose copy of the right hand (a falling body, gone 3 s
// later), hides the hand, stops the right arm's animator and plays the gunman's own hit clip;
// the left arm's hit drops its hand and itself. Drop parts are what the arrow hides on.
TEST(SpecialTargets, HitGunDropsTheRightHandCopy) {
  Level l(49);
  TargetObject* node = l.Target(4901);
  auto* man = l.Behaviour<TambroDropArmController>(4901);
  ASSERT_TRUE(man);
  EXPECT_EQ(node->GetTambroDrop(), man);
  engine::Collider* gun = man->gunHitCol.Get();
  EXPECT_TRUE(man->IsHitDropPart(gun));
  EXPECT_FALSE(man->IsHitDropPart(l.Node(node, "Model/Body")->GetComponent<engine::Collider>()));
  EXPECT_TRUE(man->mRightArmAnim->GetEnabled());

  l.Hit(node, gun);
  EXPECT_FALSE(man->mRightArmAnim->GetEnabled());
  EXPECT_TRUE(man->mLeftArmAnim->GetEnabled());
  EXPECT_FALSE(man->dropRightHandCol->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(man->dropRightArmCol->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(node->m_aniHitDeath->IsPlaying());
  engine::Ref<engine::GameObject> copy = engine::GameObject::Find("Gunman_RightHand(Clone)");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(Released(copy.Get()));
  EXPECT_TRUE(copy->GetComponent<engine::Collider>()->GetEnabled());
  const glm::vec3 at = copy->GetTransform()->GetPosition();
  l.Seconds(0.5);
  ASSERT_TRUE(copy);
  EXPECT_GT(glm::length(copy->GetTransform()->GetPosition() - at), 0.2f);  // thrown off
  l.Seconds(2.7);
  EXPECT_FALSE(copy);

  l.Hit(node, man->dropLeftArmCol.Get());
  EXPECT_FALSE(man->mLeftArmAnim->GetEnabled());
  EXPECT_FALSE(man->dropLeftArmCol->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(engine::GameObject::Find("Gunman_LeftArm(Clone)"));
  EXPECT_TRUE(engine::GameObject::Find("Gunman_LeftHand(Clone)"));
  EXPECT_FALSE(node->IsDead());
}

// A part whose template does not exist is hidden without a loose copy; a name that is a path
// is refused.
TEST(SpecialTargets, LimbWithoutTemplateOrWithAPathName) {
  Level l(49);
  auto* man = l.Behaviour<TambroDropArmController>(4901);
  ASSERT_TRUE(man);
  man->leftHandPrefab = "NoSuchPart";
  man->rightHandPrefab = "../Battle/ShootScene";
  testsupport::LogCapture log;
  l.Hit(l.Target(4901), man->dropLeftHandCol.Get());
  EXPECT_FALSE(man->dropLeftHandCol->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(engine::GameObject::Find("NoSuchPart(Clone)"));
  l.Hit(l.Target(4901), man->dropRightHandCol.Get());
  EXPECT_FALSE(man->dropRightHandCol->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "refused part template name"));
  EXPECT_FALSE(engine::GameObject::Find("ShootScene(Clone)"));
}

// The fence plays its hit clip unless a hit or the break is already playing; the break plays.
TEST(SpecialTargets, FenceHitAndBreak) {
  Level l(49);
  TargetObject* node = l.Target(4902);
  auto* fence = node->m_objShape->GetComponent<FenceObstacleContrl>();
  ASSERT_TRUE(fence);
  engine::Animation* anim = fence->mAnimation.Get();
  fence->OnAttacked();
  EXPECT_TRUE(anim->IsPlaying("Door_Hit"));
  l.Seconds(0.2);
  const float t = anim->GetState("Door_Hit")->GetTime();
  fence->OnAttacked();
  EXPECT_FLOAT_EQ(anim->GetState("Door_Hit")->GetTime(), t);
  fence->OnDie();
  EXPECT_TRUE(anim->IsPlaying("Door_Die"));
  fence->OnAttacked();
  EXPECT_FALSE(anim->IsPlaying("Door_Hit"));
}
