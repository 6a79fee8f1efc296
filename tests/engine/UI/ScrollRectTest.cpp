#include "engine/UI/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Input/Input.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"
#include "UiTestScene.h"

using namespace engine;

namespace {

// A 400 x 300 view over a column of 30 items 40 high with 10 padding top and bottom: 1220 high.
struct ListScene {
  testsupport::TestWorld world;
  testsupport::InputDriver input{world};
  Canvas* canvas = uitest::MakeCanvas(world);
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;

  ListScene() {
    view = uitest::MakeRect(world, canvas, "View", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300});
    view->GetGameObject()->AddComponent<Image>();
    content = uitest::MakeRect(world, view, "Content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 0});
    auto* layout = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    layout->padding = {0, 0, 10, 10};
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    auto* fitter = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 30; ++i) {
      uitest::MakeImage(world, content, "Item" + std::to_string(i), {0, 0}, {100, 40});
    }
    scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content);
    scroll->horizontal = false;
  }
  static glm::vec2 Px(glm::vec2 canvasPoint) { return glm::vec2(960, 540) + canvasPoint * 1.5f; }
  float Y() const { return content->GetAnchoredPosition().y; }
};

}  // namespace

TEST(ScrollRect, LayoutGroupAndFitterBuildTheList) {
  ListScene s;
  LayoutRebuilder::ForceRebuildLayoutImmediate(s.content);
  EXPECT_FLOAT_EQ(s.content->GetRect().height, 1220);
  auto* item3 = dynamic_cast<RectTransform*>(s.content->GetChild(3));
  EXPECT_EQ(item3->GetRect().size(), glm::vec2(400, 40));  // width controlled and expanded
  // Anchored to the content's top-left corner, pivot in the middle.
  EXPECT_EQ(item3->GetAnchoredPosition(), glm::vec2(200, -(10 + 3 * 40 + 20)));
  EXPECT_EQ(s.scroll->GetVerticalNormalizedPosition(), 1.0f);  // at the top
  // The item under a point, found by ray cast: view top is 150 above the centre; item 2
  // spans 90..130 below the top.
  auto hits = EventSystem::RaycastAllAt(ListScene::Px({0, 150 - 110}));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject->GetName(), "Item2");
}

TEST(ScrollRect, DragScrollsThenInertiaGlidesToRest) {
  ListScene s;
  s.world.Step();
  // Up 150 canvas units (225 pixels, 15 a frame) in 0.25 s, then let go. The drag begins on the
  // first move (past the 10 pixel threshold) and follows the pointer from there: 140 units.
  s.input.Drag(ListScene::Px({0, -50}), ListScene::Px({0, 100}), 0.25);
  for (int i = 0; i < 60 && !(engine::Input::GetTouchCount() == 1 &&
                              engine::Input::GetTouch(0).phase == TouchPhase::Ended); ++i) {
    s.world.Step();
  }
  ASSERT_FALSE(s.scroll->IsDragging());
  glm::vec2 v0 = s.scroll->GetVelocity();
  ASSERT_GT(v0.y, 100.0f);
  EXPECT_EQ(v0.x, 0.0f);
  // The release frame already glided once.
  float atRelease = s.Y() - v0.y / 60;
  EXPECT_NEAR(atRelease, 140.0f, 1e-2);
  // Each frame keeps 0.135^(1/60) of the velocity and moves by it.
  float y = s.Y(), v = v0.y;
  for (int i = 0; i < 5; ++i) {
    s.world.Step();
    v *= std::pow(0.135f, 1.0f / 60);
    y += v / 60;
    EXPECT_NEAR(s.scroll->GetVelocity().y, v, v * 1e-4) << "frame " << i;
    EXPECT_NEAR(s.Y(), y, 1e-2) << "frame " << i;
  }
  s.world.StepSeconds(6);
  EXPECT_EQ(s.scroll->GetVelocity(), glm::vec2(0));
  float rest = s.Y();
  EXPECT_GT(rest, atRelease + 10);
  s.world.Step(10);
  EXPECT_EQ(s.Y(), rest);
}

TEST(ScrollRect, ElasticEndsSpringBackAndClampedEndsHold) {
  ListScene s;
  s.world.Step();
  int changes = 0;
  s.scroll->onValueChanged.AddListener([&](glm::vec2) { ++changes; });
  // Pull the top of the list down 100 units: the rubber band gives less than that.
  s.input.Drag(ListScene::Px({0, 0}), ListScene::Px({0, -100}), 0.2, 0, false);
  for (int i = 0; i < 30; ++i) s.world.Step();
  EXPECT_LT(s.Y(), -10.0f);
  EXPECT_GT(s.Y(), -100.0f + 10.0f / 1.5f);
  s.input.Up();
  s.world.StepSeconds(2);
  EXPECT_NEAR(s.Y(), 0.0f, 1e-3);
  EXPECT_GT(changes, 0);

  // The spring landed on the end, so a fling right after it is not spent on the spring.
  // Flung far past the bottom end (920 is the last position), it comes back to it.
  s.scroll->SetVelocity({0, 20000});
  s.world.StepSeconds(3);
  EXPECT_NEAR(s.Y(), 920.0f, 1e-3);
  EXPECT_NEAR(s.scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-5);

  // Clamped: never beyond the end, not even for a frame.
  s.scroll->movementType = ScrollRect::MovementType::Clamped;
  s.scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(s.Y(), 460.0f, 1e-3);
  s.scroll->SetVelocity({0, 20000});
  for (int i = 0; i < 120; ++i) {
    s.world.Step();
    ASSERT_LE(s.Y(), 920.0f + 1e-3);
  }
  EXPECT_NEAR(s.Y(), 920.0f, 1e-3);
}

TEST(ScrollRect, ProgrammaticDragCallsMoveContent) {
  ListScene s;
  s.world.Step();
  PointerEventData e(EventSystem::GetCurrent());
  e.position = ListScene::Px({0, 0});
  s.scroll->OnBeginDrag(e);
  e.position = ListScene::Px({0, 60});
  s.scroll->OnDrag(e);
  EXPECT_NEAR(s.Y(), 60.0f, 1e-3);
  s.scroll->OnEndDrag(e);
  s.scroll->OnBeginDrag(e);  // end then begin again restarts from here
  e.position = ListScene::Px({0, 90});
  s.scroll->OnDrag(e);
  EXPECT_NEAR(s.Y(), 90.0f, 1e-3);
  s.scroll->OnEndDrag(e);
  EXPECT_FALSE(s.scroll->IsDragging());
}
