// Deep copies of visited records through text, binary and field by field: equal to the
// original, independent of it, static members untouched; damaged binary refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/scrolllist/circle/IOStreamHelper.h"
#include "support/LogCapture.h"

using UIPlugs::ScrollCircleMaker::IOStreamHelper;

namespace {

// The values have a gap, so a copy that stored the position of an enumerator and not its value
// would not come back as Gold.
enum class Kind : std::int32_t { Plain = 0, Gold = 7 };

// Visit names each field once and serves both reading and writing. A field left out of it would be
// lost in a copy, and the defaulted comparison would then report the difference.
struct Reward {
  std::string name;
  std::vector<int> counts;
  bool operator==(const Reward&) const = default;
  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("counts", counts);
  }
};

struct Stage {
  // Visit does not mention it, so no copy may change it.
  static inline int created = 0;  // not a field of any one stage
  int id = 0;
  float scale = 1.0f;
  std::uint64_t big = 0;
  std::int64_t low = 0;
  Kind kind = Kind::Plain;
  std::vector<Reward> rewards;
  Reward best;
  bool operator==(const Stage&) const = default;
  template <class V>
  void Visit(V& v) {
    v("id", id);
    v("scale", scale);
    v("big", big);
    v("low", low);
    v("kind", kind);
    v("rewards", rewards);
    v("best", best);
  }
};

// Values that a careless copy would damage: the largest 64-bit unsigned number, which a double
// cannot hold exactly, a negative one beyond 32 bits, a fraction that is not exact in binary, and
// a reward with an empty list.
Stage Sample() {
  Stage s;
  s.id = 42;
  s.scale = 0.1f;
  s.big = 18446744073709551615ull;
  s.low = -9000000000;
  s.kind = Kind::Gold;
  s.rewards = {{"coin", {1, 2, 3}}, {"gem", {}}};
  s.best = {"crown", {9}};
  return s;
}

}  // namespace

TEST(IOStreamHelper, EveryFormOfDeepCopyIsEqualAndIndependent) {
  const Stage original = Sample();
  Stage::created = 5;
  std::vector<Stage> copies = {*IOStreamHelper::DeepCopy(original), *IOStreamHelper::DeepCopyByBin(original),
                               IOStreamHelper::DeepCopyByReflect(original)};
  for (Stage& copy : copies) {
    EXPECT_EQ(copy, original);
    // Changes a nested vector and a nested string in the copy. If either were shared, the original
    // would change too.
    copy.rewards[0].counts.push_back(4);
    copy.best.name = "changed";
    EXPECT_EQ(original.rewards[0].counts.size(), 3u);
    EXPECT_EQ(original.best.name, "crown");
  }
  EXPECT_EQ(Stage::created, 5);
  EXPECT_EQ(IOStreamHelper::DeepCopyByReflect(std::string("text")), "text");
  EXPECT_EQ(IOStreamHelper::DeepCopyByReflect(7), 7);
}

TEST(IOStreamHelper, DamagedBinaryIsRefusedWithTheReason) {
  testsupport::LogCapture log;
  Stage original = Sample();
  engine::JsonDocument doc;
  engine::JsonOut root = doc.MutableRoot();
  root.MakeObject();
  engine::FieldContext ctx;
  engine::WriteFields(engine::VisitFields(original), root, ctx);
  std::vector<std::uint8_t> bytes = IOStreamHelper::ToBinary(doc.Root());
  // The undamaged bytes must be readable, otherwise the refusals below would prove nothing. The
  // error text is optional and may be null.
  ASSERT_TRUE(IOStreamHelper::FromBinary(bytes, nullptr).has_value());

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"cut", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3), "cut short"},
      {"trailing",
       [&] {
         auto b = bytes;
         b.push_back(0);
         return b;
       }(),
       "bytes left"},
      {"tag", {9}, "unknown tag"},
      {"huge text", {6, 0xff, 0xff, 0xff, 0x7f}, "cut short"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(IOStreamHelper::FromBinary(c.bytes, &error).has_value()) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  std::vector<std::uint8_t> deep;
  // Repeats one opening group so that the nesting only grows. The reader must give up at a depth
  // limit and not recurse as far as the input asks.
  for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {7, 1, 0, 0, 0});
  std::string error;
  EXPECT_FALSE(IOStreamHelper::FromBinary(deep, &error).has_value());
  EXPECT_NE(error.find("too deep"), std::string::npos) << error;
}
