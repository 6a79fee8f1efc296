/*
 * Checks the conversion between 32-bit floats and 16-bit half patterns in both directions: a table
 * covers the rounding edges, then a loop runs through all 65536 patterns. Convert is overloaded on
 * its argument type, which decides the direction.
 */
#include "game/core/PackedVector/HalfTypeHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using PackedVector::HalfTypeHelper;

TEST(HalfTypeHelper, FloatToHalfTable) {
  struct Case {
    float in;
    std::uint16_t out;
    const char* what;
  };
  const float tiny = std::ldexp(1.f, -24);  // smallest subnormal half
  // Below the normal range a pattern counts steps of `tiny`: 2.5 steps tie between 2 and 3 and go
  // to the even 2, while 3.5 go to 4. At the top, 65520 lies halfway between 65504 and 65536 and
  // becomes infinity.
  const Case cases[] = {
      {0.f, 0x0000, "zero"},
      {-0.f, 0x8000, "negative zero"},
      {1.f, 0x3C00, "one"},
      {-2.f, 0xC000, "minus two"},
      {0.333251953125f, 0x3555, "exact third-ish"},
      {65504.f, 0x7BFF, "largest half"},
      {65519.f, 0x7BFF, "just below the rounding edge"},
      {65520.f, 0x7C00, "rounds to infinity"},
      {1e10f, 0x7C00, "overflow"},
      {-std::numeric_limits<float>::infinity(), 0xFC00, "minus infinity"},
      {std::ldexp(1.f, -14), 0x0400, "smallest normal"},
      {tiny, 0x0001, "smallest subnormal"},
      {tiny * 0.5f, 0x0000, "half the smallest subnormal ties to even zero"},
      {tiny * 0.75f, 0x0001, "above the tie rounds up"},
      {-tiny * 0.25f, 0x8000, "below half becomes signed zero"},
      {tiny * 2.5f, 0x0002, "subnormal tie to even (down)"},
      {tiny * 3.5f, 0x0004, "subnormal tie to even (up)"},
      {1.f + std::ldexp(1.f, -11), 0x3C00, "normal tie to even (down)"},
      {1.f + 3 * std::ldexp(1.f, -11), 0x3C02, "normal tie to even (up)"},
      {std::ldexp(1023.5f, -24), 0x0400, "subnormal rounding carries into the normals"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HalfTypeHelper::Convert(c.in), c.out);
  }
  const std::uint16_t nan = HalfTypeHelper::Convert(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(nan & 0x7C00, 0x7C00);
  // Infinity has the same exponent bits, so a NaN also needs a nonzero mantissa; which bits are
  // set is left open.
  EXPECT_NE(nan & 0x03FF, 0);
}

TEST(HalfTypeHelper, HalfToFloatIsExactForEveryPattern) {
  // The counter is wider than 16 bits because a uint16_t would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (std::uint32_t h = 0; h <= 0xFFFF; ++h) {
    const auto half = static_cast<std::uint16_t>(h);
    const float f = HalfTypeHelper::Convert(half);
    // NaN compares unequal even to itself, so these patterns are checked with isnan and not by a
    // round trip.
    if ((h & 0x7C00) == 0x7C00 && (h & 0x3FF)) {
      EXPECT_TRUE(std::isnan(f)) << h;
    } else {
      EXPECT_EQ(HalfTypeHelper::Convert(f), half) << h;  // every half survives the round trip
    }
  }
  EXPECT_EQ(HalfTypeHelper::Convert(std::uint16_t{0x0001}), std::ldexp(1.f, -24));
  EXPECT_EQ(HalfTypeHelper::Convert(std::uint16_t{0x3555}), 0.333251953125f);
  EXPECT_TRUE(std::isinf(HalfTypeHelper::Convert(std::uint16_t{0x7C00})));
}
