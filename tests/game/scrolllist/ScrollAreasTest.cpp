// The grid areas' adaptation models, the page view's pages and drag steps, and the centring
// view's nearest child, on plain values.
#include <gtest/gtest.h>

#include <vector>

#include "game/scrolllist/areas/PageView.h"
#include "game/scrolllist/areas/ScrollRectCenter.h"
#include "game/scrolllist/areas/ScrollableAreaBase.h"

TEST(ScrollableAreaController, AdaptationModelsFitTheGridToTheScreen) {
  GridMetrics cell{3, 30.0f, 25.0f, {0.0f, 0.0f}, 1.0f};
  glm::vec2 reference(1280, 720);
  // The first fields are the inputs to AdaptGrid; those from columns on are the grid expected
  // back.
  struct Case {
    const char* name;
    AdapationType type;
    bool horizontal, reverse;
    glm::vec2 viewport, screen;
    int columns;
    float width, height, offsetX, offsetY, scale;
  } cases[] = {
      {"default", AdapationType::Default, false, false, {100, 100}, {2400, 1080}, 3, 30, 25, 0, 0, 1},
      {"wide screen scales",
       AdapationType::Scale,
       false,
       false,
       {100, 100},
       {2400, 1080},
       3,
       37.5f,
       31.25f,
       0,
       0,
       1.25f},
      {"tall screen keeps", AdapationType::Scale, false, false, {100, 100}, {1280, 960}, 3, 30, 25, 0, 0, 1},
      {"columns stretch",
       AdapationType::ModifyColumns,
       false,
       false,
       {100, 100},
       {1920, 1080},
       3,
       100.0f / 3,
       25,
       (100.0f / 3 - 30) / 2,
       0,
       1},
      {"rows stretch (reverse)",
       AdapationType::ModifyColumns,
       true,
       true,
       {100, 100},
       {1920, 1080},
       4,
       30,
       25,
       0,
       0,
       1},
      {"rows stretch by reference",
       AdapationType::ModifyColumns,
       true,
       false,
       {100, 90},
       {1920, 1080},
       3,
       30,
       90.0f / (720.0f * 3 / 3) * 30,
       0,
       90.0f / 720 * 2.5f,
       1},
  };
  // Wide screen: 2400/1080 is 1.25 times 1280/720, so the cell grows by 1.25, while 1280/960 is
  // narrower than the reference and keeps scale 1. Columns: three 30-wide cells fit in 100, each
  // stretches to 33.33, and half the 3.33 gained becomes the offset. In reverse, four 25-high rows
  // fill 100 exactly, so nothing stretches.
  for (const Case& c : cases) {
    auto m = AdaptGrid(c.type, c.horizontal, c.reverse, cell, c.viewport, reference, c.screen);
    // The assertion ends the whole test on an empty result, so the lines below never dereference
    // one; the name tells which row failed.
    ASSERT_TRUE(m.has_value()) << c.name;
    EXPECT_EQ(m->columns, c.columns) << c.name;
    EXPECT_NEAR(m->cellWidth, c.width, 1e-4) << c.name;
    EXPECT_NEAR(m->cellHeight, c.height, 1e-4) << c.name;
    EXPECT_NEAR(m->cellOffset.x, c.offsetX, 1e-4) << c.name;
    EXPECT_NEAR(m->cellOffset.y, c.offsetY, 1e-4) << c.name;
    EXPECT_FLOAT_EQ(m->scale, c.scale) << c.name;
  }
  // The stretched columns keep their offset with no real screen size given. The tolerance covers
  // 1.67 standing for 1.6667.
  EXPECT_NEAR(AdaptGrid(AdapationType::ModifyColumns, false, false, cell, {100, 100}, reference, {})
                  .value()
                  .cellOffset.x,
              1.67f, 0.005f);
  // A viewport narrower than one cell, and a model that needs the scaler without one.
  EXPECT_FALSE(
      AdaptGrid(AdapationType::ModifyColumns, false, false, cell, {20, 100}, reference, {}).has_value());
  EXPECT_FALSE(AdaptGrid(AdapationType::Scale, false, false, cell, {100, 100}, std::nullopt, {2400, 1080})
                   .has_value());
}

TEST(PageView, PagePositionsAndDragSteps) {
  // Five pages of 100 in 500 leave 400 to scroll, so neighbouring pages lie 0.25 apart. With one
  // page or none, the list still holds both ends, 0 and 1.
  EXPECT_EQ(PageView::PagePositions(500, 100, 5), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(PageView::PagePositions(100, 100, 1), (std::vector<float>{0, 1}));
  EXPECT_EQ(PageView::PagePositions(0, 100, 0), (std::vector<float>{0, 1}));
  // Below one page the sensitivity of 0.7 decides: 0.4 reaches 1.1 and turns a page, 0.2 reaches
  // only 0.9 and does not. From one page on, the fraction is dropped, so 2.9 gives 2. Negative
  // drags mirror this.
  struct Case {
    float pages;
    int step;
  } cases[] = {{0.4f, 1}, {0.2f, 0}, {1.6f, 1}, {2.9f, 2}, {-0.4f, -1}, {-0.2f, 0}, {-1.6f, -1}, {0.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(PageView::DragStep(c.pages, 0.7f), c.step) << c.pages;
}

TEST(ScrollRectCenter, NearestChildWinsAndTiesKeepTheEarlier) {
  std::vector<float> positions = {100, -10, -120};
  int index = 0;
  EXPECT_FLOAT_EQ(ScrollRectCenter::FindClosest(positions, -50, index), -10);
  EXPECT_EQ(index, 1);
  // 45 lies 55 away from both 100 and -10, so the earlier entry, index 0, is kept.
  EXPECT_FLOAT_EQ(ScrollRectCenter::FindClosest(positions, 45, index), 100);  // halfway
  EXPECT_EQ(index, 0);
  EXPECT_FLOAT_EQ(ScrollRectCenter::FindClosest(positions, -500, index), -120);
  EXPECT_EQ(index, 2);
  // An empty list returns 0, which could also be a real position, so only the index of -1 tells
  // that nothing was found.
  EXPECT_FLOAT_EQ(ScrollRectCenter::FindClosest({}, 3, index), 0);
  EXPECT_EQ(index, -1);
}
