// The level wheel's seats, the level map's page building and the entry pop-up's stamina gate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/GameObject.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/UIEnum.h"
#include "game/data/PhysicalContrl.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/LevelsMaker.h"
#include "game/menus/MapPage.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using UIPlugs::ScrollCircleMaker::LevelItem;

namespace {

std::vector<StageWrapperData> Levels(int count) {
  std::vector<StageWrapperData> levels;
  for (int id = 1; id <= count; ++id) {
    StageWrapperData w;
    w.challengeData = kelvo::ChallengeDataDefine{};
    w.challengeData->ID = id;
    levels.push_back(w);
  }
  return levels;
}

std::vector<std::vector<glm::vec2>> Layouts(int first, int second) {
  std::vector<std::vector<glm::vec2>> layouts(2);
  for (int i = 0; i < first; ++i) layouts[0].push_back({10.0f * i, 100.0f * i});
  for (int i = 0; i < second; ++i) layouts[1].push_back({20.0f * i, 120.0f * i});
  return layouts;
}

}  // namespace

TEST(LevelItem, SeatsStepBy200With210AfterEveryLevelEndingIn9) {
  struct Case {
    int level;
    float seat;
  };
  for (Case c : {Case{1, 0}, {2, 200}, {9, 1600}, {10, 1810}, {11, 2010}, {19, 3610}, {20, 3820}, {100, 19900}})
    EXPECT_EQ(LevelItem::GetLocation(c.level), c.seat) << c.level;
  // The visible part of each cell carries the extra 10 per ten levels, so cells line up with
  // their seats: the distance between two cells' visible parts equals their seats' distance.
  for (int level = 1; level < 60; ++level) {
    float cells = 200.0f + LevelItem::BgOffset(level + 1) - LevelItem::BgOffset(level);
    EXPECT_EQ(cells, LevelItem::GetLocation(level + 1) - LevelItem::GetLocation(level)) << level;
  }
}

TEST(MapPages, BuildStopsOncePagesReachTenLevelsBeyondProgress) {
  MapBuild build = BuildMapPages(Layouts(8, 7), Levels(50), 0, 0, 10);
  ASSERT_EQ(build.pages.size(), 2u);
  EXPECT_EQ(build.pages[0].items.size(), 8u);
  EXPECT_EQ(build.pages[1].items.size(), 7u);
  EXPECT_FALSE(build.pages[0].showRoad);
  EXPECT_FALSE(build.pages[1].showRoad);
  EXPECT_EQ(build.pages[1].bgIndex, 1);
  EXPECT_EQ(build.pages[1].items.back().Cfg.challengeData->ID, 15);
  // Level 1 is next: first position of the first page.
  EXPECT_EQ(build.next.pos, glm::vec2(0.0f));
  EXPECT_EQ(build.next.page, 0);

  // Further on the layouts come round again, the later round's first page with the road;
  // the level just played and the next one are remembered with their pages.
  build = BuildMapPages(Layouts(8, 7), Levels(50), 20, 20, 10);
  ASSERT_EQ(build.pages.size(), 4u);
  EXPECT_TRUE(build.pages[2].showRoad);
  EXPECT_EQ(build.pages[2].bgIndex, 0);
  EXPECT_EQ(build.played.page, 2);
  EXPECT_EQ(build.played.pos, glm::vec2(40.0f, 400.0f));  // level 20: fifth of page 3
  EXPECT_EQ(build.next.pos, glm::vec2(50.0f, 500.0f));
  EXPECT_EQ(build.passed.page, 2);

  // The next level beyond the list: nothing remembered; layouts without positions end the
  // build instead of looping.
  build = BuildMapPages(Layouts(8, 7), Levels(5), 5, 0, 10);
  EXPECT_EQ(build.next.pos, glm::vec2(0.0f));
  EXPECT_EQ(build.next.page, 0);
  EXPECT_EQ(BuildMapPages(Layouts(0, 0), Levels(5), 0, 0, 10).pages.size(), 2u);
  EXPECT_TRUE(BuildMapPages({}, Levels(5), 0, 0, 10).pages.empty());
}

TEST(EnterViewPanel, PlayWithoutStaminaRemovesThePopUpAndLoadsNothing) {
  testsupport::LogCapture log;
  testsupport::TestWorld world;
  std::vector<kelvo::UIEnum> opened;
  Messenger::AddListener<kelvo::UIEnum>("UI_OPEN", [&](kelvo::UIEnum e) { opened.push_back(e); });
  for (int stamina : {0, 1}) {
    PhysicalContrl::physicalVaule() = stamina;
    engine::GameObject* go = world.Create("LeveLEnterInfo");
    auto* panel = go->AddComponent<EnterViewPanel>();
    int loads = 0;
    StageWrapperData w = Levels(3)[2];
    panel->showEnterView(w, engine::Action<StageWrapperData*>([&](StageWrapperData* d) {
                           ++loads;
                           EXPECT_EQ(d->challengeData->ID, 3);
                         }));
    engine::Ref<engine::GameObject> popup(go);
    panel->OnClickEnter();
    world.Step();
    EXPECT_EQ(loads, stamina > 0 ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(popup), stamina > 0);
    if (popup) engine::Object::Destroy(popup.Get());
  }
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], kelvo::UIEnum::Battle);
  PhysicalContrl::physicalVaule() = 0;
}
