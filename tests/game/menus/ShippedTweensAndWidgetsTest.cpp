// The self-running tweens and widgets the shipped panels carry: the quit panels' fade (on real
// time, so it runs while game time is stopped), the start button's pop, the splash button's
// slide and the decline button that fits its words.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/menus/UnderlineButton.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace {

engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
  engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
  return t ? t->GetGameObject() : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->GetTransform()) : nullptr;
}

}  // namespace

// With game time stopped, each quit panel fades from 0.3 to 1 in 0.3 s and takes touches all
// the while (its buttons stay pressable as it fades).
TEST(TweenCanvasAlpha, ShippedQuitPanelsFadeInWhileGameTimeIsStopped) {
  for (const char* path : {"NEW_Prefabs/ShootQuitPanel", "NEW_Prefabs/GameQuitPanel"}) {
    SCOPED_TRACE(path);
    testsupport::TestWorld world;
    testsupport::ShippedContent shipped;
    engine::Time::SetTimeScale(0.0f);
    engine::GameObject* panel = world.Instantiate(path);
    ASSERT_NE(panel, nullptr);
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.3f);
    world.Step(9);  // 0.15 s
    EXPECT_GT(group->GetAlpha(), 0.5f);
    EXPECT_LT(group->GetAlpha(), 0.8f);
    EXPECT_TRUE(group->blocksRaycasts);
    world.Step(12);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    engine::Time::SetTimeScale(1.0f);
  }
}

// The splash's enter button slides 30 units up after a short delay; the start button pops to
// full size.
TEST(TweenMoveRectTransformOffset, ShippedButtonsMoveOnTheirOwn) {
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  engine::GameObject* splash = world.Instantiate("NEW_Prefabs/SplashPanel");
  engine::RectTransform* sure = RectOf(Child(splash, "SureButton"));
  ASSERT_NE(sure, nullptr);
  world.Step(6);  // inside the delay
  EXPECT_FLOAT_EQ(sure->GetAnchoredPosition().y, -280.0f);
  world.Step(60);
  EXPECT_NEAR(sure->GetAnchoredPosition().y, -250.0f, 1.0f);

  engine::GameObject* menu = world.Instantiate("NEW_Prefabs/MainPanel");
  engine::GameObject* start = Child(menu, "EnterButton");
  ASSERT_NE(start, nullptr);
  start->SetActive(true);
  EXPECT_LT(start->GetTransform()->GetLocalScale().x, 0.9f);
  world.Step(40);
  EXPECT_NEAR(start->GetTransform()->GetLocalScale().x, 1.0f, 1e-3f);
}

// The out-of-bullets panel's decline button is as wide as its words.
TEST(UnderlineButton, ShippedWidgetsOnTheirPanels) {
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  engine::GameObject* panel = world.Instantiate("NEW_Prefabs/ReplenishBulletPanel");
  engine::GameObject* decline = Child(panel, "Frame/UnderlineButton");
  ASSERT_NE(decline, nullptr);
  auto* button = decline->GetComponent<UnderlineButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->m_contentText);
  world.Step(1);
  EXPECT_FLOAT_EQ(RectOf(decline)->GetSizeDelta().x, button->m_contentText->GetPreferredWidth());
  EXPECT_LT(RectOf(decline)->GetSizeDelta().x, 300.0f);
  EXPECT_FLOAT_EQ(RectOf(decline)->GetSizeDelta().y, 80.0f);
}
