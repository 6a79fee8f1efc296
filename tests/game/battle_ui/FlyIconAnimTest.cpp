// The icon burst: copies fly out, home in on the end point and tick the per-icon action as they
// arrive; the last arrival of all running bursts completes once; an empty burst does nothing;
// destroying the component mid-flight destroys the copies and completes.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "game/battle_ui/FlyIconAnim.h"
#include "support/TestWorld.h"

namespace {

struct BurstWorld {
  BurstWorld() {
    engine::GameObject* root = world.Create("Burst");
    icon = world.Create("Coin");
    icon->SetActive(false);
    container = world.Create("Icons");
    container->SetActive(false);
    start = world.Create("Start");
    end = world.Create("End");
    end->GetTransform()->SetLocalPosition({600.0f, 400.0f, 0.0f});
    anim = root->AddComponent<FlyIconAnim>();
    anim->ImgClone = icon;
    anim->Container = container;
    anim->LocalPosStart = start->GetTransform();
    anim->LocalPosEnd = end->GetTransform();
    anim->ItemCall = engine::Action<>([this] { ++arrived; });
    anim->Complete = engine::Action<>([this] { ++completed; });
    world.Step();  // its first frame
  }
  int Flying() const { return container->GetTransform()->GetChildCount(); }

  testsupport::TestWorld world;
  engine::GameObject *icon, *container, *start, *end;
  FlyIconAnim* anim = nullptr;
  int arrived = 0, completed = 0;
};

}  // namespace

TEST(FlyIconAnim, BurstsArriveOneByOneAndCompleteOnceAfterTheLast) {
  BurstWorld b;
  b.anim->Count = 3;
  b.anim->Play();
  EXPECT_TRUE(b.container->GetActiveSelf());
  EXPECT_EQ(b.anim->DataList.size(), 3u);
  b.world.Step(3);
  b.anim->Count = 2.5f;  // a second burst joins the flight, rounded up
  b.anim->Play();
  EXPECT_EQ(b.anim->DataList.size(), 6u);
  for (int i = 0; i < 600 && b.completed == 0; ++i) {
    b.world.Step();
    EXPECT_LE(b.arrived, 6);
  }
  EXPECT_EQ(b.arrived, 6);
  EXPECT_EQ(b.completed, 1);
  EXPECT_FALSE(b.anim->IsUpdate);
  EXPECT_TRUE(b.anim->DataList.empty());
  b.world.Step();
  EXPECT_EQ(b.Flying(), 0);  // arrived copies do not pile up
  EXPECT_FLOAT_EQ(b.anim->Rotate, b.anim->BaseRotate);
  b.world.Step(10);
  EXPECT_EQ(b.completed, 1);
}

// Icons that start within reach of the end still fly out first: nothing arrives in the
// first frames of the burst phase.
TEST(FlyIconAnim, TheBurstRunsBeforeAnyArrival) {
  BurstWorld b;
  b.end->GetTransform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
  b.anim->Count = 4;
  b.anim->Play();
  b.world.Step();
  EXPECT_EQ(b.arrived, 0);
  for (const FlyIconData& icon : b.anim->DataList) {
    const glm::vec3 p = icon.data->GetTransform()->GetLocalPosition();
    EXPECT_GT(std::abs(p.x) + std::abs(p.y), 0.0f);
    EXPECT_FLOAT_EQ(p.z, 1.0f);
  }
}

TEST(FlyIconAnim, AnEmptyBurstDoesNothing) {
  BurstWorld b;
  b.anim->Count = 0;
  b.anim->Rotate = 0.5f;
  b.anim->Play();
  EXPECT_TRUE(b.anim->DataList.empty());
  EXPECT_FALSE(b.anim->IsUpdate);
  EXPECT_FLOAT_EQ(b.anim->Rotate, 0.5f);  // no turn by pi / 0
  b.world.Step(5);
  EXPECT_EQ(b.completed, 0);
}

TEST(FlyIconAnim, DestroyedMidFlightDestroysTheCopiesAndCompletes) {
  BurstWorld b;
  b.anim->Count = 5;
  b.anim->Play();
  b.world.Step(2);
  EXPECT_EQ(b.Flying(), 5);
  engine::Object::Destroy(b.anim);
  b.world.Step();
  EXPECT_EQ(b.completed, 1);
  EXPECT_EQ(b.arrived, 0);
  EXPECT_EQ(b.Flying(), 0);
}
