// The human target on the shipped level 40 (the protected woman 4002): cheer ranks against the
// animator's current reaction, a path animation with a moving clip that switches reactions
// off, the shield's fade-in/hold/fade-out cycle on a hit that leaves life, the ragdoll death
// and the getting up, and the fireworks of the highest cheer's animation event.
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Physics/RagdollBodyPart.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "game/data/DataManager.h"
#include "game/targets/ExplodingFruit.h"
#include "ReactiveTargetWorld.h"

using specialtargets::SpecialWorld;
using State = TargetExplodEffect::ObstacleAnimState;

namespace {

bool Idle(SpecialWorld& s, TargetExplodEffect* h) {
  return h->state == State::idle && !h->IsAnimMerge && s.State(h) == "baseAction";
}

}  // namespace

TEST(TargetExplodEffect, CheerRanks) {
  SpecialWorld s(40);
  TargetExplodEffect* woman = SpecialWorld::Human(s.Row(4002));
  ASSERT_NE(woman, nullptr);
  ASSERT_TRUE(woman->canMergeAnim);
  EXPECT_EQ(woman->animType, TargetExplodEffect::ObstacleAnimType::Loop);  // from "#Human/WomanStand#1"
  using Cheer = float (TargetExplodEffect::*)();
  struct Case {
    const char* what;
    Cheer second;
    const char* firstState;
    bool secondAllowed;
  };
  const Case cases[] = {
      {"clap after high", &TargetExplodEffect::CongratulateClapAction, "highAction", false},
      {"congratulate after high", &TargetExplodEffect::CongratulateAction, "highAction", false},
      {"high after high", &TargetExplodEffect::CongratulateHighAction, "highAction", false},
      {"clap after congratulate", &TargetExplodEffect::CongratulateClapAction, "congratulateAction", false},
      {"high after congratulate", &TargetExplodEffect::CongratulateHighAction, "congratulateAction", true},
      {"clap after clap", &TargetExplodEffect::CongratulateClapAction, "lowAction", false},
      {"congratulate after clap", &TargetExplodEffect::CongratulateAction, "lowAction", true},
      {"high after clap", &TargetExplodEffect::CongratulateHighAction, "lowAction", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(s.StepUntil([&] { return Idle(s, woman); }));
    const std::string first = c.firstState;
    Cheer opener = first == "highAction"           ? &TargetExplodEffect::CongratulateHighAction
                   : first == "congratulateAction" ? &TargetExplodEffect::CongratulateAction
                                                   : &TargetExplodEffect::CongratulateClapAction;
    (woman->*opener)();
    s.m.w.world.Step(2);
    ASSERT_EQ(s.State(woman), first);
    const std::string before = woman->preTriger;
    (woman->*c.second)();
    EXPECT_EQ(woman->preTriger != before, c.secondAllowed);
    s.m.w.world.Step(2);
    EXPECT_EQ(s.State(woman) != first, c.secondAllowed) << s.State(woman);
  }
  // Back to the base action through the merge, then a bee-struck woman refuses every cheer.
  ASSERT_TRUE(s.StepUntil([&] { return Idle(s, woman); }));
  woman->IsAttackedByBee = true;
  woman->CongratulateHighAction();
  EXPECT_EQ(woman->state, State::idle);
}

// The highest cheer shows the kaleidoscope and its clip's event starts the fireworks there.
TEST(TargetExplodEffect, HighCheerFireworksFromTheClipEvent) {
  SpecialWorld s(40);
  TargetExplodEffect* woman = SpecialWorld::Human(s.Row(4002));
  ASSERT_NE(woman, nullptr);
  woman->CongratulateHighAction();
  EXPECT_TRUE(woman->goKaleidoscope->GetActiveSelf());
  EXPECT_FALSE(woman->handheldObjPoint->GetActiveSelf());
  s.m.w.world.StepSeconds(0.7);  // past the event at 0.5 s
  engine::GameObject* fx = engine::GameObject::Find("Human_Fireworks(Clone)");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->GetTransform()->GetPosition(), woman->goKaleidoscope->GetTransform()->GetPosition());
  s.m.w.world.StepSeconds(4.0);
  EXPECT_EQ(engine::GameObject::Find("Human_Fireworks(Clone)"), nullptr);
  // Back in idle the kaleidoscope hides again.
  EXPECT_FALSE(woman->goKaleidoscope->GetActiveSelf());
  EXPECT_TRUE(woman->handheldObjPoint->GetActiveSelf());
}

// A woman built from a row whose override controller holds "Walk" never reacts.
TEST(TargetExplodEffect, MovingClipBlocksReactions) {
  SpecialWorld s(40);
  kelvo::TargetDataDefine row = *DataManager::Instance().csvData->GetTargetDataByID(4002);
  row.ResourceName = "Human_Woman#Human/WomanWalk#0";
  TargetObject* walker = s.Mgr().AddTarget(
      0, TargetObject::GetTarget(nullptr, 0, s.m.mediator, &row, s.m.view->transTarget.Get(), "", &s.Mgr()));
  ASSERT_NE(walker, nullptr);
  walker->Activate();
  TargetExplodEffect* h = SpecialWorld::Human(walker);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->canMergeAnim);
  EXPECT_EQ(h->animType, TargetExplodEffect::ObstacleAnimType::Once);
  EXPECT_EQ(h->GetAnimator()->GetRuntimeAnimatorController(), h->overrideControl.Get());
  s.HitNow(walker);  // life 2 -> 1: the shield flashes, but no reaction
  EXPECT_TRUE(h->hitHumanField);
  EXPECT_TRUE(h->preTriger.empty());
  EXPECT_EQ(h->CongratulateHighAction(), 0.0f);
  EXPECT_EQ(h->CongratulateAction(), 0.0f);
  EXPECT_EQ(h->CongratulateClapAction(), 0.0f);
  s.m.w.world.Step(3);
  EXPECT_EQ(h->state, State::idle);
  EXPECT_EQ(s.State(h), "baseAction");
}

// A hit that leaves life: the shield material is attached, fades in to its own alpha, holds
// for ShieldShowTime, fades out and is removed; a second hit during the cycle does not
// restart it. A hit that does not count life shows no shield but still reacts.
TEST(TargetExplodEffect, ShieldCycle) {
  SpecialWorld s(40);
  TargetObject* node = s.Row(4002);
  TargetExplodEffect* woman = SpecialWorld::Human(node);
  ASSERT_NE(woman, nullptr);
  auto* skin = woman->UnderShield.front()->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_EQ(skin->GetSharedMaterials().size(), 1u);

  node->m_targetData.Attrib = 0;  // immortal: the hit counts no life
  s.HitNow(node);
  EXPECT_FALSE(woman->hitHumanField);
  EXPECT_EQ(woman->state, State::miss);
  EXPECT_EQ(woman->preTriger, "missTarget");
  EXPECT_EQ(engine::GameObject::Find("Human_Break(Clone)"), nullptr);
  ASSERT_TRUE(s.StepUntil([&] { return Idle(s, woman); }));

  node->m_targetData.Attrib = 2;
  s.HitNow(node);  // life 2 -> 1: the break effect at the hit point, the shield
  EXPECT_EQ(node->Life(), 1);
  ASSERT_NE(engine::GameObject::Find("Human_Break(Clone)"), nullptr);
  s.m.w.world.Step();
  ASSERT_TRUE(woman->activ);
  ASSERT_EQ(skin->GetSharedMaterials().size(), 2u);
  const float full = woman->MaterialShield->GetColor("_Color").a;  // 0.6
  auto alpha = [&] { return skin->GetMaterials()[1]->GetColor("_Color").a; };
  EXPECT_LT(alpha(), 0.1f);
  ASSERT_TRUE(s.StepUntil([&] { return woman->shieldColor.a == full; }, 60));
  const int heldFrom = engine::Time::GetFrameCount();
  node->m_life = 2;
  s.HitNow(node);  // during the cycle: nothing restarts
  ASSERT_TRUE(s.StepUntil([&] { return !woman->shieldColorUp; }, 60));
  const float held = static_cast<float>(engine::Time::GetFrameCount() - heldFrom) / 60.0f;
  EXPECT_NEAR(held, woman->ShieldShowTime, 0.05f);
  EXPECT_NEAR(alpha(), full, 1e-4f);
  EXPECT_EQ(woman->MaterialShield->GetColor("_Color").a, full);  // the shared asset is never written
  ASSERT_TRUE(s.StepUntil([&] { return !woman->activ; }, 60));
  EXPECT_FALSE(woman->hitHumanField);
  EXPECT_EQ(skin->GetSharedMaterials().size(), 1u);
  EXPECT_TRUE(woman->mesh.empty());
}

// The death hit: the root's constraints go, the body turns ragdoll pushed at the hit part, the
// carried fruit falls, cheering stops.
TEST(TargetExplodEffect, RagdollDeathDropsFruit) {
  SpecialWorld s(40);
  TargetObject* node = s.Row(4002);
  TargetExplodEffect* woman = SpecialWorld::Human(node);
  ASSERT_NE(woman, nullptr);
  // A fruit on the mount point, then a plain prop behind it on a second mount point.
  engine::GameObject* fruitGo = s.m.w.world.Create("Apple");
  fruitGo->GetTransform()->SetParent(woman->TargetMountGroup.front().Get(), false);
  auto* fruit = fruitGo->AddComponent<ExplodingFruit>();
  fruit->ExtraBody = fruitGo->AddComponent<engine::Rigidbody>();
  fruit->ExtraBody->SetIsKinematic(true);
  fruit->ExtraCollider.emplace_back(fruitGo->AddComponent<engine::SphereCollider>());
  fruit->ExtraCollider.front()->SetEnabled(false);
  engine::GameObject* bag = s.m.w.world.Create("MountB");
  engine::GameObject* prop = s.m.w.world.Create("Prop");
  prop->GetTransform()->SetParent(bag->GetTransform(), false);
  woman->TargetMountGroup.emplace_back(bag->GetTransform());

  s.HitNow(node);
  s.m.w.world.Step();
  s.HitNow(node);  // the second hit kills
  ASSERT_TRUE(node->IsDead());
  EXPECT_TRUE(woman->IsDead);
  EXPECT_EQ(woman->RootRigibody->GetConstraints(), engine::RigidbodyConstraints::None);
  engine::RagdollManager* rag = woman->RagdollMgr.Get();
  EXPECT_TRUE(rag->IsFullRagdoll());
  for (engine::RagdollBodyPart* p : rag->GetBodyParts()) EXPECT_FALSE(p->GetBody()->GetIsKinematic());
  EXPECT_FALSE(woman->GetAnimator()->applyRootMotion);
  EXPECT_EQ(fruitGo->GetTransform()->GetParent(), nullptr);
  EXPECT_FALSE(fruit->ExtraBody->GetIsKinematic());
  EXPECT_TRUE(fruit->ExtraCollider.front()->GetEnabled());
  EXPECT_EQ(prop->GetTransform()->GetParent(), bag->GetTransform());
  EXPECT_EQ(woman->CongratulateHighAction(), 0.0f);

}
