/*
 * Checks how a curve is evaluated between and beyond its keys, how key edits keep their order, and
 * how a curve is read from and written to JSON. Expected values are worked out by hand from the
 * Hermite form, and the JSON test compares whole curves for equality.
 */
#include <gtest/gtest.h>

#include "engine/Animation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, DefaultIsIdentityOnUnitSpanAndClampsOutside) {
  AnimationCurve c;
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(c.Evaluate(t), t, 1e-6f) << t;
  EXPECT_FLOAT_EQ(c.Evaluate(-3.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(7.0f), 1.0f);
  // An explicitly empty key list is allowed and gives 0, unlike the default constructor, which
  // makes the identity curve.
  EXPECT_FLOAT_EQ(AnimationCurve(std::vector<Keyframe>{}).Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, HermiteSegmentUsesOutAndInTangents) {
  // Flat tangents give the smoothstep: 3s^2 - 2s^3, scaled to the span.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  // 0.5 on a span of 2 is s = 0.25, so s^2 = 0.0625 and s^3 = 0.015625, giving 1.5625.
  EXPECT_NEAR(ease.Evaluate(0.5f), 10 * (3 * 0.0625f - 2 * 0.015625f), 1e-4f);
  EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
  // Asymmetric tangents: the value at mid-span is (v0+v1)/2 + dt*(m0-m1)/8.
  AnimationCurve c({Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)});
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f + (4.0f - 0.0f) / 8.0f, 1e-5f);
  // Keys given out of order are sorted; an infinite out-tangent holds the value (step).
  AnimationCurve step({Keyframe(1, 5), Keyframe(0, 2, 0, std::numeric_limits<float>::infinity())});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 2);
  c.postWrapMode = WrapMode::Loop;
  c.preWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(c.Evaluate(2.5f), 0.5f, 1e-5f);
  // Mirrored about the first key. Looping would give 1.5 here, so this value tells the two modes
  // apart.
  EXPECT_NEAR(c.Evaluate(-0.5f), 0.5f, 1e-5f);
  // Mirrors to 2.5, which is 0.5 past the end and folds back to 2 - 0.5.
  EXPECT_NEAR(c.Evaluate(-2.5f), 1.5f, 1e-5f);
}

TEST(AnimationCurve, AddMoveRemoveKeysKeepTimeOrder) {
  AnimationCurve c(std::vector<Keyframe>{});
  EXPECT_EQ(c.AddKey(1, 10), 0);
  // The result is the index where the key lands, so an earlier key also gets 0 and pushes the
  // first one to index 1.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 3), -1);  // a key at that time exists
  // Moving the key from time 0 to time 2 puts it behind the key at time 1, so its index changes
  // and old indices must not be reused.
  EXPECT_EQ(c.MoveKey(0, Keyframe(2, 20)), 1);
  ASSERT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c.GetKeys()[0].time, 1.0f);
  c.RemoveKey(0);
  EXPECT_FLOAT_EQ(c.Evaluate(0), 20.0f);
}

#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/JsonDocument.h"

TEST(AnimationCurve, ReadsAndWritesAsAFieldKind) {
  // A key may be a [time, value] pair or an object with tangents, and one list may mix both.
  auto doc = engine::JsonDocument::Parse(
      R"({"keys": [[0, 0], {"time": 1, "value": 2, "inTangent": 1, "outTangent": 1}], "postWrapMode": "Loop"})");
  ASSERT_TRUE(doc);
  engine::FieldContext ctx;
  AnimationCurve c;
  engine::FieldTraits<AnimationCurve>::Read(c, doc->Root(), ctx);
  ASSERT_FALSE(ctx.Failed()) << ctx.ErrorText();
  EXPECT_EQ(c.length(), 2);
  EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 2.0f);

  engine::JsonDocument out;
  engine::FieldTraits<AnimationCurve>::Write(c, out.MutableRoot(), ctx);
  // Starts without keys, so a Read that did nothing could not pass as equal.
  AnimationCurve back(std::vector<Keyframe>{});
  engine::FieldTraits<AnimationCurve>::Read(back, out.Root(), ctx);
  EXPECT_EQ(back, c);

  // A key with no value, an unknown field and a value that is not an object each fail the read.
  // The target must keep its default keys, even in the second case, where the key list itself is
  // well formed.
  for (const char* bad : {R"({"keys": [[0]]})", R"({"keys": [], "extra": 1})", R"("curve")"}) {
    engine::FieldContext errors;
    AnimationCurve untouched;
    engine::FieldTraits<AnimationCurve>::Read(untouched, engine::JsonDocument::Parse(bad)->Root(), errors);
    EXPECT_TRUE(errors.Failed()) << bad;
    EXPECT_EQ(untouched, AnimationCurve()) << bad;
  }
}
