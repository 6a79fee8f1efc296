/*
 * Tests easing curves, value tweens, sequences and delayed calls by calling the tween manager's
 * update directly, with no application or world. Tweens read and write local floats through
 * lambdas, and Frames advances the scaled and unscaled clocks in steps of 1/60 s, so 60 calls
 * stand for one second. The manager's state is static and shared between tests, so the fixture
 * clears it after each one. Values on the way are compared with a tolerance, end values exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Tween/Tween.h"

using namespace engine;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// Frames as the application runs them: the tween step gets the scaled and the unscaled
// frame time (float seconds, as the clocks hand them out).
void Frames(int n, float timeScale = 1.0f) {
  for (int i = 0; i < n; ++i) TweenManager::Update(FRAME * timeScale, FRAME);
}

// Without the clear, a tween that is still active, such as the endless loop, would carry over into
// the next test, write through references to dead locals and raise its active count.
struct TweenTest : ::testing::Test {
  void TearDown() override { TweenManager::Clear(); }
};

// Both lambdas hold v by reference, so the float must outlive every update of the tween.
std::shared_ptr<ValueTweener<float>> Value(float& v, float end, float duration) {
  return Tween::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
}
}  // namespace

TEST(EaseCurve, StandardCurvesAtStartMiddleAndEnd) {
  // The middle values follow from the curve formulas: InQuad gives 0.5 * 0.5 = 0.25 and InExpo
  // gives 2^-5 = 0.03125. Unset behaves like OutQuad here. The Back and Elastic rows leave the
  // range 0 to 1, so a curve's result must not be clamped to it.
  struct Row {
    Ease ease;
    float mid;
  } rows[] = {
      {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f}, {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},      {Ease::OutQuad, 0.75f},
      {Ease::Unset, 0.75f},          {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},
      {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},
      {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},
      {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},
      {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},
      {Ease::OutCirc, 0.8660254f},   {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f},
      {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},
      {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},
      {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.ease));
    // Exact on purpose: the plain exponential 2^(10(t-1)) would give 1/1024 at 0, so the ends of
    // such a curve need their own handling.
    EXPECT_EQ(EaseCurve::Evaluate(r.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseCurve::Evaluate(r.ease, 0.5f), r.mid, 1e-5f);
    EXPECT_EQ(EaseCurve::Evaluate(r.ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseCurve::Evaluate(r.ease, 2.0f), 1.0f);  // clamped
  }
}

// The end value is reached exactly on the frame the duration is reached, not a frame later
// and not approximately; at time scale 0 scaled tweens hold and unscaled ones run on.
TEST_F(TweenTest, EndValuesExactlyAtDurationUnderTimeScaleOneAndZero) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    float scaled = 0.1f, unscaled = 0.1f;
    int scaledDone = 0, unscaledDone = 0;
    Value(scaled, 0.3f, 1.0f)->SetEase(Ease::InOutSine)->OnComplete([&] { ++scaledDone; });
    Value(unscaled, 0.3f, 1.0f)->SetUpdate(true)->OnComplete([&] { ++unscaledDone; });
    // Stops one frame short of the 1 s duration. The next single frame must finish the tween even
    // though 60 float steps of 1/60 need not add up to exactly 1.
    Frames(59, scale);
    EXPECT_NE(unscaled, 0.3f);
    EXPECT_EQ(unscaledDone, 0);
    Frames(1, scale);
    EXPECT_EQ(unscaled, 0.3f);
    EXPECT_EQ(unscaledDone, 1);
    if (scale == 1.0f) {
      EXPECT_EQ(scaled, 0.3f);
      EXPECT_EQ(scaledDone, 1);
    } else {
      EXPECT_EQ(scaled, 0.1f);
      EXPECT_EQ(scaledDone, 0);
      EXPECT_EQ(TweenManager::ActiveCount(), 1u);
    }
    Frames(120, scale);
    EXPECT_EQ(unscaledDone, 1);
    // At scale 0 the scaled tween is still active and refers to locals of this loop pass, so it
    // has to go before they do.
    TweenManager::KillAll();
  }
}

TEST_F(TweenTest, YoyoIncrementalAndEndlessLoops) {
  float yoyo = 0, inc = 0, endless = 0;
  int yoyoSteps = 0;
  Value(yoyo, 10, 1)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo)->OnStepComplete([&] {
    ++yoyoSteps;
  });
  Value(inc, 10, 1)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental);
  auto forever = Value(endless, 4, 1);
  forever->SetEase(Ease::Linear)->SetLoops(-1);
  Frames(90);  // 1.5 s
  // At 1.5 s each tween is halfway through its second pass: the yoyo runs back from 10 to 5, the
  // incremental one goes on from 10 to 15, and the endless one has restarted and stands at 2 of 4.
  EXPECT_NEAR(yoyo, 5.0f, 1e-3f);
  EXPECT_EQ(yoyoSteps, 1);
  EXPECT_NEAR(inc, 15.0f, 1e-3f);
  EXPECT_NEAR(endless, 2.0f, 1e-3f);
  Frames(30);  // 2 s: the yoyo is back at its start, exactly
  EXPECT_EQ(yoyo, 0.0f);
  EXPECT_EQ(yoyoSteps, 2);
  Frames(60);  // 3 s
  EXPECT_EQ(inc, 30.0f);
  Frames(615);  // 13.25 s
  // 13.25 s is a quarter into a pass, so 4 * 0.25 = 1. The tolerance is wider because rounding
  // adds up over 795 frames.
  EXPECT_NEAR(endless, 1.0f, 1e-2f);
  EXPECT_TRUE(forever->IsActive());
}

TEST_F(TweenTest, SequenceWithAppendJoinInsertIntervalAndCallbacks) {
  float a = 0, b = 0, c = 0;
  int calls = 0, done = 0;
  std::vector<std::string> order;
  auto seq = Tween::NewSequence();
  // Resulting timeline: a and b run from 0 to 1 s, c from 0.5 to 1 s, the callback sits at 1 s,
  // and the interval stretches the sequence to 1.5 s.
  seq->Append(Value(a, 1, 1)->SetEase(Ease::Linear)->shared_from_this())
      ->Join(Value(b, 1, 1)->SetEase(Ease::Linear)->shared_from_this())
      ->Insert(0.5f, Value(c, 1, 0.5f)->SetEase(Ease::Linear)->shared_from_this())
      ->AppendCallback([&] {
        ++calls;
        order.push_back("callback");
      })
      ->AppendInterval(0.5f);
  seq->OnComplete([&] {
    ++done;
    order.push_back("complete");
  });
  EXPECT_FLOAT_EQ(seq->GetDuration(), 1.5f);
  EXPECT_EQ(TweenManager::ActiveCount(), 1u);  // the parts belong to the sequence now
  Frames(30);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_NEAR(c, 0.0f, 1e-4f);
  Frames(15);
  EXPECT_NEAR(c, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 1.0f);
  // At 1 s the callback has run, but the trailing interval still holds back the sequence's own
  // completion.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(done, 0);
  Frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_FALSE(seq->IsActive());
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, LoopingSequencesRestartOrPlayBackAndCanBePausedAndCompleted) {
  float x = 0, y = 0, z = 0;
  auto restart = Tween::NewSequence();
  restart->Append(Value(x, 10, 1)->SetEase(Ease::Linear)->shared_from_this())->SetLoops(2);
  auto yoyo = Tween::NewSequence();
  yoyo->Append(Value(y, 10, 1)->SetEase(Ease::Linear)->shared_from_this())->SetLoops(2, LoopType::Yoyo);
  Frames(90);
  EXPECT_NEAR(x, 5.0f, 1e-3f);  // second pass from the start again
  EXPECT_NEAR(y, 5.0f, 1e-3f);  // on its way back
  yoyo->Pause();
  // The other sequence reaches its end at 2 s while the paused one holds at 5. Play then resumes
  // from there, and the remaining 0.5 s brings y back to 0.
  Frames(30);
  EXPECT_EQ(x, 10.0f);
  EXPECT_FALSE(restart->IsActive());
  EXPECT_NEAR(y, 5.0f, 1e-3f);
  yoyo->Play();
  Frames(30);
  EXPECT_EQ(y, 0.0f);
  EXPECT_FALSE(yoyo->IsActive());

  auto jump = Tween::NewSequence();
  int done = 0;
  jump->Append(Value(z, 4, 1)->shared_from_this())->AppendCallback([&] { ++done; });
  Frames(10);
  // Killing with completion at 1/6 s moves z to its end and also runs the callback that was still
  // ahead at 1 s.
  jump->Kill(true);
  EXPECT_EQ(z, 4.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillWithAndWithoutCompletionAndByTarget) {
  Object owner, other;
  float a = 0, b = 0, c = 0;
  int completeA = 0, killA = 0, completeB = 0, killB = 0;
  auto ta = Value(a, 1, 1);
  ta->SetEase(Ease::Linear)->SetTarget(&owner)->OnComplete([&] { ++completeA; })->OnKill([&] { ++killA; });
  auto tb = Value(b, 1, 1);
  tb->SetTarget(&owner)->OnComplete([&] { ++completeB; })->OnKill([&] { ++killB; });
  Value(c, 1, 1)->SetTarget(&other);
  Frames(30);
  float midA = a;
  // Killing without completion leaves the value where it stood and reports only the kill, while
  // the completing kill by target below reports both. The return value counts the tweens ended, so
  // a repeated kill gives 0.
  EXPECT_EQ(Tween::Kill(ta, false), 1);
  EXPECT_EQ(a, midA);
  EXPECT_EQ(completeA, 0);
  EXPECT_EQ(killA, 1);
  EXPECT_EQ(Tween::Kill(ta, true), 0);  // already dead
  EXPECT_EQ(Tween::Kill(&owner, true), 1);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completeB, 1);
  EXPECT_EQ(killB, 1);
  EXPECT_TRUE(TweenManager::IsTweening(&other));
  // Only the tween on the other object is left by now, hence 1.
  EXPECT_EQ(Tween::KillAll(), 1);
  Frames(60);
  EXPECT_EQ(a, midA);
  EXPECT_LT(c, 1.0f);
}

TEST_F(TweenTest, DeadTargetEndsTheTweenQuietly) {
  auto target = std::make_unique<Object>();
  float v = 0;
  int calls = 0;
  Value(v, 1, 1)->SetTarget(target.get())->OnComplete([&] { ++calls; })->OnKill([&] { ++calls; });
  auto call = Tween::DelayedCall(0.5f, [&] { ++calls; });
  call->SetTarget(target.get());
  Frames(10);
  float before = v;
  // The unique_ptr still owns the object, so its memory stays valid and the destroyed mark alone
  // ends both tweens. They stop where they are, without completion or kill callbacks.
  target->MarkDestroyed();
  Frames(60);
  EXPECT_EQ(v, before);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallsFollowTheirClockAndDelayHoldsTheStart) {
  int scaled = 0, unscaled = 0;
  Tween::DelayedCall(0.5f, [&] { ++scaled; });
  Tween::DelayedCall(
      0.5f, [&] { ++unscaled; }, true);
  float v = 3;
  Value(v, 5, 1)->SetDelay(1)->SetEase(Ease::Linear);
  v = 4;  // the start is read when the delay is over, not when the tween is made
  // Half a second passes on the unscaled clock only, so just the unscaled call fires and the
  // tween's delay does not move.
  Frames(30, 0.0f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  Frames(30);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(v, 4.0f);
  Frames(60);  // 1.5 s of scaled time: half way after the 1 s delay
  EXPECT_NEAR(v, 4.5f, 1e-3f);
  Frames(120);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, ThrowingCallbackIsContainedAndOthersRun) {
  int ran = 0;
  // Registered first and due at the same time as the counting call, so an exception that stopped
  // the update would keep the second call from running or escape into the test.
  Tween::DelayedCall(0.1f, [] { throw std::runtime_error("boom"); });
  Tween::DelayedCall(0.1f, [&] { ++ran; });
  Frames(10);
  EXPECT_EQ(ran, 1);
}
