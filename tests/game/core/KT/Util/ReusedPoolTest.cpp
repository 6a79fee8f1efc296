/*
 * Checks that a pool resets a stored object before handing it out again, ignores null, and cuts
 * its stock back to the buffer size only once the stock reaches twice that size.
 */
#include "game/core/KT/Util/ReusedPool.h"

#include <gtest/gtest.h>

namespace {
struct Item : KT::Util::IReusedObj {
  int resets = 0;
  int value = 0;
  void Reset() override {
    ++resets;
    value = 0;
  }
};
}  // namespace

TEST(ReusedPool, ReusesStoredObjectsAfterResetAndTrimsToBufferSize) {
  KT::Util::ReusedPool<Item> pool(2);
  auto fresh = pool.New();
  EXPECT_EQ(fresh->resets, 0);  // a new object is not reset
  fresh->value = 9;
  Item* raw = fresh.get();
  pool.Store(std::move(fresh));
  pool.Store(nullptr);  // ignored
  EXPECT_EQ(pool.Count(), 1);
  auto again = pool.New();
  EXPECT_EQ(again.get(), raw);
  EXPECT_EQ(again->resets, 1);
  EXPECT_EQ(again->value, 0);

  for (int i = 0; i < 3; ++i) pool.Store(std::make_unique<Item>());
  pool.AutoResize();  // 3 < 2 * 2: kept
  EXPECT_EQ(pool.Count(), 3);
  pool.Store(std::make_unique<Item>());
  // Four stored objects reach 2 * 2, so this call trims the stock to 2.
  pool.AutoResize();
  EXPECT_EQ(pool.Count(), 2);
}
