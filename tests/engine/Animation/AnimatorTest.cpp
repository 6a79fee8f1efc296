/*
 * Drives the Animator through a stepped test world, with content files written by each test and
 * probe components that record what the animator calls. WriteWalker supplies the shared clips,
 * controllers and prefab, so it has to run before a test instantiates the walker or loads its
 * controllers. The tests then set parameters, step whole frames and compare state, position,
 * events and hook order. Times in the expectations follow from frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimationTestProbe.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorOverrideController.h"
#include "engine/Core/GameObject.h"
#include "engine/Resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::Animator;

namespace {
// Idle loops; the trigger "wave" goes to Wave, which returns by exit time. Wave's clip moves
// the object along x and calls Hit(3) at its middle.
void WriteWalker(testsupport::TestWorld& w) {
  w.WriteContent("resources/Clips/Idle.clip.json",
                 R"({"length": 1, "wrapMode": "Loop", "events": [{"time": 0.5, "function": "Step"}]})");
  // Both keys carry tangents of 2 and the value goes from 0 to 1 in 0.5 s, so the curve is a
  // straight line at 2 units per second. The tests can therefore compute x from the frame count.
  w.WriteContent("resources/Clips/Wave.clip.json", R"({
    "length": 0.5,
    "events": [{"time": 0.25, "function": "Hit", "int": 3}],
    "curves": [{"path": "", "property": "localPosition.x", "keys": [[0, 0, 2, 2], [0.5, 1, 2, 2]]}]})");
  w.WriteContent("resources/Clips/WaveFast.clip.json",
                 R"({"length": 0.25, "events": [{"time": 0.1, "function": "Say", "string": "fast"}]})");
  // The only way out of Idle is the trigger, so a test that never sets "wave" stays in a looping
  // state for as long as it steps.
  w.WriteContent("resources/Animators/Walker.controller.json", R"({
    // comments are allowed
    "parameters": [{"name": "wave", "type": "Trigger"}, {"name": "mSpeed", "type": "Float", "default": 1},
                   {"name": "HitCount", "type": "Int"}],
    "layers": [{"name": "Base", "behaviours": ["AnimTests::HookProbe"], "states": [
      {"name": "Idle", "clip": "Clips/Idle",
       "transitions": [{"to": "Wave", "conditions": [{"parameter": "wave", "mode": "If"}]}]},
      {"name": "Wave", "clip": "Clips/Wave", "speedParameter": "mSpeed",
       "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})");
  w.WriteContent("resources/Animators/WalkerFast.controller.json",
                 R"({"base": "Animators/Walker", "overrides": {"Wave": "Clips/WaveFast"}})");
  w.WriteContent("resources/Prefabs/Walker.json", R"({"name": "Walker", "components": [
    {"type": "AnimTests::EventProbe"},
    {"type": "Animator", "fields": {"controller": {"asset": "Animators/Walker"}}}]})");
}
// Reads the animator's time in Update and in LateUpdate of the same frame.
class TimeWatcher : public engine::Component {
 public:
  Animator* animator = nullptr;
  // One pair per frame. Update appends it and LateUpdate completes it, so LateUpdate relies on an
  // Update having run first.
  std::vector<std::pair<float, float>> seen;  // (in Update, in LateUpdate)
  void Update() override { seen.emplace_back(Now(), 0.0f); }
  void LateUpdate() override { seen.back().second = Now(); }

 private:
  // Idle is 1 s long, so its normalized time equals seconds and can be compared with 1/60
  // directly.
  float Now() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
};
}  // namespace

TEST(Animator, AdvancesBetweenUpdateAndLateUpdate) {
  testsupport::TestWorld world;
  WriteWalker(world);
  engine::GameObject* go = world.Instantiate("Prefabs/Walker");
  auto* watcher = go->AddComponent<TimeWatcher>();
  // Must be set before the first step, since Update dereferences it.
  watcher->animator = go->GetComponent<Animator>();
  world.Step(3);
  ASSERT_EQ(watcher->seen.size(), 3u);
  for (const auto& [update, late] : watcher->seen) EXPECT_NEAR(late - update, 1 / 60.0f, 1e-5f);
  // Nothing moves the time between one frame's LateUpdate and the next frame's Update.
  EXPECT_FLOAT_EQ(watcher->seen[1].first, watcher->seen[0].second);
}

TEST(Animator, WalksStatesByTriggerAndExitTimeFiringEventsAndHooks) {
  testsupport::TestWorld world;
  WriteWalker(world);
  // The journal is static and outlives a test, so entries left by an earlier one would spoil the
  // comparison below.
  animtests::HookProbe::Journal().clear();
  engine::GameObject* go = world.Instantiate("Prefabs/Walker");
  ASSERT_NE(go, nullptr);
  auto* animator = go->GetComponent<Animator>();
  auto* probe = go->GetComponent<animtests::EventProbe>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->GetRuntimeAnimatorController(), nullptr);
  world.Step(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  animator->SetTrigger("wave");
  world.Step(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  EXPECT_EQ(animator->GetInteger("HitCount"), 1);  // set by the hook on entering Wave
  // The step that took the transition added no time to Wave. 16 frames are 0.267 s, just past the
  // Hit event at 0.25 s, and put x at about 0.533.
  world.Step(16);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit:3"}));
  EXPECT_NEAR(go->GetTransform()->GetLocalPosition().x, 16 / 60.0f * 2, 1e-3f);
  world.Step(15);  // Wave's 0.5 s are over: back to Idle by exit time
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The order is part of the contract: on a transition the new state's enter hook runs before the
  // old state's exit hook.
  EXPECT_EQ(animtests::HookProbe::Journal(),
            (std::vector<std::string>{"machine enter", "enter Idle", "enter Wave", "exit Idle", "enter Idle",
                                      "exit Wave"}));
  // The event at 0.5 s needs 30 frames in Idle. The first stay there was too short to reach it, so
  // "Step" appears once.
  world.Step(31);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit:3", "Step"}));

  // Disabled, the animator holds; Update still moves it by hand, at its speed.
  animator->SetEnabled(false);
  const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  world.Step(10);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  animator->speed = 2.0f;
  // 0.1 s at speed 2 advances 0.2 s, which is 0.2 of Idle's one second.
  animator->Update(0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t + 0.2f, 1e-5f);
}

TEST(Animator, OverrideControllerReplacesClipsByName) {
  testsupport::TestWorld world;
  WriteWalker(world);
  auto* aoc = engine::Resources::Load<engine::AnimatorOverrideController>("Animators/WalkerFast");
  ASSERT_NE(aoc, nullptr);
  // Asking for the base type at the same path must give the very same object, not a second copy.
  EXPECT_EQ(engine::Resources::Load<engine::RuntimeAnimatorController>("Animators/WalkerFast"), aoc);
  EXPECT_NE(engine::Resources::Load<engine::AnimatorController>("Animators/Walker"), nullptr);
  {
    testsupport::LogCapture log;
    // A plain controller asked for as an override gives null and a warning, although the asset
    // itself loads, as the line above the block shows.
    EXPECT_EQ(engine::Resources::Load<engine::AnimatorOverrideController>("Animators/Walker"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "is not an override controller")) << log.Text();
  }
  engine::GameObject* go = world.Instantiate("Prefabs/Walker");
  auto* animator = go->GetComponent<Animator>();
  auto* probe = go->GetComponent<animtests::EventProbe>();
  animator->SetRuntimeAnimatorController(aoc);
  std::vector<std::string> names;
  for (auto* c : animator->GetAnimationClips()) names.push_back(c->GetName());
  // The list shows the clips in effect under their own names: the replacement appears as
  // "WaveFast", not under the key "Wave" it overrides.
  EXPECT_EQ(names, (std::vector<std::string>{"Idle", "WaveFast"}));
  // The state keeps its name when its clip is replaced, so it is still played as "Wave".
  animator->Play("Wave", 0, 0.0f);
  world.Step(1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f, 1e-6f);
  // By now about 0.17 s have played: past the event at 0.1 s and short of the clip's end at 0.25
  // s. A "Hit:3" here would mean the replaced clip still fires.
  world.Step(10);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say:fast"}));
}

TEST(Animator, BadControllersAndUnknownParametersAreReported) {
  testsupport::TestWorld world;
  WriteWalker(world);
  // Two mistakes in one transition, an unknown target state and a numeric comparison on a trigger.
  // Both must show up in the same error text.
  world.WriteContent("resources/Animators/Broken.controller.json", R"({
    "parameters": [{"name": "go", "type": "Trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "transitions": [{"to": "Nowhere", "conditions": [{"parameter": "go", "mode": "Greater"}]}]}]}]})");
  std::string error;
  EXPECT_EQ(engine::Resources::LoadQuiet("Animators/Broken",
                                         std::type_index(typeid(engine::RuntimeAnimatorController)), error),
            nullptr);
  EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
  EXPECT_NE(error.find("does not fit"), std::string::npos) << error;

  testsupport::LogCapture log;
  engine::GameObject* go = world.Instantiate("Prefabs/Walker");
  auto* animator = go->GetComponent<Animator>();
  animator->SetBool("nope", true);
  // "wave" exists but is a trigger, so this checks the type mismatch apart from the missing name.
  animator->SetFloat("wave", 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'nope' does not exist")) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'wave' is not a float")) << log.Text();
}

TEST(Animator, AReceiverMayDestroyTheObjectInsideTheStep) {
  testsupport::TestWorld world;
  WriteWalker(world);
  // Replaces the Idle clip from WriteWalker, so it must come before the prefab is instantiated.
  // Both events fall at the same time, so "Step" is still due when "Vanish" destroys the receiver.
  world.WriteContent("resources/Clips/Idle.clip.json", R"({"length": 1, "wrapMode": "Loop",
    "events": [{"time": 0.1, "function": "Vanish"}, {"time": 0.1, "function": "Step"}]})");
  animtests::EventProbe::vanished = 0;
  // The Ref tests false once the object is destroyed, where a raw pointer would dangle.
  engine::Ref<engine::GameObject> go(world.Instantiate("Prefabs/Walker"));
  world.Step(10);
  EXPECT_FALSE(go);
  EXPECT_EQ(animtests::EventProbe::vanished, 1);
  // Further frames must run without touching the destroyed animator.
  world.Step(2);
}
