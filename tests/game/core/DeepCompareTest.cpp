/*
 * Checks DeepCompare on records whose Visit hands each field and its name to a visitor, so the
 * structs need no equality operator of their own.
 */
#include "game/core/DeepCompare.h"

#include <gtest/gtest.h>

namespace {
struct Inner {
  int a = 0;
  template <class V>
  void Visit(V& v) {
    v("a", a);
  }
};
struct Record {
  int level = 1;
  std::string name = "x";
  Inner inner;
  template <class V>
  void Visit(V& v) {
    v("level", level);
    v("name", name);
    v("inner", inner);
  }
};
}  // namespace

TEST(DeepCompare, ComparesEveryVisitedField) {
  Record a, b;
  EXPECT_TRUE(DeepCompare::Compare(&a, &a));
  EXPECT_TRUE(DeepCompare::Compare(&a, &b));
  EXPECT_FALSE(DeepCompare::Compare(&a, static_cast<Record*>(nullptr)));
  b.level = 2;
  EXPECT_FALSE(DeepCompare::Compare(&a, &b));
  // A field named here is left out: level is 2 against 1, yet the records count as equal.
  EXPECT_TRUE(DeepCompare::Compare(&a, &b, "level"));
  b.level = 1;
  b.inner.a = 5;  // no equality on Inner: compared field by field
  EXPECT_FALSE(DeepCompare::Compare(&a, &b));
  EXPECT_FALSE(DeepCompare::CompareEx(&a, &b));
  b.inner.a = 0;
  EXPECT_TRUE(DeepCompare::CompareEx(&a, &b));
}
