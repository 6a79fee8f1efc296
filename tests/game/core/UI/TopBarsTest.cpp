// The shipped top bars of the menu, the menu scene and the battle HUDs against a notch, and
// the menu's settings button with its press highlight and invisible hit area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/core/UI/FullScreenAdapter.h"
#include "game/core/Vanto/UIEventListener.h"
#include "support/InputDriver.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace {

const std::vector<std::string> kNotch = {"screen.safeArea.x=0", "screen.safeArea.y=0", "screen.safeArea.width=1920",
                                         "screen.safeArea.height=1000"};

testsupport::TestWorld::Config Screen(std::vector<std::string> overrides) {
  testsupport::TestWorld::Config config;
  config.overrides = std::move(overrides);
  return config;
}

engine::RectTransform* Rect(engine::GameObject* root, const std::string& path) {
  engine::Transform* t = root->GetTransform()->Find(path);
  return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

struct Offsets {
  glm::vec2 min{0.0f}, max{0.0f};
};

// The rect's offsets, shown, in a fresh instance of the template on a screen with these settings.
bool OffsetsOf(const std::vector<std::string>& overrides, const char* templatePath, const char* path, Offsets& out) {
  testsupport::TestWorld world(Screen(overrides));
  testsupport::ShippedContent shipped;
  engine::GameObject* root = world.Instantiate(templatePath);
  engine::RectTransform* rect = root ? Rect(root, path) : nullptr;
  if (!rect || !rect->GetGameObject()->GetComponent<FullScreenAdapter>()) return false;
  rect->GetGameObject()->SetActive(true);  // hidden bars adapt when the panel first shows them
  out = {rect->GetOffsetMin(), rect->GetOffsetMax()};
  return true;
}

}  // namespace

// Each top bar moves 44 units down on a notched screen, keeping its height and its x offsets;
// without a notch it stays where the template puts it.
TEST(FullScreenAdapter, ShippedTopBarsMoveClearOfANotch) {
  struct Bar {
    const char* templatePath;
    const char* path;
  } bars[] = {
      {"NEW_Prefabs/MainPanel", "Use"},
      {"NEW_Prefabs/MainPanel", "Hp"},
      {"NEW_Prefabs/MainPanel", "Gold"},
      {"NEW_Prefabs/BattleNormalPanel", "Line"},
      {"NEW_Prefabs/BattleNormalPanel", "Star01"},
      {"NEW_Prefabs/BattleNormalPanel", "Star02"},
      {"NEW_Prefabs/BattleNormalPanel", "Star03"},
      {"NEW_Prefabs/BattleNormalPanel", "Image (1)"},
      {"NEW_Prefabs/BattleNormalPanel", "MenuBtn"},
      {"NEW_Prefabs/BattleNormalPanel", "BufferManager"},
      {"NEW_Prefabs/BattleTimerPanel", "Line"},
      {"NEW_Prefabs/BattleTimerPanel", "MenuBtn"},
      {"NEW_Prefabs/BattleTimerPanel", "BufferManager"},
      {"Prefabs/UI/ShootRootPanelCompared", "Top"},
      {"Prefabs/UI/ShootRootPanelCompared", "TargetScoreStar"},
      {"UnPack/GameRootNew", "MapRoot/BG/Dollar"},
  };
  for (const Bar& bar : bars) {
    SCOPED_TRACE(std::string(bar.templatePath) + " " + bar.path);
    Offsets plain, notched;
    ASSERT_TRUE(OffsetsOf({}, bar.templatePath, bar.path, plain));
    ASSERT_TRUE(OffsetsOf(kNotch, bar.templatePath, bar.path, notched));
    EXPECT_FLOAT_EQ(notched.max.y, plain.max.y - 44.0f);
    EXPECT_FLOAT_EQ(notched.min.y, plain.min.y - 44.0f);
    EXPECT_FLOAT_EQ(notched.min.x, plain.min.x);
    EXPECT_FLOAT_EQ(notched.max.x, plain.max.x);
  }
}

// The settings button lights while pressed and takes a tap just outside its icon (on its
// invisible hit area) as its own click.
TEST(ButtonTouchHandler, ShippedSettingsButtonLightsWhilePressed) {
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  testsupport::InputDriver input(world);
  engine::GameObject* canvas = world.Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* panel = world.Instantiate("NEW_Prefabs/MainPanel");
  ASSERT_NE(panel, nullptr);
  panel->GetTransform()->SetParent(canvas->GetTransform(), false);
  engine::RectTransform* use = Rect(panel, "Use");
  ASSERT_NE(use, nullptr);
  use->GetGameObject()->SetActive(true);
  engine::GameObject* pressed = use->GetTransform()->Find("Pressed")->GetGameObject();
  int clicks = 0;
  use->GetGameObject()->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  std::vector<std::string> relayed;
  Vanto::UIEventListener::Get(use->GetGameObject())->OnPressDown.AddListener([&](engine::GameObject* go) {
    relayed.push_back(go->GetName());
  });
  world.Step(1);

  // 70 units right of the icon's centre: outside the 120-unit icon, inside the 160-unit area.
  auto corners = use->GetWorldCorners();
  const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  const float unit = (corners[2].x - corners[0].x) / 120.0f;
  input.Down(centre + glm::vec2(70.0f * unit, 0.0f));
  world.Step(2);
  EXPECT_TRUE(pressed->GetActiveSelf());
  input.Up();
  ASSERT_TRUE(input.RunUntilIdle());
  EXPECT_FALSE(pressed->GetActiveSelf());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(relayed, std::vector<std::string>{"Use"});

  // Beyond the hit area nothing is pressed.
  input.Down(centre + glm::vec2(100.0f * unit, 0.0f));
  world.Step(2);
  EXPECT_FALSE(pressed->GetActiveSelf());
  input.Up();
  ASSERT_TRUE(input.RunUntilIdle());
  EXPECT_EQ(clicks, 1);
}
