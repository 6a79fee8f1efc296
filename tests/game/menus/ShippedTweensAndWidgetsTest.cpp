// The self-running tweens and widgets the shipped panels carry: the quit panels' fade (on real
// time, so it runs while game time is stopped), the start button's pop, the splash button's
// slide, the weapon button's bobbing hand, the decline button that fits its words and the fly
// icon's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/menus/UnderlineButton.h"
#include "game/menus/SequenceOfFramesAni.h"
#include "engine/UI/Image.h"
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

// The hand prompt over the battle view's weapon button bobs between its two heights for as
// long as it shows, and the weapon-attribute fly icon of the score HUD flickers through its
// frames. (Taken out of their panels, which the view and the fly effect keep hidden until a
// battle shows them.)
TEST(TweenMoveRectTransformY, ShippedHandPromptBobsAndFlyIconFlickers) {
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  engine::GameObject* view = world.Instantiate("Prefabs/UI/ShootRootPanelCompared");
  engine::RectTransform* hand = RectOf(Child(view, "BtnWeapon/HandPrompt"));
  ASSERT_NE(hand, nullptr);
  engine::GameObject* canvas = world.Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  hand->SetParent(canvas->GetTransform(), false);
  hand->GetGameObject()->SetActive(true);
  float low = 0.0f, high = -100.0f;
  for (int i = 0; i < 120; ++i) {  // two seconds: two trips up and two down
    world.Step(1);
    low = std::min(low, hand->GetAnchoredPosition().y);
    high = std::max(high, hand->GetAnchoredPosition().y);
  }
  EXPECT_NEAR(low, -60.0f, 1.0f);
  EXPECT_NEAR(high, -40.0f, 1.0f);
  EXPECT_FLOAT_EQ(hand->GetAnchoredPosition().x, -40.0f);

  engine::GameObject* hud = world.Instantiate("NEW_Prefabs/BattleNormalPanel");
  engine::GameObject* icon = Child(hud, "bottom/weaponAttribute/Icon");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->GetComponent<SequenceOfFramesAni>(), nullptr);
  icon->GetTransform()->SetParent(canvas->GetTransform(), false);
  icon->SetActive(true);
  auto* image = icon->GetComponent<engine::Image>();
  std::string seen;
  for (int i = 0; i < 30; ++i) {
    world.Step(1);
    const std::string name = image->sprite ? image->sprite->GetName() : "";
    if (seen.find(name + " ") == std::string::npos) seen += name + " ";
  }
  EXPECT_NE(seen.find("Coin "), std::string::npos) << seen;
  EXPECT_NE(seen.find("Glow "), std::string::npos) << seen;
}
