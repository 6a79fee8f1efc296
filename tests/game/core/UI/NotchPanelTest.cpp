// The shipped notch panel: the safe-area adapter against screen settings, and the invisible
// hit area with its relays and press highlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "game/core/UI/FullScreenAdapter.h"
#include "game/core/Vanto/NoDrawingRayCast.h"
#include "game/core/Vanto/UIEventListener.h"
#include "support/InputDriver.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace {

// The overrides go into the config because the world takes its settings at construction. Taking
// the list by value lets it be moved in while the case table keeps its own copy.
testsupport::TestWorld::Config Screen(std::vector<std::string> overrides) {
  testsupport::TestWorld::Config config;
  config.overrides = std::move(overrides);
  return config;
}

// Gives null both when the path finds nothing and when the transform found is not a RectTransform,
// so a caller has to check the result before using it.
engine::RectTransform* Rect(engine::GameObject* root, const char* path) {
  engine::Transform* t = root->GetTransform()->Find(path);
  return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

}  // namespace

TEST(FullScreenAdapter, ShippedPanelTakesTheNotchOffsetsOnlyOnANotchedScreen) {
  // The expected offsets are not the insets themselves: a safe area starting at y=30 gives a
  // bottom offset of 12. The side case narrows only the width, from 1920 to 1760, and must leave
  // both vertical offsets at 0.
  struct Case {
    const char* name;
    std::vector<std::string> overrides;
    float top, bottom;
  } cases[] = {
      {"notch",
       {"screen.safeArea.x=0", "screen.safeArea.y=30", "screen.safeArea.width=1920",
        "screen.safeArea.height=1000"},
       -44.0f,
       12.0f},
      {"side notch only",
       {"screen.safeArea.x=80", "screen.safeArea.y=0", "screen.safeArea.width=1760",
        "screen.safeArea.height=1080"},
       0.0f,
       0.0f},
      {"no safe area set", {}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // Each case gets a world of its own, so the settings and the adapted panel of one case cannot
    // reach the next.
    testsupport::TestWorld world(Screen(c.overrides));
    testsupport::ShippedContent shipped;
    engine::GameObject* panel = world.Instantiate("Prefabs/UI/NotchPanel");
    ASSERT_NE(panel, nullptr) << c.name;
    engine::RectTransform* safe = Rect(panel, "SafeArea");
    ASSERT_NE(safe, nullptr);
    ASSERT_NE(safe->GetGameObject()->GetComponent<FullScreenAdapter>(), nullptr);
    // The top edge comes down with a negative max y and the bottom edge goes up with a positive
    // min y, so -44 and 12 both shrink the area.
    EXPECT_FLOAT_EQ(safe->GetOffsetMax().y, c.top) << c.name;
    EXPECT_FLOAT_EQ(safe->GetOffsetMin().y, c.bottom) << c.name;
    EXPECT_FLOAT_EQ(safe->GetOffsetMin().x, 20.0f) << c.name;  // x offsets kept
    EXPECT_FLOAT_EQ(safe->GetOffsetMax().x, -20.0f) << c.name;
  }
}

TEST(NoDrawingRayCast, ShippedHitAreaTakesTouchesAndRelaysThem) {
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  testsupport::InputDriver input(world);
  engine::GameObject* panel = world.Instantiate("Prefabs/UI/NotchPanel");
  ASSERT_NE(panel, nullptr);
  engine::RectTransform* hit = Rect(panel, "SafeArea/HitArea");
  ASSERT_NE(hit, nullptr);
  // With no vertices the area draws nothing, yet the touch further down must still land on it.
  EXPECT_EQ(hit->GetGameObject()->GetComponent<Vanto::NoDrawingRayCast>()->GetVertexCount(), 0);
  engine::GameObject* pressed = hit->GetTransform()->Find("Pressed")->GetGameObject();
  auto* listener = Vanto::UIEventListener::Get(hit->GetGameObject());
  EXPECT_EQ(listener, hit->GetGameObject()->GetComponent<Vanto::UIEventListener>());  // the shipped one

  std::vector<std::string> seen;
  listener->OnPressDown.AddListener([&](engine::GameObject* go) { seen.push_back("down:" + go->GetName()); });
  listener->OnPressUp.AddListener([&](engine::GameObject* go) { seen.push_back("up:" + go->GetName()); });
  listener->OnClick.AddListener([&](engine::GameObject* go) { seen.push_back("click:" + go->GetName()); });

  auto corners = hit->GetWorldCorners();  // overlay canvas: world units are pixels
  // Corners 0 and 2 are diagonally opposite, so their average is the middle: (0, 0) and (200, 100)
  // would give (100, 50).
  glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  input.Down(centre);
  // The frames run while the pointer is still held, since the highlight can only be seen between
  // press and release.
  world.Step(2);
  EXPECT_TRUE(pressed->GetActiveSelf());
  input.Up();
  ASSERT_TRUE(input.RunUntilIdle());
  EXPECT_FALSE(pressed->GetActiveSelf());
  EXPECT_EQ(seen, (std::vector<std::string>{"down:HitArea", "up:HitArea", "click:HitArea"}));
}
