/*
 * Plays clips through the Animation component on objects in a test world. Bob makes the shared
 * one-second clip, and MakeRig builds a parent carrying a probe and the component, with a child
 * whose name matches the path in the clip's curves. The world is stepped at 60 steps a second, and
 * the tests then read back transforms, the active flag, state times and the probe's list of calls.
 * The last test builds its object from a JSON template instead.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "AnimationTestProbe.h"
#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "support/TestWorld.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::ClipProperty;
using engine::WrapMode;

namespace {
// A negative arg means no argument, so the event suits a method that takes none, such as Step; 0
// still counts as an argument.
AnimationEvent Event(float t, const char* fn, int arg = -1) {
  AnimationEvent e;
  e.time = t;
  e.functionName = fn;
  if (arg >= 0) {
    e.argument = AnimationEvent::Argument::Int;
    e.intParameter = arg;
  }
  return e;
}

// One second rising from y = 0 to y = 2, with "Step" at 0 and "Hit(7)" at 0.5 s.
std::unique_ptr<AnimationClip> Bob(WrapMode mode) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName("bob");
  clip->length = 1.0f;
  clip->frameRate = 30.0f;
  clip->wrapMode = mode;
  clip->SetCurve("", ClipProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 2));
  clip->SetCurve("Arm", ClipProperty::EulerZ, AnimationCurve::Linear(0, 0, 1, 90));
  // Held at 1 (infinite out-tangent) until 0.75 s, then 0.
  clip->SetCurve("Arm", ClipProperty::Active,
                 AnimationCurve({engine::Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()),
                                 engine::Keyframe(0.75f, 0)}));
  clip->AddEvent(Event(0.0f, "Step"));
  clip->AddEvent(Event(0.5f, "Hit", 7));
  return clip;
}

// Plain pointers to things made in the world. They hold only while the object lives, which is why
// the test that destroys it keeps a Ref as well.
struct Rig {
  engine::GameObject* go;
  engine::GameObject* arm;
  animtests::EventProbe* probe;
  Animation* anim;
};

Rig MakeRig(testsupport::TestWorld& world, AnimationClip* clip) {
  Rig r;
  r.go = world.Create("mover");
  r.arm = world.Create("Arm");
  // The curves address the child by the path "Arm", so it has to sit under the object that carries
  // the component.
  r.arm->GetTransform()->SetParent(r.go->GetTransform(), false);
  r.probe = r.go->AddComponent<animtests::EventProbe>();
  r.anim = r.go->AddComponent<Animation>();
  // The test keeps the unique_ptr, so the component only borrows the clip.
  r.anim->SetClip(clip);
  return r;
}
}  // namespace

TEST(Animation, EventsFireOncePerPassAndCurvesMoveTheObject) {
  testsupport::TestWorld world;
  auto clip = Bob(WrapMode::Loop);
  Rig r = MakeRig(world, clip.get());
  ASSERT_TRUE(r.anim->Play());
  world.Step(31);  // 0.517 s
  EXPECT_NEAR(r.go->GetTransform()->GetLocalPosition().y, 2 * 31 / 60.0f, 1e-3f);
  EXPECT_NEAR(r.arm->GetTransform()->GetLocalEulerAngles().z, 90 * 31 / 60.0f, 0.05f);
  // Step sits at time 0 and is still called, because the start of play counts as part of the first
  // step.
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step", "Hit:7"}));
  EXPECT_TRUE(r.arm->GetActiveSelf());
  // One long step over two whole passes fires each event once per pass.
  r.anim->Advance(2.0f);
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Step", "Hit:7", "Step", "Hit:7", "Step", "Hit:7"}));
  EXPECT_TRUE(r.anim->IsPlaying("bob"));
  EXPECT_NEAR(r.anim->GetState("bob")->GetNormalizedTime(), 2 + 31 / 60.0f, 1e-3f);  // not wrapped
  // The active curve switches the child off after 0.75 s of each pass.
  r.anim->Advance(0.3f);
  EXPECT_FALSE(r.arm->GetActiveSelf());
}

TEST(Animation, OnceStopsAndRewindsAndNegativeSpeedPlaysBackwards) {
  testsupport::TestWorld world;
  auto clip = Bob(WrapMode::Once);
  Rig r = MakeRig(world, clip.get());
  r.anim->Play();
  // 59 steps are 0.983 s, just short of the end; the two after them pass 1 s.
  world.Step(59);
  EXPECT_TRUE(r.anim->isPlaying());
  world.Step(2);
  EXPECT_FALSE(r.anim->isPlaying());
  // Only the clock is rewound. The object keeps its last pose, as the next check shows.
  EXPECT_FLOAT_EQ(r.anim->GetState("bob")->GetTime(), 0.0f);
  EXPECT_NEAR(r.go->GetTransform()->GetLocalPosition().y, 2.0f, 1e-4f);  // the last frame was applied

  r.probe->calls.clear();
  engine::AnimationState* s = r.anim->GetState("bob");
  s->speed = -1.0f;
  // The clock stands at 0 after the rewind, so with a negative speed Play has to begin at the
  // clip's end, or it would stop at once.
  r.anim->Play("bob");  // backwards from the end
  world.Step(30);
  EXPECT_NEAR(s->GetTime(), 0.5f, 1e-3f);
  EXPECT_NEAR(r.go->GetTransform()->GetLocalPosition().y, 1.0f, 1e-2f);
  // 61 steps in all, enough to go past 0. Step lies exactly at 0 and is met last, after Hit.
  world.Step(31);
  EXPECT_FALSE(r.anim->isPlaying());
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Hit:7", "Step"}));
  EXPECT_FALSE(r.anim->Play("missing"));
}

TEST(Animation, SubClipByFrameRangeAndAliases) {
  testsupport::TestWorld world;
  auto clip = Bob(WrapMode::Once);
  Rig r = MakeRig(world, clip.get());
  r.anim->AddClip(clip.get(), "alias");
  EXPECT_EQ(r.anim->GetState("alias")->GetClip(), clip.get());
  // Frames 15..24 at 30 fps: 0.5 s .. 0.8 s of the clip; Hit at 0.5 s lands at 0.
  r.anim->AddClip(clip.get(), "part", 15, 24);
  engine::AnimationState* part = r.anim->GetState("part");
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(part->GetLength(), 0.3f, 1e-5f);
  // The default clip "bob", its alias and the cut part each count, though the first two share one
  // clip.
  EXPECT_EQ(r.anim->GetClipCount(), 3);
  r.anim->Play("part");
  // Applies the pose without any time passing: the part starts at 0.5 s of the source, where y is
  // 1.
  r.anim->Sample();
  EXPECT_NEAR(r.go->GetTransform()->GetLocalPosition().y, 1.0f, 1e-3f);
  world.Step(1);
  // Hit lies at time 0 of the part and is called once across Sample and the first step.
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Hit:7"}));
  EXPECT_FALSE(r.anim->IsPlaying("bob"));  // same layer: stopped by playing "part"
  // 21 steps are 0.35 s, past the part's 0.3 s. The object rests at the source's value for 0.8 s,
  // 2 * 0.8.
  world.Step(20);
  EXPECT_FALSE(r.anim->IsPlaying("part"));
  EXPECT_NEAR(r.go->GetTransform()->GetLocalPosition().y, 1.6f, 1e-3f);
  // With a loop frame the cut is one frame longer and ends where it began.
  r.anim->AddClip(clip.get(), "loop", 15, 24, true);
  AnimationClip* looped = r.anim->GetState("loop")->GetClip();
  EXPECT_NEAR(looped->length, 0.3f + 1 / 30.0f, 1e-5f);
  // The first curve is the y position, which starts at 1 in the cut, so it must come back to 1 at
  // the end.
  EXPECT_NEAR(looped->GetCurves()[0].curve.Evaluate(looped->length), 1.0f, 1e-4f);
}

TEST(Animation, AReceiverMayDestroyTheObjectInsideTheStep) {
  testsupport::TestWorld world;
  auto clip = Bob(WrapMode::Loop);
  clip->AddEvent(Event(0.25f, "Vanish"));
  // Added behind Vanish at the same time, so the step that destroys the receiver still has an
  // event left to deal with.
  clip->AddEvent(Event(0.25f, "Step"));
  Rig r = MakeRig(world, clip.get());
  engine::Ref<engine::GameObject> go(r.go);
  // The counter is static because the probe dies with its object; it is cleared since its value
  // outlasts a single test.
  animtests::EventProbe::vanished = 0;
  r.anim->Play();
  world.Step(20);
  EXPECT_FALSE(go);
  EXPECT_EQ(animtests::EventProbe::vanished, 1);
  // Nothing is checked after this; the world just has to keep running once the component is gone.
  world.Step(2);
}

TEST(Animation, FromATemplateWithAliasesPlaysItsDefaultClipAutomatically) {
  testsupport::TestWorld world;
  world.WriteContent(
      "resources/Clips/Door_Hit.clip.json",
      R"({"length": 0.5, "curves": [{"path": "", "property": "localScale.y", "keys": [[0, 1], [0.5, 2]]}]})");
  world.WriteContent("resources/Clips/Door_Die.clip.json", R"({"length": 1, "wrapMode": "ClampForever"})");
  world.WriteContent("resources/Prefabs/Door.json", R"({"components": [{"type": "Animation", "fields": {
    "clip": {"asset": "Clips/Door_Hit"},
    "namedClips": [{"name": "hit", "clip": {"asset": "Clips/Door_Hit"}},
                   {"name": "death", "clip": {"asset": "Clips/Door_Die"}}]}}]})");
  engine::GameObject* door = world.Instantiate("Prefabs/Door");
  ASSERT_NE(door, nullptr);
  auto* anim = door->GetComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->GetClipCount(), 3);  // the default clip under its own name, and both aliases
  // There was no call to Play: the default clip starts by itself.
  EXPECT_TRUE(anim->IsPlaying("Door_Hit"));
  EXPECT_EQ(anim->GetState("hit")->GetClip(), anim->GetClip());
  world.Step(15);
  // 15 steps are 0.25 s, half of the clip, so the scale is halfway from 1 to 2. One step changes
  // it by about 0.033, which the tolerance covers.
  EXPECT_NEAR(door->GetTransform()->GetLocalScale().y, 1.5f, 0.05f);
  // ClampForever holds the end and keeps playing.
  anim->Play("death");
  world.Step(90);
  EXPECT_TRUE(anim->IsPlaying("death"));
  EXPECT_FALSE(anim->IsPlaying("Door_Hit"));
  // 90 steps are 1.5 s of a 1 s clip: the time keeps growing past 1 while the state plays on.
  EXPECT_NEAR(anim->GetState("death")->GetNormalizedTime(), 1.5f, 0.02f);
}
