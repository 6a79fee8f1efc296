// The shipped title and loading screen: the loading fade-in shows the loading canvas over the
// title and takes the title away; the fade-out, once the battlefield is in place, takes the
// loading canvas away, so neither stays over the battle.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Text.h"
#include "game/menus/LoadingView.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

TEST(LoadingPanel, FadesShowTheLoadingCanvasThenLeaveNothingOverTheBattle) {
  testsupport::TestWorld w;
  testsupport::ShippedContent shipped;
  engine::GameObject* panel = w.Instantiate("NEW_Prefabs/LoadingPanel_EN");
  ASSERT_NE(panel, nullptr);
  auto* view = panel->GetComponent<LoadingView>();
  ASSERT_NE(view, nullptr);
  engine::GameObject* title = panel->GetTransform()->Find("SplashCanvas")->GetGameObject();
  engine::GameObject* loading = view->goCanvas.Get();
  ASSERT_NE(loading, nullptr);
  w.Step(2);
  EXPECT_TRUE(title->GetActiveInHierarchy());
  EXPECT_FALSE(loading->GetActiveInHierarchy());

  // A fade-out with the loading canvas hidden does nothing.
  view->showLoadingView(false, "out");
  w.StepSeconds(1.0);
  EXPECT_TRUE(title->GetActiveInHierarchy());

  view->showLoadingView(false, "in");
  w.Step(1);
  EXPECT_TRUE(loading->GetActiveInHierarchy());
  w.StepSeconds(1.0);
  EXPECT_FALSE(title->GetActiveInHierarchy());
  EXPECT_TRUE(loading->GetActiveInHierarchy());
  auto* text = loading->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::Text>();
  EXPECT_NEAR(text->GetShownColor().a, 1.0f, 1e-3);

  view->showLoadingView(false, "out");
  w.StepSeconds(1.0);
  EXPECT_FALSE(loading->GetActiveInHierarchy());
  EXPECT_FALSE(title->GetActiveInHierarchy());
}
