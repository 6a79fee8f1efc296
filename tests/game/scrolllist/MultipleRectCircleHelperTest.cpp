// The grid list: rank sizes from the template, spacing and padding; ranks of the data growing
// and shrinking one at a time with edits; views past the data hidden by scale; rank recycling.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "ListRig.h"
#include "game/scrolllist/circle/MultipleRectCircleHelper.h"
#include "support/TestWorld.h"

using namespace scrolltest;
using testsupport::TestWorld;

namespace {

using Multiple = MultipleRectCircleHelper<int>;

class Opened : public Multiple {
 public:
  using Multiple::contentSite;
  using Multiple::Multiple;
  using Multiple::nowSeat;
  using Multiple::OnRefreshHandler;
};

// Content 500 wide, template 100 x 80, spacing 10 both ways, view 300 high, no padding.
struct GridRig {
  explicit GridRig(TestWorld& world, bool circle = false) : rig(world, SetupFor(circle)) {
    rig.content->SetSizeDelta({500, 0});
    static_cast<engine::RectTransform*>(rig.templ->GetTransform())->SetSizeDelta({100, 80});
    helper = std::make_unique<Opened>(rig.content, [this] {
      auto item = std::make_unique<CountingItem>();
      rig.items.push_back(item.get());
      return item;
    });
  }
  static ListSetup SetupFor(bool circle) {
    ListSetup setup;
    setup.view = 300;
    setup.circle = circle;
    setup.padLead = setup.padTail = 0;
    return setup;
  }
  Opened& Start(int count) {
    for (int i = 0; i < count; ++i) helper->AddItem(i, INT_MAX);
    helper->OnStart(nullptr);
    return *helper;
  }
  int Hidden() const {
    int hidden = 0;
    for (const CountingItem* item : rig.items) hidden += item->transform()->GetLocalScale().x == 0.0f;
    return hidden;
  }
  ListRig rig;
  std::unique_ptr<Opened> helper;
};

}  // namespace

TEST(MultipleRectCircleHelper, RanksComeFromTheTemplatePitchAndTheView) {
  TestWorld world;
  GridRig grid(world);
  EXPECT_EQ(grid.helper->wholeSize().Width, 110);
  EXPECT_EQ(grid.helper->wholeSize().Height, 90);
  EXPECT_EQ(grid.helper->maxRanks().Width, 4);   // trunc(510 / 110)
  EXPECT_EQ(grid.helper->maxRanks().Height, 5);  // ceil(300 / 90) + 1
  EXPECT_EQ(grid.rig.settings->initItems(), 20);
  EXPECT_EQ(grid.helper->autoRanks(), 4);
  EXPECT_EQ(grid.helper->itemLen(), 90);
  EXPECT_TRUE(grid.rig.scroll->vertical);
  EXPECT_FALSE(grid.rig.scroll->horizontal);
}

TEST(MultipleRectCircleHelper, EditsGrowAndShrinkTheDataOneRankAtATime) {
  TestWorld world;
  GridRig grid(world);
  Opened& helper = grid.Start(10);
  EXPECT_EQ(helper.cExtra().length, 3);
  EXPECT_EQ(helper.cExtra().totalItems, 12);
  // Positions 10 and 11 of the third rank and the eight views of ranks 4 and 5 are hidden.
  EXPECT_EQ(grid.Hidden(), 10);
  float three = grid.rig.content->GetRect().height;
  EXPECT_FLOAT_EQ(three, 3 * 90 - 10);

  helper.AddItem(10, INT_MAX);
  helper.AddItem(11, INT_MAX);
  EXPECT_EQ(helper.cExtra().length, 3);
  EXPECT_EQ(grid.Hidden(), 8);
  helper.AddItem(12, INT_MAX);
  EXPECT_EQ(helper.cExtra().length, 4);
  EXPECT_EQ(helper.cExtra().totalItems, 16);
  EXPECT_FLOAT_EQ(grid.rig.content->GetRect().height, three + 90);
  helper.DelItem(0);
  EXPECT_EQ(helper.cExtra().length, 3);
  EXPECT_FLOAT_EQ(grid.rig.content->GetRect().height, three);
  // A view hidden at the end of the data shows an entry again once there is one for it.
  EXPECT_EQ(grid.Hidden(), 8);
}

TEST(MultipleRectCircleHelper, ScrollingPastARankRecyclesItAndTheCircularRankAfterTheLastStartsAgain) {
  TestWorld world;
  GridRig grid(world, true);
  Opened& helper = grid.Start(30);
  int site = helper.contentSite();
  helper.nowSeat(helper.nowSeat() + 150.0f);
  helper.OnRefreshHandler(glm::vec2(0.0f));
  EXPECT_EQ(grid.rig.settings->dataIdx(), 4);
  EXPECT_EQ(grid.rig.settings->itemIdx(), 4);
  EXPECT_EQ(helper.contentSite(), site + 90);
  // The ring holds 20 of the 32 rounded-up positions: the tail rank now shows 20 .. 23.
  EXPECT_EQ(grid.rig.content->GetChild(grid.rig.content->GetChildCount() - 1)->GetGameObject()->GetName(),
            "Item23");
  // Updating an entry off screen changes the data only.
  int before = grid.rig.items[0]->updates + grid.rig.items[1]->updates;
  helper.UpdateItem(99, 29);
  EXPECT_EQ(grid.rig.items[0]->updates + grid.rig.items[1]->updates, before);
  EXPECT_EQ(helper.dataSet()[29], 99);
}

TEST(MultipleRectCircleHelper, AnimatedIndexMoveStepsRankByRankWithTheScrollViewOff) {
  TestWorld world;
  GridRig grid(world);
  Opened& helper = grid.Start(30);
  int arrived = 0;
  helper.toLocationEvent().AddListener(engine::Action<>([&arrived] { ++arrived; }));
  helper.ToLocation(8, true);
  world.Step(2);
  EXPECT_FALSE(grid.rig.scroll->GetEnabled());
  EXPECT_EQ(grid.rig.settings->dataIdx(), 0);
  world.Step(120);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(grid.rig.settings->dataIdx(), 8);
  EXPECT_EQ(helper.contentSite(), 2 * 90);
  EXPECT_TRUE(grid.rig.scroll->GetEnabled());
  EXPECT_EQ(grid.rig.content->GetChild(0)->GetGameObject()->GetName(), "Item8");
}
