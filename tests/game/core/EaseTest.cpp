/*
 * Runs the easing functions through one table, calling each as (change, elapsed, duration, start).
 * A row gives the function and its halfway value, and a shared loop adds the checks for end
 * points, clamping and zero duration, so a new curve needs just a row. The exponential curves
 * carry a flag that loosens the end point checks. The progress helpers are tested apart from the
 * table.
 */
#include "game/core/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct Curve {
  const char* name;
  Ease::Fn fn;
  float mid;  // value at half the duration for change 1, start 0
  // Set for curves that miss an end point by a small share of the change; it widens the tolerance
  // in the loop.
  bool expo;
};
// About 0.000977. It must stay above kCurves, whose ExpoOutIn row reads it during initialization.
const float kExpoEdge = std::pow(2.0f, -10.0f);
// For the power curves the In value is 0.5 to the power and the Out value is 1 minus that: cubic
// gives 0.125 and 0.875. The sine rows use a quarter of pi, half of the quarter turn they cover.
const Curve kCurves[] = {
    {"Linear", Ease::Linear, 0.5f, false},
    {"Swing", Ease::Swing, 0.75f, false},
    {"QuadIn", Ease::QuadIn, 0.25f, false},
    {"QuadOut", Ease::QuadOut, 0.75f, false},
    {"QuadInOut", Ease::QuadInOut, 0.5f, false},
    {"QuadOutIn", Ease::QuadOutIn, 0.5f, false},
    {"SineIn", Ease::SineIn, 1 - std::cos(0.78539816f), false},
    {"SineOut", Ease::SineOut, std::sin(0.78539816f), false},
    {"SineInOut", Ease::SineInOut, 0.5f, false},
    {"SineOutIn", Ease::SineOutIn, 0.5f, false},
    {"CubicIn", Ease::CubicIn, 0.125f, false},
    {"CubicOut", Ease::CubicOut, 0.875f, false},
    {"CubicInOut", Ease::CubicInOut, 0.5f, false},
    {"CubicOutIn", Ease::CubicOutIn, 0.5f, false},
    {"QuartIn", Ease::QuartIn, 0.0625f, false},
    {"QuartOut", Ease::QuartOut, 0.9375f, false},
    {"QuartInOut", Ease::QuartInOut, 0.5f, false},
    {"QuartOutIn", Ease::QuartOutIn, 0.5f, false},
    {"QuintIn", Ease::QuintIn, 0.03125f, false},
    {"QuintOut", Ease::QuintOut, 0.96875f, false},
    {"QuintInOut", Ease::QuintInOut, 0.5f, false},
    {"QuintOutIn", Ease::QuintOutIn, 0.5f, false},
    {"ExpoIn", Ease::ExpoIn, 0.03125f, true},
    {"ExpoOut", Ease::ExpoOut, 0.96875f, true},
    {"ExpoInOut", Ease::ExpoInOut, 0.5f, true},
    {"ExpoOutIn", Ease::ExpoOutIn, 0.5f + 0.5f * kExpoEdge, true},  // the second half starts at 2^-10
    {"CircIn", Ease::CircIn, 1 - std::sqrt(0.75f), false},
    {"CircOut", Ease::CircOut, std::sqrt(0.75f), false},
    {"CircInOut", Ease::CircInOut, 0.5f, false},
    {"CircOutIn", Ease::CircOutIn, 0.5f, false},
};
}  // namespace

TEST(Ease, EndPointsAndMidPoints) {
  for (const auto& c : kCurves) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.fn(1.f, 0.5f, 1.f, 0.f), c.mid, 1e-5f);
    // Change 4 from -1 over 2 s; clamped before the start and after the end.
    const float tolerance = c.expo ? 4 * kExpoEdge + 1e-5f : 1e-5f;
    // With change 4 the exponential curves may be off by 4 * 2^-10, about 0.0039; the others get
    // 0.00001.
    EXPECT_NEAR(c.fn(4.f, 0.f, 2.f, -1.f), -1.f, tolerance);
    // Compared with the curve's own start value, not with -1, so the tight limit holds for the
    // exponential curves too.
    EXPECT_NEAR(c.fn(4.f, -3.f, 2.f, -1.f), c.fn(4.f, 0.f, 2.f, -1.f), 1e-6f);
    EXPECT_NEAR(c.fn(4.f, 2.f, 2.f, -1.f), 3.f, tolerance);
    EXPECT_NEAR(c.fn(4.f, 9.f, 2.f, -1.f), c.fn(4.f, 2.f, 2.f, -1.f), 1e-6f);
    // A zero duration jumps to the end for any positive elapsed.
    EXPECT_NEAR(c.fn(4.f, 0.1f, 0.f, -1.f), c.fn(4.f, 2.f, 2.f, -1.f), 1e-6f);
  }
  // The exponential curves have no special end points.
  EXPECT_FLOAT_EQ(Ease::ExpoIn(1.f, 0.f, 1.f, 0.f), kExpoEdge);
  // ExpoOut mirrors ExpoIn: it stops 2^-10 short of the full change.
  EXPECT_FLOAT_EQ(Ease::ExpoOut(1.f, 1.f, 1.f, 0.f), 1 - kExpoEdge);
  EXPECT_FLOAT_EQ(Ease::CubicOut(1.f, 0.5f, 1.f, 0.f), 0.875f);
}

TEST(Ease, ProgressHelpersClamp) {
  EXPECT_FLOAT_EQ(Ease::CalcProgress(3.f, 2.f), 1.f);
  EXPECT_FLOAT_EQ(Ease::CalcProgress(-1.f, 2.f), 0.f);
  EXPECT_FLOAT_EQ(Ease::CalcProgress(0.5f, 2.f), 0.25f);
  // Progress here is counted in halves of the duration and runs from 0 to 2: 1.5 / (2 / 2) is 1.5,
  // and 5 is cut to 2.
  EXPECT_FLOAT_EQ(Ease::CalcProgressInHalf(1.5f, 2.f), 1.5f);
  EXPECT_FLOAT_EQ(Ease::CalcProgressInHalf(5.f, 2.f), 2.f);
}
