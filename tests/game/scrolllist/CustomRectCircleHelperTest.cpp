// The custom-position list: the designer pattern turned into offsets from the start edge in
// every direction, group pitch and content length, positions before and past the data in a
// circular list, and recycling as the seat moves.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "ListRig.h"
#include "game/scrolllist/circle/CustomRectCircleHelper.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace scrolltest;
using testsupport::TestWorld;

namespace {

using Custom = CustomRectCircleHelper<int>;

class Opened : public Custom {
 public:
  using Custom::Custom;
  using Custom::headItemSeat;
  using Custom::nowSeat;
  using Custom::OnRefreshHandler;
};

std::unique_ptr<Opened> MakeCustom(ListRig& rig, std::vector<glm::vec2> pattern) {
  return std::make_unique<Opened>(
      rig.content,
      [&rig] {
        auto item = std::make_unique<CountingItem>();
        rig.items.push_back(item.get());
        return item;
      },
      std::move(pattern));
}

}  // namespace

TEST(CustomRectCircleHelper, PatternBecomesOffsetsFromTheStartEdgeInEveryDirection) {
  struct Case {
    ScrollDir dir;
    std::vector<glm::vec2> given, turned;
    glm::vec2 templAnchor;
  } cases[] = {
      {ScrollDir::TopToBottom, {{0, 50}, {0, 10}}, {{0, 0}, {0, -40}}, {0, 1}},
      {ScrollDir::BottomToTop, {{0, 50}, {0, 10}}, {{0, 0}, {0, 40}}, {0, 0}},
      {ScrollDir::LeftToRight, {{50, 5}, {10, 20}}, {{0, -20}, {40, -5}}, {0, 1}},
      {ScrollDir::RightToLeft, {{50, 5}, {10, 20}}, {{0, -20}, {-40, -5}}, {1, 1}},
  };
  for (const Case& c : cases) {
    TestWorld world;
    ListSetup setup;
    setup.dir = c.dir;
    setup.spacing = 10;
    setup.padLead = setup.padTail = 0;
    ListRig rig(world, setup);
    auto helper = MakeCustom(rig, c.given);
    EXPECT_EQ(helper->itemsPos(), c.turned) << static_cast<int>(c.dir);
    EXPECT_EQ(rig.settings->_itemsPos, c.turned);
    // Group pitch 40 + spacing 10 in a view of 400: two points times trunc(400 / 50 + 1).
    EXPECT_FLOAT_EQ(helper->itemsRect(), 50.0f);
    EXPECT_EQ(rig.settings->initItems(), 2 * 9);
    auto* templ = static_cast<engine::RectTransform*>(rig.templ->GetTransform());
    EXPECT_EQ(templ->GetPivot(), c.templAnchor);
    EXPECT_EQ(rig.scroll->vertical, IsVertical(c.dir));
    EXPECT_EQ(rig.scroll->horizontal, !IsVertical(c.dir));
  }
}

TEST(CustomRectCircleHelper, ContentLengthCountsWholeGroupsAndThePartOfTheLast) {
  for (bool circle : {false, true}) {
    TestWorld world;
    ListSetup setup;
    setup.circle = circle;
    setup.spacing = 6;
    setup.padLead = 10, setup.padTail = 20;
    ListRig rig(world, setup);
    // Three points 0, 30 and 70 down: pitch 70 + 6.
    auto helper = MakeCustom(rig, {{0, 0}, {0, 30}, {0, 70}});
    for (int i = 0; i < 7; ++i) helper->AddItem(i, INT_MAX);
    helper->OnStart(nullptr);
    float border = circle ? 800.0f : 30.0f;
    // Two whole groups, the seventh entry adds the distance from point 0 to itself plus spacing.
    float expected = border + 2 * 76.0f + 6.0f - (circle ? 0.0f : 6.0f);
    EXPECT_FLOAT_EQ(helper->getContentRect(), expected) << circle;
    EXPECT_FLOAT_EQ(rig.content->GetRect().height, expected);
  }
}

TEST(CustomRectCircleHelper, CircularListDrawsPositionsBeforeAndPastTheDataOneSpanAway) {
  TestWorld world;
  ListSetup setup;
  setup.circle = true;
  setup.spacing = 10;
  setup.view = 100;
  ListRig rig(world, setup);
  auto helper = MakeCustom(rig, {{0, 0}, {20, 0}});
  for (int i = 0; i < 6; ++i) helper->AddItem(i, INT_MAX);
  helper->OnStart(nullptr);
  // Pitch 10 (one row of two, no height) ... the span is the data's length without the border.
  float span = helper->getContentRect() - 200.0f;
  glm::vec2 first = helper->SetItemPos(0), last = helper->SetItemPos(5);
  EXPECT_FLOAT_EQ(helper->SetItemPos(-1).y, last.y + span);
  EXPECT_FLOAT_EQ(helper->SetItemPos(6).y, first.y - span);
  EXPECT_FLOAT_EQ(helper->SetItemPos(-1).x, 20.0f);
}

TEST(CustomRectCircleHelper, ScrollingRecyclesTheHeadViewAndJumpsReachAnIndex) {
  TestWorld world;
  ListSetup setup;
  setup.view = 200;
  setup.itemLen = 40;
  setup.spacing = 50;
  setup.padLead = setup.padTail = 0;
  ListRig rig(world, setup);
  // Two views per row, rows 50 apart: two times trunc(200 / 50 + 1) views.
  auto helper = MakeCustom(rig, {{0, 0}, {100, 0}});
  for (int i = 0; i < 40; ++i) helper->AddItem(i, INT_MAX);
  helper->OnStart(nullptr);
  EXPECT_EQ(rig.settings->initItems(), 10);
  helper->nowSeat(105.0f);
  helper->OnRefreshHandler(glm::vec2(0.0f));
  // Rows 0 and 1 (seats 0 and 50, 40 long) have left the view; row 2 at seat 100 is the head.
  EXPECT_EQ(rig.settings->dataIdx(), 4);
  EXPECT_FLOAT_EQ(helper->headItemSeat(), 100.0f);
  EXPECT_EQ(rig.HeadName(), "Item4");
  EXPECT_EQ(rig.content->GetChildCount(), 10);
  helper->ToLocation(0, false);
  EXPECT_EQ(rig.settings->dataIdx(), 0);
  EXPECT_EQ(rig.HeadName(), "Item0");
  testsupport::LogCapture log;
  helper->ToLocation(helper->nowSeat() + 0.05f, false, -1.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ToLocation Has Arrived!"));
}
