/*
 * Checks three small engine pieces without starting a run: equality of callbacks, MD5 digests as
 * lowercase hex, and references that turn null with their object.
 */
#include <gtest/gtest.h>

#include "engine/Core/Action.h"
#include "engine/Util/Md5.h"

namespace {
struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
  void Other() {}
};
}  // namespace

TEST(Action, SameMethodOnSameObjectCompareEqual) {
  Counter a, b;
  engine::Action<> x(&a, &Counter::Hit), y(&a, &Counter::Hit);
  EXPECT_EQ(x, y);
  EXPECT_FALSE(x == engine::Action<>(&b, &Counter::Hit));
  EXPECT_FALSE(x == engine::Action<>(&a, &Counter::Other));
  auto lambda = engine::Action<>([] {});
  auto copy = lambda;
  EXPECT_EQ(lambda, copy);
  // A lambda offers no object and method to compare, so equality holds for copies of one action
  // but not for a second lambda with the same body.
  EXPECT_FALSE(lambda == engine::Action<>([] {}));
  x();
  EXPECT_EQ(a.hits, 1);
}

TEST(Md5, KnownVectors) {
  EXPECT_EQ(engine::util::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(engine::util::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

#include "engine/Core/Ref.h"

TEST(Ref, ReadsNullFromDestruction) {
  auto obj = std::make_unique<engine::Object>();
  engine::Ref<engine::Object> a(obj.get()), b(obj.get());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Get(), obj.get());
  obj->MarkDestroyed();
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_TRUE(a == nullptr);
  // The memory is freed here, and b must still be testable and read as null.
  obj.reset();
  EXPECT_FALSE(static_cast<bool>(b));
}
