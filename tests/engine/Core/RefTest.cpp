#include "engine/Core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Core/GameObject.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Ref;

TEST(Ref, ContainersKeyedByHandlesKeepDeadHandlesApart) {
  testsupport::TestWorld world;
  Ref<GameObject> a = world.Create("A"), b = world.Create("B"), c = world.Create("C");
  std::unordered_map<Ref<GameObject>, std::string, engine::RefHash, engine::RefIdentityEq> names;
  names.emplace(a, "a");
  names.emplace(b, "b");
  names.emplace(c, "c");
  names.emplace(nullptr, "none");
  const Ref<GameObject> aCopy = a, bCopy = b;

  engine::Object::Destroy(a.Get());
  engine::Object::DestroyImmediate(b.Get());
  // Liveness reads as before: a dead handle is null and equals any other dead handle.
  EXPECT_TRUE(a == nullptr);
  EXPECT_FALSE(b);
  EXPECT_TRUE(a == b);

  // As keys the two dead handles stay two entries, each found by a copy of its own handle.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names.at(aCopy), "a");
  EXPECT_EQ(names.at(bCopy), "b");
  EXPECT_EQ(names.at(Ref<GameObject>()), "none");
  names[a] = "a again";
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names.at(b), "b");
  names.erase(bCopy);
  EXPECT_EQ(names.count(a), 1u);
  EXPECT_EQ(names.count(b), 0u);
  EXPECT_EQ(names.at(c), "c");

  std::unordered_set<Ref<GameObject>, engine::RefHash, engine::RefIdentityEq> seen{a, aCopy, b, Ref<GameObject>()};
  EXPECT_EQ(seen.size(), 3u);
  world.Step();
}
