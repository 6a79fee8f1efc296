#include "engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/Input/Screen.h"
#include "support/TestWorld.h"
#include "UiTestScene.h"

using namespace engine;

namespace {
void ExpectCorners(const RectTransform* rt, glm::vec2 bl, glm::vec2 tr, const char* what) {
  auto c = rt->GetWorldCorners();
  EXPECT_NEAR(c[0].x, bl.x, 1e-3) << what;
  EXPECT_NEAR(c[0].y, bl.y, 1e-3) << what;
  EXPECT_NEAR(c[2].x, tr.x, 1e-3) << what;
  EXPECT_NEAR(c[2].y, tr.y, 1e-3) << what;
  EXPECT_NEAR(c[1].x, bl.x, 1e-3) << what;  // upper left
  EXPECT_NEAR(c[1].y, tr.y, 1e-3) << what;
}
}  // namespace

TEST(RectTransform, CornersOnAScaledOverlayCanvas) {
  testsupport::TestWorld w;
  Canvas* canvas = uitest::MakeCanvas(w);
  // 1920 x 1080 over 1280 x 720: 1.5 pixels per unit, canvas centre at (960, 540).
  EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.5f);
  ExpectCorners(canvas->GetRectTransform(), {0, 0}, {1920, 1080}, "canvas");
  EXPECT_EQ(canvas->GetRectTransform()->GetRect().size(), glm::vec2(1280, 720));

  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    glm::vec2 bl, tr;  // world corners, computed by hand
  } cases[] = {
      {"centred point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {900, 532.5f}, {1050, 607.5f}},
      {"stretched, top-left pivot", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {-20, -40}, {7.5f, 52.5f}, {1897.5f, 1072.5f}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1605, 915}, {1905, 1065}},
      {"bottom edge stretched", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-100, 60}, {75, 45}, {1845, 135}},
  };
  for (const auto& c : cases) {
    RectTransform* rt = uitest::MakeRect(w, canvas, c.what, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectCorners(rt, c.bl, c.tr, c.what);
  }

  // Nested: a bar stretched across the top-right rect, 20 high, 10 below its middle.
  RectTransform* corner = uitest::MakeRect(w, canvas, "corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
  RectTransform* bar = uitest::MakeRect(w, corner, "bar", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, -10}, {0, 20});
  ExpectCorners(bar, {1605, 960}, {1905, 990}, "nested");
  EXPECT_EQ(bar->GetRect(), Rect(-100, -10, 200, 20));

  // Offsets: 10 in from the left, 20 up from the bottom, 30 and 40 in from the other edges.
  RectTransform* inset = uitest::MakeRect(w, canvas, "inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  inset->SetOffsetMin({10, 20});
  inset->SetOffsetMax({-30, -40});
  EXPECT_EQ(inset->GetSizeDelta(), glm::vec2(-40, -60));
  EXPECT_EQ(inset->GetAnchoredPosition(), glm::vec2(-10, -10));
  ExpectCorners(inset, {15, 30}, {1875, 1020}, "offsets");
}

TEST(RectTransform, ScalerMatchesWidthAndHeightOnALogScale) {
  testsupport::TestWorld w;
  Screen::SetResolution(2400, 1080);
  Canvas* canvas = uitest::MakeCanvas(w);
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  float expected = std::sqrt(2400.0f / 1280.0f * (1080.0f / 720.0f));
  EXPECT_NEAR(canvas->GetScaleFactor(), expected, 1e-5);
  ExpectCorners(canvas->GetRectTransform(), {0, 0}, {2400, 1080}, "canvas fills the screen");
  RectTransform* box = uitest::MakeRect(w, canvas, "box", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
  auto c = box->GetWorldCorners();
  EXPECT_NEAR(c[2].x - c[0].x, 100 * expected, 1e-3);
  scaler->matchWidthOrHeight = 1.0f;  // height only: 1.5
  ExpectCorners(box, {1200 - 75, 540 - 75}, {1200 + 75, 540 + 75}, "height match");
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  ExpectCorners(box, {1100, 440}, {1300, 640}, "constant pixel size");
}

TEST(RectTransform, ChildrenFollowParentResizeAndTransformMovesReadBack) {
  testsupport::TestWorld w;
  Canvas* canvas = uitest::MakeCanvas(w);
  RectTransform* panel = uitest::MakeRect(w, canvas, "panel", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100});
  RectTransform* fill = uitest::MakeRect(w, panel, "fill", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  RectTransform* right = uitest::MakeRect(w, panel, "right", {1, .5f}, {1, .5f}, {1, .5f}, {0, 0}, {10, 10});
  panel->SetSizeDelta({400, 100});
  // Read through the plain Transform: the stretched child grew, the right-anchored one moved.
  EXPECT_EQ(fill->GetRect().size(), glm::vec2(400, 100));
  EXPECT_FLOAT_EQ(right->GetLocalPosition().x, 200);
  EXPECT_NEAR(right->GetPosition().x, 960 + 1.5f * 200, 1e-3);

  // A move made through the Transform interface becomes the anchored position.
  static_cast<Transform*>(right)->SetLocalPosition({150, 5, 0});
  EXPECT_EQ(right->GetAnchoredPosition(), glm::vec2(-50, 5));
  // Re-parenting without keeping the world pose keeps the anchored position.
  right->SetParent(canvas->GetTransform(), false);
  EXPECT_EQ(right->GetAnchoredPosition(), glm::vec2(-50, 5));
  EXPECT_FLOAT_EQ(right->GetLocalPosition().x, 640 - 50);
  // Inset and size from the top edge, as the layout groups place children.
  right->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
  ExpectCorners(right, {960 + 1.5f * 580, 1080 - 1.5f * 50}, {960 + 1.5f * 590, 1080 - 1.5f * 20}, "top inset");
}
