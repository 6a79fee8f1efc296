// The shipped ring and plate targets' hit pools: built from their rows, a hit rings the
// template's hit clip, shows its spark copy at the hit point and plays the face's hit clip;
// the ring counts hits on an animator over its centre and each zone holds a hidden "Spark".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "game/data/ShootData.h"
#include "game/data/ShootResult.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"
#include "tests/game/targets/ShippedSettings.h"

// Each target is built on its own with GetTarget, without loading a level, then hit through
// MultiOnCollider with a shot made by hand. The pools are read before the hit and the sound
// channels, the spark and the animator after it.
TEST(TargetHitPools, ShippedRingAndPlateRingShowAndAnimateTheirHit) {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  kelvo::TableData& t = tables.Tables();
  engine::GameObject* battleRoot = world.Create("ShootRootPanelCompared");
  battleRoot->AddComponent<ShootView>();
  ShootMediator mediator("ShootMediator", battleRoot);
  mediator.CurPlayer()->choosenFieldID = t.Level.begin()->ID;
  TargetManager manager{&mediator};
  engine::Transform* group = world.Create("TargetGroup")->GetTransform();

  struct Case {
    const char* resource;
    const char* clip;
    bool countsHits;
  } cases[] = {{"Target_Ring", "SE_HIT_1", true}, {"Target_Plate", "SE_HIT_PLATE", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    const kelvo::TargetDataDefine* row = nullptr;
    // The search takes the first row with the resource name and keeps a pointer into the table, so
    // the row is valid only as long as `tables` lives.
    for (const kelvo::TargetDataDefine& r : t.TargetData)
      if (r.ResourceName == c.resource) {
        row = &r;
        break;
      }
    ASSERT_TRUE(row);
    auto node = TargetObject::GetTarget(nullptr, 0, &mediator, row, group, "", &manager);
    ASSERT_TRUE(node);
    engine::GameObject* go = node->m_objShape.Get();
    go->SetActive(true);
    // The shot below takes its zone from `colliders.front()`, which needs a list that is not
    // empty.
    ASSERT_TRUE(node->targetCtrl && !node->targetCtrl->colliders.empty());

    // The pools hold the template's hit clip and one spark copy, hidden until a hit.
    const auto* clips = node->audioPool.getTargetEffect(TargetEffStatus::Hit);
    ASSERT_TRUE(clips && clips->size() == 1 && (*clips)[0]);
    EXPECT_EQ((*clips)[0]->GetName(), c.clip);
    engine::GameObject* spark = node->fxPool.getFxList(TargetEffStatus::Hit, 1);
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark, node->fxPool.getFxList(TargetEffStatus::Hit, 7)) << "every zone falls back to index 0";
    EXPECT_FALSE(spark->GetActiveSelf());

    // Silences the channels left from the build or the previous case, so the count below sees only
    // what this hit starts.
    KT::Sound::SoundManager::Instance().StopAll();
    // The hit point lies 0.1 off the shape's position in x and y. A spark left at the shape's own
    // position would be about 0.14 away and fail the 1e-4 check below.
    const glm::vec3 point = go->GetTransform()->GetPosition() + glm::vec3(0.1f, 0.1f, 0.0f);
    auto shot = ShootData::GetData(ShootData::EnvMaterials::None, ShootData::HitObjectType::Target, 0, {}, point,
                                   point, point, 0.5f);
    engine::Collider* zone = node->targetCtrl->colliders.front().collider.Get();
    // The result goes into the shot's list first, because MultiOnCollider is then given a
    // reference to that same list entry.
    shot->listResults.push_back(ShootResult::GetData(node->ID(), {0, 0, -1}, point, 0.5f, 0, 10, zone));
    node->MultiOnCollider(*shot, *shot->listResults.back(), 0);
    world.Step();
    int ringing = 0;
    // The hit may ring on whichever channel is free, so the loop goes through all of them. Exactly
    // one match also rules out the clip being started twice.
    for (int i = 0; i < KT::Sound::SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
      const auto ch = KT::Sound::SoundEngine::Instance()->GetChannelState(i);
      if (ch.playing && ch.clip == c.clip) ++ringing;
    }
    EXPECT_EQ(ringing, 1) << "the hit clip rings once on a free channel";
    EXPECT_TRUE(spark->GetActiveSelf());
    EXPECT_LT(glm::length(spark->GetTransform()->GetPosition() - point), 1e-4f);
    if (c.countsHits) {
      ASSERT_TRUE(node->m_aniHitDeath);
      EXPECT_TRUE(node->m_aniHitDeath->isPlaying()) << "the face plays its hit clip";
      // The shot camera raises "HitCount" on the animators above and below the centre.
      const auto counters = node->transCenter->GetGameObject()->GetComponentsInParent<engine::Animator>();
      // Stops the test on an empty list, as the next line reads element 0.
      ASSERT_EQ(counters.size(), 1u);
      EXPECT_TRUE(counters[0]->GetRuntimeAnimatorController() && counters[0]->HasParameter("HitCount"));
      for (const char* name : {"1", "2", "3", "root"}) {
        engine::Transform* holder = go->GetTransform()->Find(name);
        ASSERT_TRUE(holder) << name;
        engine::Transform* s = holder->Find("Spark");
        ASSERT_TRUE(s) << name;
        // These sparks stay hidden while the pool's spark is showing, so the object the hit shows
        // is a separate copy and not one of the zones' own.
        EXPECT_FALSE(s->GetGameObject()->GetActiveSelf()) << name;
      }
    }
    // Clears the node before the next case builds its target under the same group. A failed ASSERT
    // above leaves the test without reaching this line.
    node->ClearAll();
  }
}
