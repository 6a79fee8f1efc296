/*
 * Registers a small class tree under full names and checks that objects can be created, and
 * classes looked up and listed, through the registry. Each derived class is registered with its
 * direct base only, so reaching a farther base means following these links step by step. Creation
 * yields an empty result for a name that is unknown or not of the requested base.
 */
#include <gtest/gtest.h>

#include "engine/Reflect/TypeRegistry.h"

namespace {

struct Maker {
  virtual ~Maker() = default;
  virtual std::string Kind() const { return "maker"; }
};
// Its virtual table pointer and pad take up room ahead of the Maker part in RifleMaker, so the two
// addresses differ.
struct Other {
  virtual ~Other() = default;
  int pad = 0;
};
// Multiple inheritance so that the upcast really moves the pointer.
struct RifleMaker : Other, Maker {
  std::string Kind() const override { return "rifle"; }
};
struct GoldRifleMaker : RifleMaker {
  std::string Kind() const override { return "gold"; }
};
// Deriving from a registered class is not enough: without a registration of its own it has no
// TypeInfo.
struct Unregistered : Maker {};

}  // namespace

BOLTMERE_REGISTER_CLASS(Maker, "Test::Reflect::Maker")
BOLTMERE_REGISTER_CLASS_BASE(RifleMaker, "Test::Reflect::RifleMaker", Maker)
BOLTMERE_REGISTER_CLASS_BASE(GoldRifleMaker, "Test::Reflect::GoldRifleMaker", RifleMaker)
BOLTMERE_REGISTER_CLASS(Other, "Test::Reflect::Other")

namespace {

TEST(TypeRegistry, CreatesRegisteredClassesByFullNameAsTheirBase) {
  auto gold = engine::TypeRegistry::Create<Maker>("Test::Reflect::GoldRifleMaker");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->Kind(), "gold");  // the pointer was adjusted through both upcasts
  auto rifle = engine::TypeRegistry::Create<RifleMaker>("Test::Reflect::RifleMaker");
  ASSERT_TRUE(rifle);
  EXPECT_EQ(rifle->Kind(), "rifle");

  EXPECT_FALSE(engine::TypeRegistry::Create<Maker>("Test::Reflect::Other"));    // not a Maker
  EXPECT_FALSE(engine::TypeRegistry::Create<Maker>("Test::Reflect::Missing"));  // unknown
  EXPECT_FALSE(engine::TypeRegistry::Create<Maker>("RifleMaker"));              // simple names do not create
  EXPECT_FALSE(engine::TypeRegistry::Of<Unregistered>());
}

TEST(TypeRegistry, NamesBasesAndSubclasses) {
  // Find takes the simple name, which Create refuses above.
  const engine::TypeInfo* gold = engine::TypeRegistry::Find("GoldRifleMaker");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->name, "Test::Reflect::GoldRifleMaker");
  EXPECT_EQ(gold->simpleName, "GoldRifleMaker");
  ASSERT_TRUE(gold->Base());
  EXPECT_EQ(gold->Base()->name, "Test::Reflect::RifleMaker");
  EXPECT_EQ(engine::TypeRegistry::Of<GoldRifleMaker>(), gold);

  std::vector<std::string> names;
  for (const auto* t : engine::TypeRegistry::SubclassesOf<Maker>()) names.push_back(t->name);
  // Maker itself is left out, the indirect subclass is included, and the order is by name, not by
  // registration.
  EXPECT_EQ(names, (std::vector<std::string>{"Test::Reflect::GoldRifleMaker", "Test::Reflect::RifleMaker"}));
}

}  // namespace
