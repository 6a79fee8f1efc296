/*
 * Checks plain geometry on the ground plane first, then object creation inside a test world. The
 * rectangle's corners are fed back into the polygon test, so both helpers have to agree on the
 * axes and on corners that follow the outline. The creation test supplies its template as an
 * in-memory file and captures the log, because a failed creation shows itself as a null result
 * plus an error.
 */
#include "game/core/Vanto/Utils.h"

#include <gtest/gtest.h>

using Vanto::Utils;

TEST(VantoUtils, IsPointInPolygonTable) {
  // Square 0..2 x 0..2 on the ground (x, z); y is ignored.
  const std::vector<glm::vec3> square{{0, 0, 0}, {2, 5, 0}, {2, 0, 2}, {0, 0, 2}};
  // Concave "L": the notch 1..2 x 1..2 is outside.
  const std::vector<glm::vec3> ell{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}};
  // Slanted triangle.
  const std::vector<glm::vec3> tri{{0, 0, 0}, {4, 0, 0}, {2, 0, 4}};
  struct Case {
    const char* what;
    // Points at one of the outlines above instead of copying it, so they have to outlive the
    // table.
    const std::vector<glm::vec3>* poly;
    glm::vec3 p;
    bool inside;
  };
  // For the last row, the slanted edge from (4, 0) to (2, 4) is at x = 4 - 2 * 3/4 = 2.5 when z is
  // 3, so x = 3.5 lies outside.
  const Case cases[] = {
      {"centre", &square, {1, 9, 1}, true},
      {"on the left vertical edge: only the right edge counts", &square, {0, 0, 1}, true},
      {"on the right vertical edge: only the left edge counts", &square, {2, 0, 1}, true},
      {"right of the square", &square, {3, 0, 1}, false},
      {"left of the square", &square, {-1, 0, 1}, false},
      {"above the square", &square, {1, 0, 2.5f}, false},
      {"bottom edge is in the half-open span", &square, {1, 0, 0}, true},
      {"top edge is not", &square, {1, 0, 2}, false},
      {"L arm", &ell, {0.5f, 0, 1.5f}, true},
      {"L notch", &ell, {1.5f, 0, 1.5f}, false},
      {"triangle inside", &tri, {2, 0, 1}, true},
      {"triangle outside past the slant", &tri, {3.5f, 0, 3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utils::IsPointInPolygon(c.p, *c.poly), c.inside);
  }
  // An outline without points encloses nothing, so even the origin is outside.
  EXPECT_FALSE(Utils::IsPointInPolygon({0, 0, 0}, {}));
}

TEST(VantoUtils, GetRectangleCornersInOrder) {
  // The offset moves the centre to x = 1 + 1 = 2 and z = 2 - 1 = 1; half of the 4 by 2 size each
  // way gives x 0..4 and z 0..2. The height 7 is dropped to 0.
  const auto r = Utils::GetRectangle({1, 7, 2}, {1, -1}, {4, 2});
  const std::vector<glm::vec3> expected{{4, 0, 2}, {4, 0, 0}, {0, 0, 0}, {0, 0, 2}};
  EXPECT_EQ(r, expected);
  EXPECT_TRUE(Utils::IsPointInPolygon({2, 0, 1}, r));
}

#include "engine/Core/GameObject.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

TEST(VantoUtils, CreateGameObjectFromATemplatePath) {
  testsupport::TestWorld::Config config;
  config.files = {{"resources/Prefabs/Box.json",
                   R"({"name": "Box", "transform": {"position": [5, 5, 5], "scale": [2, 2, 2]}})"}};
  testsupport::TestWorld world(config);
  testsupport::LogCapture log;
  auto* parent = world.Create("Parent");
  parent->GetTransform()->SetLocalPosition({10, 0, 0});

  // The given position replaces the template's (5, 5, 5) and is local to the parent, not a world
  // position; the template's scale of 2 is reset to 1.
  auto* box = Utils::CreateGameObjectWithName("Prefabs/Box", parent->GetTransform(), {1, 2, 3});
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetName(), "Box(Clone)");
  EXPECT_EQ(box->GetTransform()->GetParent(), parent->GetTransform());
  EXPECT_EQ(box->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(box->GetTransform()->GetLocalScale(), glm::vec3(1));

  // An empty name and a path without a template both return null but log different errors, which
  // tells them apart.
  EXPECT_EQ(Utils::CreateGameObjectWithName("", nullptr, {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "utils CreateGameObject prefabName is empty string:"));
  EXPECT_EQ(Utils::CreateGameObjectWithName("Prefabs/Missing", nullptr, {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "utils CreateGameObject prefab is null prefab string:Prefabs/Missing"));
  EXPECT_EQ(Utils::CreateGameObject(nullptr, nullptr, {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "utils CreateGameObject prefab is null prefab"));
}
