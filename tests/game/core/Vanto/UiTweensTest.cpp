// The self-running UI tweens: unscaled timing, delays, ping-pong, reversed fades, and the
// scale tween that re-aims one engine tween instead of stacking them.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "game/core/Vanto/TweenCanvasAlpha.h"
#include "game/core/Vanto/TweenMoveRectTransformOffset.h"
#include "game/core/Vanto/TweenMoveRectTransformY.h"
#include "game/core/Vanto/TweenScale.h"
#include "support/TestWorld.h"

namespace {

// A tween set up as a template would have it: settings first, then created (Awake).
template <class T, class Setup>
T* Make(testsupport::TestWorld& world, Setup setup) {
  engine::GameObject* go = world.Create("Tween");
  go->SetActive(false);
  go->AddComponent<engine::RectTransform>();
  T* tween = go->AddComponent<T>();
  setup(*tween);
  go->SetActive(true);
  return tween;
}

Vanto::TweenCanvasAlpha* MakeFade(testsupport::TestWorld& world, float from, float to, float during) {
  return Make<Vanto::TweenCanvasAlpha>(world, [&](Vanto::TweenCanvasAlpha& t) {
    t.from = from;
    t.to = to;
    t.during = during;
  });
}

float Y(engine::Component* c) {
  return dynamic_cast<engine::RectTransform*>(c->GetTransform())->GetAnchoredPosition().y;
}

}  // namespace

// Game time stopped (the battle quit panel) does not stop the fade or the move.
TEST(UiTweens, RunOnUnscaledTimeWhileGameTimeIsStopped) {
  testsupport::TestWorld world;
  auto* fade = MakeFade(world, 0.0f, 1.0f, 1.0f);
  auto* group = fade->GetGameObject()->GetComponent<engine::CanvasGroup>();
  EXPECT_FALSE(group->blocksRaycasts);  // alpha 0 when created
  auto* move = Make<Vanto::TweenMoveRectTransformY>(world, [](Vanto::TweenMoveRectTransformY& t) {
    t.from = {5, 0};
    t.to = {5, 100};
    t.during = 1.0f;
  });
  engine::Time::SetTimeScale(0.0f);
  fade->Play();
  move->Play();
  world.StepSeconds(0.5);
  EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
  EXPECT_NEAR(Y(move), 50.0f, 3.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(move->GetTransform())->GetAnchoredPosition().x, 5.0f);
  world.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_FALSE(fade->IsPlaying());
  EXPECT_FALSE(move->IsPlaying());
  EXPECT_GT(Y(move), 95.0f);  // no final snap: the last step set inside the run stays
  engine::Time::SetTimeScale(1.0f);

  // A run of 0 seconds never moves.
  auto* still = MakeFade(world, 0.3f, 1.0f, 0.0f);
  still->Play();
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(still->GetGameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.3f);
}

TEST(UiTweens, ReversedFadeEndsTransparentAndStopsBlocking) {
  testsupport::TestWorld world;
  auto* fade = MakeFade(world, 0.0f, 1.0f, 0.5f);
  auto* group = fade->GetGameObject()->GetComponent<engine::CanvasGroup>();
  group->SetAlpha(1.0f);
  group->blocksRaycasts = true;
  fade->PlayReverse();
  world.StepSeconds(0.25);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  EXPECT_TRUE(group->blocksRaycasts);  // blocking is decided at the end only
  world.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST(UiTweens, DelayHoldsTheFirstRunOnly) {
  testsupport::TestWorld world;
  auto* move = Make<Vanto::TweenMoveRectTransformOffset>(world, [](Vanto::TweenMoveRectTransformOffset& t) {
    dynamic_cast<engine::RectTransform*>(t.GetTransform())->SetAnchoredPosition({10, 20});
    t.offset = {50, 30};  // only the vertical part moves
    t.during = 0.5f;
    t.delay = 0.5f;
    t.playOnAwake = true;
  });
  auto* rect = dynamic_cast<engine::RectTransform*>(move->GetTransform());
  world.StepSeconds(0.45);
  EXPECT_EQ(rect->GetAnchoredPosition(), glm::vec2(10, 20));
  world.StepSeconds(0.35);  // delay over, then 0.25 s into the run
  EXPECT_NEAR(rect->GetAnchoredPosition().y, 35.0f, 2.0f);
  EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 10.0f);
  world.StepSeconds(0.5);
  EXPECT_FALSE(move->IsPlaying());

  move->PlayReverse();
  world.StepSeconds(0.25);  // no delay the second time
  EXPECT_NEAR(rect->GetAnchoredPosition().y, 35.0f, 2.0f);
}

TEST(UiTweens, ForeverPingPongsAndStopHalts) {
  testsupport::TestWorld world;
  auto* move = Make<Vanto::TweenMoveRectTransformY>(world, [](Vanto::TweenMoveRectTransformY& t) {
    t.from = {0, 0};
    t.to = {0, 100};
    t.during = 0.5f;
    t.forever = true;
  });
  move->Play();
  bool reversed = move->IsReversed();
  int flips = 0;
  float lowest = 1e9f, highest = -1e9f;
  for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
    world.Step();
    if (move->IsReversed() != reversed) ++flips;
    reversed = move->IsReversed();
    lowest = std::min(lowest, Y(move));
    highest = std::max(highest, Y(move));
  }
  EXPECT_EQ(flips, 4);  // once per half second, on the first frame past each end
  EXPECT_TRUE(move->IsPlaying());
  EXPECT_LT(lowest, 5.0f);
  EXPECT_GT(highest, 95.0f);
  move->Stop();
  float y = Y(move);
  world.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Y(move), y);
}

// Each frame of the run aims the scale again; the previous engine tween is killed first, so
// exactly one runs at a time, and it still reaches the target.
TEST(UiTweens, ScaleKeepsOneEngineTweenAndReachesTheTarget) {
  testsupport::TestWorld world;
  auto* scale = Make<Vanto::TweenScale>(world, [](Vanto::TweenScale& t) {
    t.from = glm::vec3(1.0f);
    t.to = glm::vec3(2.0f);
    t.during = 0.25f;
    t.playOnAwake = true;
  });
  engine::GameObject* go = scale->GetGameObject();
  for (int frame = 0; frame < 10; ++frame) {
    world.Step();
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 1u) << "frame " << frame;
  }
  world.StepSeconds(1.0);
  EXPECT_FALSE(scale->IsPlaying());
  EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 2.0f, 1e-3f);
  scale->PlayReverse();
  world.StepSeconds(1.0);
  EXPECT_NEAR(go->GetTransform()->GetLocalScale().x, 1.0f, 1e-3f);
}
