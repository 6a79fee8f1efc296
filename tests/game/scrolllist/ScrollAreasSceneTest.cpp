// The shipped scroll-areas test scene played headless through scripted touches: the level-map
// grid recycling lines, the page view gliding to a page, the weapon carousel turning a page
// with its tween and sound, and the centring view settling on the nearest child. The tests
// stand in for the owning views: they show the data and wire the arrow button.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "game/loading/SoundEngine.h"
#include "game/scrolllist/areas/PageView.h"
#include "game/scrolllist/areas/ScrollRectCenter.h"
#include "game/scrolllist/areas/ScrollView3DUtil.h"
#include "game/scrolllist/areas/ScrollableAreaController.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

namespace {

using scrolltest::Shipped;

TestWorld::Config ShippedScene() {
  TestWorld::Config c;
  for (const char* path :
       {"scenes/ScrollAreasTest.json", "resources/Prefabs/ScrollList/MapCell.json",
        "resources/Prefabs/ScrollList/PageCell.json", "resources/Sound/SE_CHANGEWEAPON.audio.json"})
    c.files.emplace_back(path, Shipped(path));
  return c;
}

// Canvas units to screen pixels on the default screen (1.5 pixels per unit).
glm::vec2 Px(glm::vec2 p) { return glm::vec2(960, 540) + p * 1.5f; }

std::vector<std::any> Items(int count) {
  std::vector<std::any> items;
  for (int i = 0; i < count; ++i) items.emplace_back(i);
  return items;
}

template <class T>
T* On(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go ? go->GetComponent<T>() : nullptr;
}

class ScrollAreasScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(world.LoadScene("ScrollAreasTest"), nullptr) << log.Text();
    world.Step();
  }
  testsupport::LogCapture log;
  TestWorld world{ShippedScene()};
  testsupport::InputDriver input{world};
};

std::set<int> IndicesInUse(const ScrollableAreaController& grid) {
  std::set<int> indices;
  for (const auto& cell : grid.cellsInUse)
    if (cell) indices.insert(cell->DataIndex());
  return indices;
}

}  // namespace

TEST_F(ScrollAreasScene, LevelMapGridRecyclesLinesWithinItsPool) {
  auto* grid = On<ScrollableAreaController>("Canvas/LevelMap");
  ASSERT_NE(grid, nullptr);
  grid->Init();
  grid->InitializeWithData(Items(40));
  // Viewport 100 high, cells 25: four lines plus a spare line of three.
  EXPECT_EQ(grid->visibleCellsRowCount, 4);
  EXPECT_EQ(grid->visibleCellsTotalCount, 15);
  EXPECT_EQ(grid->GetContentSize().y, 350.0f);
  engine::Transform* content = grid->content.Get();
  EXPECT_EQ(content->GetChildCount(), 16);
  EXPECT_EQ(content->GetChild(15)->GetGameObject()->GetName(), "Player");
  EXPECT_EQ(IndicesInUse(*grid), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // Cell 4 sits in column 1 of line 1, from the offset (5, -2).
  for (const auto& cell : grid->cellsInUse) {
    if (cell->DataIndex() != 4) continue;
    EXPECT_EQ(cell->GetTransform()->GetLocalPosition(), glm::vec3(105, -27, 0));
    EXPECT_EQ(std::any_cast<int>(cell->DataObject()), 4);
  }

  // Drag the map up past its end: the leading line stops at 14 - 4 - 1.
  input.Drag(Px({-400, 120}), Px({-400, 520}), 0.5);
  int highest = 0;
  for (int frame = 0; frame < 90; ++frame) {
    world.Step();
    highest = std::max(highest, grid->initialIndex);
    ASSERT_EQ(content->GetChildCount(), 16);
    ASSERT_LE(grid->cellsInUse.size() + grid->localCellsPool.size(), 15u);
  }
  EXPECT_EQ(highest, 9);
  EXPECT_EQ(grid->initialIndex, 9);
  std::set<int> expected;
  for (int i = 27; i < 42; ++i) expected.insert(i);
  EXPECT_EQ(IndicesInUse(*grid), expected);
  int shown = 0;
  for (const auto& cell : grid->cellsInUse) shown += cell->GetGameObject()->GetActiveSelf();
  EXPECT_EQ(shown, 13);  // 40 and 41 have no data and hide
  EXPECT_EQ(content->GetChild(15)->GetGameObject()->GetName(), "Player");

  // And back down to the start.
  input.Drag(Px({-400, 120}), Px({-400, -330}), 0.5);
  for (int frame = 0; frame < 90; ++frame) world.Step();
  EXPECT_EQ(grid->initialIndex, 0);
  EXPECT_EQ(*IndicesInUse(*grid).begin(), 0);
  EXPECT_EQ(grid->cellsInUse.size(), 15u);
}

TEST_F(ScrollAreasScene, PageViewGlidesToThePageADragReaches) {
  auto* pages = On<PageView>("Canvas/PageView");
  ASSERT_NE(pages, nullptr);
  std::vector<int> told;
  pages->OnPageChanged = engine::Action<int>([&told](int page) { told.push_back(page); });
  pages->InitializeWithData(Items(5));
  EXPECT_EQ(pages->posList, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  // Showing the list again keeps the pool and lays the pages out afresh.
  pages->InitializeWithData(Items(5));
  EXPECT_EQ(pages->posList.size(), 5u);
  EXPECT_EQ(pages->cellsInUse.size() + pages->localCellsPool.size(), 2u);  // the page in view plus a spare

  // A drag of 0.6 page to the left: 0.75 of the drag measure, plus the sensitivity, turns one.
  input.Drag(Px({280, 150}), Px({160, 150}), 0.3);
  ASSERT_TRUE(input.RunUntilIdle());
  EXPECT_EQ(pages->currentPageIndex, 1);
  EXPECT_FALSE(pages->stopMove);
  world.StepSeconds(0.3);
  EXPECT_TRUE(pages->stopMove);
  auto* scroll = On<engine::ScrollRect>("Canvas/PageView");
  EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.25f, 1e-4f);
  EXPECT_EQ(told, (std::vector<int>{1}));

  pages->PageTo(-1);
  pages->PageTo(5);
  pages->SetPage(1);
  EXPECT_EQ(told, (std::vector<int>{1}));
  pages->SetPage(4);
  EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 1.0f);
  EXPECT_EQ(told, (std::vector<int>{1, 4}));
}

TEST_F(ScrollAreasScene, WeaponCarouselTurnsAPageWithItsTweenAndSound) {
  auto* carousel = On<ScrollView3DUtil>("WeaponPages");
  ASSERT_NE(carousel, nullptr);
  carousel->SetMaxIndex(4);
  std::vector<int> told;
  carousel->OnPageChange = engine::Action<int>([&told](int page) { told.push_back(page); });
  auto* arrow = On<engine::Button>("Canvas/RightArrow");
  arrow->onClick.AddListener(engine::Action<>(carousel, &ScrollView3DUtil::MoveRight));
  engine::Transform* models = carousel->transContent.Get();

  input.TapOn("Canvas/RightArrow");
  int frames = 0;
  while (carousel->canMove && frames++ < 30) world.Step();
  ASSERT_FALSE(carousel->canMove);
  EXPECT_EQ(carousel->CurIndex, 1);
  // A second press while the tween runs is refused.
  carousel->MoveRight();
  EXPECT_EQ(carousel->CurIndex, 1);
  world.Step(5);
  float midway = models->GetLocalPosition().x;
  EXPECT_LT(midway, 0.0f);
  EXPECT_GT(midway, -5.0f);
  bool sounding = false;
  for (int channel = 1; channel < KT::Sound::SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++channel) {
    auto state = KT::Sound::SoundEngine::Instance()->GetChannelState(channel);
    sounding |= state.playing && state.clip == "SE_CHANGEWEAPON" && !state.loop && state.volume == 1.0f;
  }
  EXPECT_TRUE(sounding) << log.Text();
  world.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(models->GetLocalPosition().x, -5.0f);
  EXPECT_TRUE(carousel->canMove);
  EXPECT_EQ(told, (std::vector<int>{1}));

  // Jumps place the page from page 0, wherever the content stands; out of range is ignored.
  carousel->SetIndex(3);
  EXPECT_FLOAT_EQ(models->GetLocalPosition().x, -15.0f);
  carousel->SetIndex(2);
  EXPECT_FLOAT_EQ(models->GetLocalPosition().x, -10.0f);
  carousel->SetIndex(4);
  EXPECT_EQ(carousel->CurIndex, 2);
  EXPECT_EQ(told, (std::vector<int>{1, 3, 2}));
}

TEST_F(ScrollAreasScene, WeaponCarouselBoundsAndFlicks) {
  auto* carousel = On<ScrollView3DUtil>("WeaponPages");
  carousel->SetMaxIndex(5);
  carousel->SetIndex(4);
  carousel->MoveRight();
  EXPECT_TRUE(carousel->canMove);
  carousel->SetIndex(0);
  carousel->MoveLeft();
  EXPECT_TRUE(carousel->canMove);
  world.Step(3);
  EXPECT_FALSE(log.Contains(engine::LogType::Info, "SE_CHANGEWEAPON")) << log.Text();

  // The largest single movement must exceed 5 pixels.
  engine::PointerEventData event;
  carousel->SetIndex(2);
  event.delta = {5, 0};
  carousel->OnBeginDrag(event);
  carousel->OnEndDrag(event);
  EXPECT_EQ(carousel->CurIndex, 2);
  event.delta = {2, 0};
  carousel->OnBeginDrag(event);
  event.delta = {12, 0};
  carousel->OnDrag(event);
  event.delta = {1, 0};
  carousel->OnEndDrag(event);
  EXPECT_EQ(carousel->CurIndex, 1);
  world.StepSeconds(0.4);
  EXPECT_FALSE(carousel->canMove);  // a flick turns over 0.5 s
  world.StepSeconds(0.15);
  EXPECT_TRUE(carousel->canMove);
}

TEST_F(ScrollAreasScene, CentringViewBringsTheNearestChildToTheMiddle) {
  auto* centre = On<ScrollRectCenter>("Canvas/CentreView");
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->_childrenPos, (std::vector<float>{100, -10, -120}));
  EXPECT_EQ(centre->CurCenterChildItem(), nullptr);

  input.Drag(Px({-300, -150}), Px({-450, -150}), 0.3);
  ASSERT_TRUE(input.RunUntilIdle());
  EXPECT_TRUE(centre->_isCentering || std::fabs(centre->_content->GetLocalPosition().x + 10) < 0.01f);
  world.StepSeconds(2.0);
  EXPECT_FALSE(centre->_isCentering);
  EXPECT_NEAR(centre->_content->GetLocalPosition().x, -10.0f, 0.01f);
  ASSERT_NE(centre->CurCenterChildItem(), nullptr);
  EXPECT_EQ(centre->CurCenterChildItem()->GetName(), "Item1");
}
