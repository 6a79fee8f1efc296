/*
 * Checks that a seed fixes the random sequence and that the ranges keep their limits. The
 * generator is global: a new TestWorld or InitState sets it, and each draw moves it on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/Core/Random.h"
#include "support/TestWorld.h"

namespace {
// Advances the shared generator, so two calls give equal lists only if it is seeded anew in
// between.
std::vector<int> Draw(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(engine::Random::Range(0, 1000));
  return out;
}
}  // namespace

TEST(Random, SeedFixesTheSequence) {
  std::vector<int> first, second, other;
  {
    testsupport::TestWorld world;  // fixed seed
    first = Draw(20);
  }
  {
    testsupport::TestWorld world;
    second = Draw(20);
  }
  testsupport::TestWorld::Config c;
  c.seed = 999;
  {
    testsupport::TestWorld world(c);
    other = Draw(20);
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);

  engine::Random::InitState(7);
  auto a = Draw(10);
  engine::Random::InitState(7);
  EXPECT_EQ(Draw(10), a);
}

TEST(Random, RangesKeepTheirBounds) {
  testsupport::TestWorld world;
  bool sawMin = false, sawMaxMinusOne = false;
  // With only five possible integers, 2000 draws make it practically certain that both ends, -2
  // and 2, turn up.
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);  // exclusive
    sawMin |= v == -2;
    sawMaxMinusOne |= v == 2;
    float f = engine::Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);  // inclusive
    float u = engine::Random::GetValue();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    ASSERT_LE(glm::length(engine::Random::GetInsideUnitCircle()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(engine::Random::GetOnUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);  // empty range gives min
  // A reversed range counts as empty too and gives its first argument.
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
}
