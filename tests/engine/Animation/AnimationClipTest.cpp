/*
 * Checks how an animation clip turns a span of play time into fired events, folds a raw time back
 * into its length, and cuts a part of itself into a new clip. Events builds small event lists from
 * time and name pairs. Passed joins the names met on one step into a string, so order and repeats
 * show in a single comparison. The table test runs through both helpers, while the later tests
 * call the clip directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation/AnimationClip.h"

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::WrapMode;

namespace {
std::vector<AnimationEvent> Events(std::initializer_list<std::pair<float, const char*>> list) {
  std::vector<AnimationEvent> out;
  for (auto [t, n] : list) {
    AnimationEvent e;
    e.time = t;
    e.functionName = n;
    out.push_back(e);
  }
  return out;
}

// The event at from is left out unless includeFrom is set, so two steps that share a boundary do
// not fire the same event twice.
std::string Passed(const std::vector<AnimationEvent>& ev, double length, WrapMode mode, double from,
                   double to, bool includeFrom = false) {
  std::vector<const AnimationEvent*> out;
  AnimationClip::EventsPassed(ev, length, mode, from, to, includeFrom, out);
  std::string s;
  for (auto* e : out) s += e->functionName;
  return s;
}
}  // namespace

TEST(AnimationClip, EventsFireOncePerPassIncludingJumps) {
  const auto ev = Events({{0.0f, "A"}, {0.5f, "B"}, {1.0f, "C"}});
  struct Case {
    WrapMode mode;
    // Play times that are not yet wrapped. Looping from 0.4 to 2.6 meets 0.5, 1.0, 1.5, 2.0 and
    // 2.5; each whole second gives C for the end of a pass and A for the start of the next, hence
    // BCABCAB.
    double from, to;
    bool includeFrom;
    const char* expected;
  } cases[] = {
      {WrapMode::Once, 0.0, 0.4, true, "A"},  // start of play fires the event at 0
      {WrapMode::Once, 0.0, 0.4, false, ""},
      {WrapMode::Once, 0.4, 0.6, false, "B"},
      {WrapMode::Once, 0.5, 0.6, false, ""},    // B was fired by the step that reached it
      {WrapMode::Once, 0.1, 5.0, false, "BC"},  // a long step past the end: each once
      {WrapMode::Once, 1.2, 3.0, false, ""},
      {WrapMode::Loop, 0.4, 2.6, false, "BCABCAB"},  // two whole passes jumped over
      {WrapMode::Loop, 0.9, 1.1, false, "CA"},       // the wrap point: end then start
      {WrapMode::Loop, 1.6, 0.4, false, "BACB"},     // backwards, in the order met
      {WrapMode::PingPong, 0.4, 1.6, false, "BCB"},  // the turn fires C once
      {WrapMode::PingPong, 1.6, 2.7, false, "AB"},   // the turn at 0 fires A once
      {WrapMode::ClampForever, 0.6, 9.0, false, "C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Passed(ev, 1.0, c.mode, c.from, c.to, c.includeFrom), c.expected)
        << "mode " << static_cast<int>(c.mode) << " " << c.from << "->" << c.to;
  }
}

TEST(AnimationClip, HugeJumpOnLoopIsBounded) {
  const auto ev = Events({{0.005f, "B"}});
  std::vector<const AnimationEvent*> out;
  // The span covers 1e11 passes of a 0.01 s loop, so firing each one would exhaust memory. The
  // list has to stay bounded without coming back empty.
  AnimationClip::EventsPassed(ev, 0.01, WrapMode::Loop, 0.0, 1e9, false, out);
  EXPECT_GT(out.size(), 0u);
  EXPECT_LE(out.size(), 1001u);
}

TEST(AnimationClip, WrapTime) {
  EXPECT_DOUBLE_EQ(AnimationClip::WrapTime(2.5, WrapMode::Loop, 1.0), 0.5);
  // A plain remainder would give -0.25 here; a loop has to count back from the end, 1 - 0.25.
  EXPECT_DOUBLE_EQ(AnimationClip::WrapTime(-0.25, WrapMode::Loop, 1.0), 0.75);
  // 0.25 s into the way back, so 1 - 0.25.
  EXPECT_DOUBLE_EQ(AnimationClip::WrapTime(1.25, WrapMode::PingPong, 1.0), 0.75);
  EXPECT_DOUBLE_EQ(AnimationClip::WrapTime(3.0, WrapMode::Once, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(AnimationClip::WrapTime(-1.0, WrapMode::ClampForever, 1.0), 0.0);
}

TEST(AnimationClip, CutKeepsThePartBetweenFramesShiftedToZero) {
  AnimationClip clip;
  clip.length = 2.0f;
  clip.frameRate = 10.0f;
  // The value is ten times the time, so the cut must read 5 + 10t on its own clock.
  clip.SetCurve("", engine::ClipProperty::PositionX, engine::AnimationCurve::Linear(0, 0, 2, 20));
  clip.SetEvents(Events({{0.3f, "before"}, {1.0f, "inside"}, {1.8f, "after"}}));
  // Frames 5..15 at 10 fps: 0.5 s .. 1.5 s.
  auto sub = clip.Cut(5 / clip.frameRate, 15 / clip.frameRate);
  EXPECT_FLOAT_EQ(sub->length, 1.0f);
  ASSERT_EQ(sub->GetCurves().size(), 1u);
  const auto& curve = sub->GetCurves()[0].curve;
  EXPECT_NEAR(curve.Evaluate(0.0f), 5.0f, 1e-4f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 10.0f, 1e-3f);
  EXPECT_NEAR(curve.Evaluate(1.0f), 15.0f, 1e-4f);
  ASSERT_EQ(sub->GetEvents().size(), 1u);
  EXPECT_EQ(sub->GetEvents()[0].functionName, "inside");
  EXPECT_NEAR(sub->GetEvents()[0].time, 0.5f, 1e-6f);
}
