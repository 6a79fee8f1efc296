// The scene intro: the door group opens with its sound after the delay; the fly camera loops
// over the holder's waypoints.
#include <gtest/gtest.h>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Resources/Resources.h"
#include "game/battlefield/SceneIntro.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

namespace {

using KT::Sound::SoundEngine;

// Scans the sound channels for one that is playing the clip, looped or not, so a one-shot door
// sound counts too.
bool Playing(const std::string& clip) {
  for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
    const auto c = SoundEngine::Instance()->GetChannelState(i);
    if (c.playing && c.clip == clip) return true;
  }
  return false;
}

TEST(SceneLoadInitialize, DoorsOpenWithTheirSoundAfterTheDelay) {
  testsupport::TestWorld world;
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  engine::AnimationClip open;
  open.length = 0.5f;
  engine::GameObject* doors = world.Create("Doors");
  // Every door shares the one 0.5 s clip under the name "open". Automatic play is turned off, so a
  // door seen playing must have been started by the intro.
  auto addDoor = [&](const char* name) {
    engine::GameObject* door = world.Create(name);
    door->GetTransform()->SetParent(doors->GetTransform(), false);
    auto* anim = door->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(&open, "open");
    return anim;
  };
  engine::Animation* left = addDoor("Left");
  engine::Animation* right = addDoor("Right");
  right->GetGameObject()->SetActive(false);  // not part of the group at the call
  auto* intro = world.Create("Intro")->AddComponent<SceneLoadInitialize>();
  intro->mTrans = doors->GetTransform();
  world.Step();

  intro->PlayInitAni();
  // Both changes fall between the call and the end of the delay: a new door joins the group and
  // the inactive one wakes. Neither may open later, which shows that the group is fixed when
  // PlayInitAni is called.
  engine::Animation* late = addDoor("Late");
  right->GetGameObject()->SetActive(true);
  world.StepSeconds(0.9);
  EXPECT_FALSE(left->IsPlaying("open"));
  EXPECT_FALSE(Playing("SE_OPEN_DOOR_LAND"));
  // The two steps bracket the delay: nothing at 0.9 s, open by 1.1 s. The clip lasts 0.5 s, so it
  // is still running when checked.
  world.StepSeconds(0.2);
  EXPECT_TRUE(left->IsPlaying("open"));
  EXPECT_FALSE(right->IsPlaying("open"));
  EXPECT_FALSE(late->IsPlaying("open"));
  world.Step(3);  // the sound clip loads in a later frame
  EXPECT_TRUE(Playing("SE_OPEN_DOOR_LAND"));
  KT::Sound::SoundManager::Instance().StopAll();

  // The other form plays each component's default clip at once.
  engine::AnimationClip idle;
  idle.length = 1.0f;
  idle.SetName("Idle");
  // The default clip differs from "open", so the check below tells the two forms apart. No frame
  // is stepped in between, hence "at once".
  left->SetClip(&idle);
  intro->PlayInitAni(doors->GetTransform());
  EXPECT_TRUE(left->IsPlaying("Idle"));
}

struct FlyCamTest : ::testing::Test {
  testsupport::TestWorld world;
  // The first point becomes the holder and the rest its children, keeping their world positions.
  // The list must not be empty, because the holder receives the component at the end.
  engine::GameObject* Waypoints(std::initializer_list<glm::vec3> points) {
    engine::GameObject* holder = nullptr;
    for (const glm::vec3 p : points) {
      engine::GameObject* go = world.Create("Waypoint");
      go->GetTransform()->SetPosition(p);
      if (!holder) holder = go;
      else go->GetTransform()->SetParent(holder->GetTransform(), true);
    }
    holder->AddComponent<WaypointCam>();
    return holder;
  }
};

TEST_F(FlyCamTest, LoopsOverTheWaypointsHolderFirst) {
  Waypoints({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}});
  ASSERT_EQ(WaypointCam::waypoints().size(), 3u);
  auto* cam = world.Create("Cam")->AddComponent<FlyCam>();
  cam->GetTransform()->SetPosition({0, 0, 5});  // within reach of waypoint 0
  world.Step();
  EXPECT_EQ(cam->currentWaypoint, 1);

  cam->currentWaypoint = 2;
  // Two units short of the last waypoint at (50, 0, 50), so reaching it wraps the index from 2 to
  // 0.
  cam->GetTransform()->SetPosition({48, 0, 50});
  world.Step();
  EXPECT_EQ(cam->currentWaypoint, 0);
}

TEST_F(FlyCamTest, TurnsTowardsItsWaypointAndFliesForward) {
  // One waypoint 100 units off stays out of reach after about 10 units of flight, so the index
  // remains 0.
  Waypoints({{100, 0, 0}});
  auto* cam = world.Create("Cam")->AddComponent<FlyCam>();
  const glm::vec3 start = cam->GetTransform()->GetPosition();
  world.StepSeconds(1.0);
  const glm::vec3 moved = cam->GetTransform()->GetPosition() - start;
  EXPECT_NEAR(glm::length(moved), 10.0f, 0.5f);  // moveSpeed 10 for a second
  EXPECT_GT(cam->GetTransform()->GetForward().x, 0.3f);  // turned towards +x
  EXPECT_EQ(cam->currentWaypoint, 0);
}

TEST(FlyCam, WithoutWaypointsStaysPut) {
  testsupport::TestWorld world;
  auto* cam = world.Create("Cam")->AddComponent<FlyCam>();
  world.Step(5);
  // The comparison is exact, so even a single frame of forward flight would fail it.
  EXPECT_EQ(cam->GetTransform()->GetPosition(), glm::vec3(0.0f));
}

}  // namespace
