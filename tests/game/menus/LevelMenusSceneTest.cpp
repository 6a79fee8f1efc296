// The shipped level wheel and level map played headless: the wheel's seat and entries on a
// fresh player, its pass animation, a touch holding back a pending jump; the map's pages, sign
// and cells when the map opens, a cell's entry pop-up and the stamina gate behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Reflect/NamedMethods.h"
#include "engine/Resources/Resources.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Global.h"
#include "game/data/DataCore.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/ChallengeView.h"
#include "game/scrolllist/areas/PageView.h"
#include "game/menus/ChallengeManager.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/FigureAniEvent.h"
#include "game/menus/LevelsMaker.h"
#include "game/menus/MapView.h"
#include "game/menus/StrengthGainPanel.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

using UIPlugs::ScrollCircleMaker::LevelItem;
using UIPlugs::ScrollCircleMaker::LevelsMaker;

namespace {

// Canvas units from the screen centre to screen pixels on the default screen (1.5 px a unit).
glm::vec2 Px(glm::vec2 p) { return glm::vec2(960, 540) + p * 1.5f; }

KT::Data::PlayerProxy* Proxy() {
  return KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
}

class LevelMenusScene : public ::testing::Test {
 protected:
  void TearDown() override {
    PhysicalContrl::physicalVaule() = 0;
    Global::currLevel(0);
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
  }

  // Loads `scene` from the shipped pack with the highest passed level `maxLevel`.
  void Open(const char* scene, int maxLevel) {
    KT::Data::PlayerProxy* proxy = Proxy();
    ASSERT_NE(proxy, nullptr);
    proxy->SetMaxlevel(maxLevel);
    ASSERT_NE(world.LoadScene(scene), nullptr) << log.Text();
    world.Step(3);
  }

  LevelItem* Cell(LevelsMaker* maker, int level) {
    for (LevelItem* item : maker->levelItems)
      if (item->itemData() == level && item->gameObject()->GetActiveInHierarchy()) return item;
    return nullptr;
  }

  testsupport::LogCapture log;
  testsupport::TestWorld world;
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
};

}  // namespace

TEST_F(LevelMenusScene, WheelOfAFreshPlayerStandsOnLevelOneWithEntriesUpToLevelTwo) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  std::vector<int> entered;
  Messenger::AddListener<int>("ENTER_LEVEL", [&](int level) { entered.push_back(level); });
  Open("LevelWheelTest", 0);
  LevelsMaker* maker = LevelsMaker::instance();
  ASSERT_NE(maker, nullptr) << log.Text();
  int n = maker->LevelCount();
  ASSERT_GE(n, 30);
  EXPECT_EQ(maker->alreadyLevel, 2);
  EXPECT_EQ(maker->selectIndex, 1);
  EXPECT_EQ(maker->scrollViewHelper->GetNowSet(), 0.0f);

  // Level 1's visible part sits at the screen centre at full size, highlighted; the head entry
  // shows nothing; level 2 is smaller and not selected.
  LevelItem* one = Cell(maker, 1);
  ASSERT_NE(one, nullptr);
  EXPECT_NEAR(one->CellWorldX(), maker->centerVector.x, 0.5f);
  EXPECT_NEAR(one->levelTrans->GetLocalScale().x, 1.0f, 1e-3f);
  EXPECT_TRUE(one->levelStarts->bgSelect->GetActiveSelf());
  EXPECT_FALSE(one->levelStarts->btn->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(one->levelStarts->levelText->text, "1");
  LevelItem* head = Cell(maker, 0);
  ASSERT_NE(head, nullptr);
  EXPECT_FALSE(head->levelTrans->GetGameObject()->GetActiveSelf());
  LevelItem* two = Cell(maker, 2);
  ASSERT_NE(two, nullptr);
  EXPECT_LT(two->levelTrans->GetLocalScale().x, 1.0f);
  EXPECT_FALSE(two->levelStarts->bgSelect->GetActiveSelf());
  // Nothing is loaded until the player picks a level.
  world.StepSeconds(1.0);
  EXPECT_TRUE(entered.empty());
}

TEST_F(LevelMenusScene, WheelEntriesReachThreeBeyondProgressAndStopAtTheLastLevel) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  Open("LevelWheelTest", 0);
  int n = LevelsMaker::instance()->LevelCount();
  struct Case {
    int maxLevel;
    int highestEntry;
  };
  for (Case c : {Case{5, 7}, Case{n - 2, n - 1}, Case{n - 1, n - 1}}) {
    Open("LevelWheelTest", c.maxLevel);
    LevelsMaker* maker = LevelsMaker::instance();
    ASSERT_NE(maker, nullptr);
    // Entries 0 .. min(m + 3, N) - 1; the wheel stands on level m + 1 at its seat.
    EXPECT_EQ(maker->alreadyLevel, c.highestEntry) << c.maxLevel;
    EXPECT_EQ(maker->selectIndex, c.maxLevel + 1);
    EXPECT_EQ(maker->scrollViewHelper->GetNowSet(), LevelItem::GetLocation(c.maxLevel + 1)) << c.maxLevel;
    if (LevelItem* next = Cell(maker, c.maxLevel + 1)) {
      EXPECT_NEAR(next->CellWorldX(), maker->centerVector.x, 0.5f) << c.maxLevel;
    }
  }
}

// The direct move back to the won level stands the short wheel on its first entries (the ring
// must not wrap past entry 0), so the glide on finds the cells of levels 1 and 2 shown.
TEST_F(LevelMenusScene, PassAnimationStandsOnTheWonLevelThenGlidesToTheNextWithoutReloading) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  std::vector<int> entered;
  Open("LevelWheelTest", 1);
  // After the scene load, which drops the listeners that are not permanent.
  Messenger::AddListener<int>("ENTER_LEVEL", [&](int level) { entered.push_back(level); });
  LevelsMaker* maker = LevelsMaker::instance();
  ASSERT_NE(maker, nullptr);
  // Level 1 won: level 2's field is loaded behind the overlay, which refreshes the wheel to
  // level 2 and plays the pass animation.
  Proxy()->create(1, 100, 100, 100, 2, 1, 1);
  maker->Refresh(2);
  EXPECT_EQ(maker->selectIndex, 1);
  maker->ShowAnim();
  EXPECT_TRUE(maker->isAnim);
  EXPECT_EQ(maker->scrollViewHelper->GetNowSet(), LevelItem::GetLocation(1));
  world.StepSeconds(0.5);
  EXPECT_TRUE(maker->isAnim);
  EXPECT_EQ(maker->scrollViewHelper->GetNowSet(), LevelItem::GetLocation(1));
  EXPECT_EQ(maker->selectIndex, 1);
  world.StepSeconds(1.5);
  EXPECT_FALSE(maker->isAnim);
  EXPECT_EQ(maker->scrollViewHelper->GetNowSet(), LevelItem::GetLocation(2));
  EXPECT_EQ(maker->selectIndex, 2);
  ASSERT_NE(Cell(maker, 2), nullptr);
  EXPECT_NEAR(Cell(maker, 2)->CellWorldX(), maker->centerVector.x, 0.5f);
  EXPECT_TRUE(entered.empty()) << entered.front();
}

// The cells' visible parts are scaled flat in depth, yet a tap reaches the button; the tap's
// own lifted touch does not hold back the jump it schedules, a finger kept down does.
TEST_F(LevelMenusScene, ClickedLevelLoadsAndATouchHoldsBackThePendingJump) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  std::vector<int> entered;
  Open("LevelWheelTest", 5);
  // After the scene load, which drops the listeners that are not permanent.
  Messenger::AddListener<int>("ENTER_LEVEL", [&](int level) { entered.push_back(level); });
  LevelsMaker* maker = LevelsMaker::instance();
  ASSERT_NE(maker, nullptr);
  Proxy()->create(1, 100, 100, 100, 6, 1, 1);
  testsupport::InputDriver input(world);

  // Level 5 is one cell left of the centre: the first jump after a refresh follows at once.
  input.Tap(Px({-200, 0}));
  ASSERT_TRUE(input.RunUntilIdle());
  world.StepSeconds(1.0);
  ASSERT_EQ(entered, std::vector<int>{5}) << log.Text();
  EXPECT_EQ(Proxy()->param().choosenFieldID, 5);
  EXPECT_EQ(maker->selectIndex, 5);
  EXPECT_EQ(maker->scrollViewHelper->GetNowSet(), LevelItem::GetLocation(5));

  // Level 4 clicked, then a finger held on the wheel before the 0.2 s are up: no jump while it
  // is down; after release the wheel rests, the centre cell snaps and its level loads.
  input.Tap(Px({-200, 0}));
  ASSERT_TRUE(input.RunUntilIdle());
  input.Down(Px({300, -130}));
  world.StepSeconds(1.0);
  EXPECT_EQ(entered.size(), 1u);
  input.Up();
  ASSERT_TRUE(input.RunUntilIdle());
  world.StepSeconds(1.0);
  EXPECT_EQ(entered, (std::vector<int>{5, 4}));
  EXPECT_EQ(maker->selectIndex, 4);
}

TEST_F(LevelMenusScene, MapOpensWithPagesToTenBeyondProgressAndItsCellsEnterLevels) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  Open("LevelMapTest", 0);
  auto* view = engine::GameObject::FindObjectOfType<MapView>();
  ASSERT_NE(view, nullptr);
  ChallengeManager::Instance().InitChallengeData();
  std::vector<StageWrapperData> levels;
  for (const auto& [id, row] : ChallengeManager::Instance().commonChallengeData) {
    StageWrapperData w;
    w.challengeData = row;
    levels.push_back(w);
  }
  std::vector<int> loads;
  view->showChallenge(levels, engine::Action<StageWrapperData*>([&](StageWrapperData* w) {
                        loads.push_back(w->challengeData ? w->challengeData->ID : -1);
                      }));
  world.Step(3);

  // The shipped layouts hold 8 and 7 positions: two pages, 15 levels, no road.
  EXPECT_EQ(view->itemsPos.size(), 2u);
  EXPECT_EQ(view->PAGE_HEIGHT, 1400.0f);
  EXPECT_EQ(engine::GameObject::Find("Canvas/Challenge_Map/MapItemsPos"), nullptr);
  std::vector<ChallengeItem*> cells;
  for (ChallengeItem* cell : engine::GameObject::FindObjectsOfType<ChallengeItem>())
    if (cell->GetGameObject()->GetActiveInHierarchy()) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 15u) << log.Text();
  ChallengeItem* first = nullptr;
  for (ChallengeItem* cell : cells) {
    EXPECT_GE(cell->id, 1);
    EXPECT_LE(cell->id, 15);
    if (cell->id == 1) first = cell;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->btn->GetInteractable());
  EXPECT_EQ(view->mLevelText->text, "1");
  // The sign stands over level 1 (first position of the first layout), the content unmoved.
  EXPECT_EQ(view->CurLevelSign->GetAnchoredPosition(), glm::vec2(195, 122));
  EXPECT_EQ(view->scroller->getContentAnchoredPosition().y, 0.0f);

  // Level 1's cell opens the entry pop-up; play with stamina loads the level through the
  // map's worker.
  PhysicalContrl::physicalVaule() = 3;
  first->OnClick();
  world.Step(2);
  auto* popup = engine::GameObject::FindObjectOfType<EnterViewPanel>();
  ASSERT_NE(popup, nullptr) << log.Text();
  EXPECT_EQ(popup->StageNum->text, "1");
  popup->OnClickEnter();
  EXPECT_EQ(loads, std::vector<int>{1});

  // Without stamina the pop-up gives way to the stamina panel and nothing loads.
  engine::Object::Destroy(popup->GetGameObject());
  world.Step();
  PhysicalContrl::physicalVaule() = 0;
  first->OnClick();
  world.Step(2);
  popup = engine::GameObject::FindObjectOfType<EnterViewPanel>();
  ASSERT_NE(popup, nullptr);
  popup->OnClickEnter();
  world.Step(2);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<EnterViewPanel>(), nullptr);
  EXPECT_NE(engine::GameObject::FindObjectOfType<StrengthGainPanel>(), nullptr);
  EXPECT_EQ(loads, std::vector<int>{1});
}

TEST_F(LevelMenusScene, MapCellsShowPassedCurrentAndLaterLevels) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  Open("LevelMapTest", 12);
  engine::GameObject* go = world.Instantiate("UnPack/MapItem");
  ASSERT_NE(go, nullptr);
  auto* cell = go->GetComponent<ChallengeItem>();
  struct Row {
    int id;
    int constraint;
    bool usable;
    std::string face;
    engine::Ref<engine::Sprite> ChallengeItem::*background;
  };
  for (const Row& r : {Row{5, 0, true, "Common", &ChallengeItem::btn_Pass},
                       Row{13, 0, true, "Common", &ChallengeItem::btn_curr},
                       Row{14, 0, false, "Common", &ChallengeItem::btn_later},
                       Row{6, 1, false, "Time", &ChallengeItem::btn_Pass_time},
                       Row{13, 1, true, "Time", &ChallengeItem::btn_curr_time},
                       Row{20, 1, false, "Time", &ChallengeItem::btn_later_time}}) {
    StageWrapperData w;
    w.challengeData = kelvo::ChallengeDataDefine{};
    w.challengeData->ID = r.id;
    w.challengeData->ConstraintType = r.constraint;
    cell->ConfigureCellData(w, nullptr);
    SCOPED_TRACE(std::to_string(r.id) + "/" + std::to_string(r.constraint));
    EXPECT_EQ(cell->btn->GetInteractable(), r.usable);
    for (const char* face : {"Common", "Time", "Crown", "Gun"})
      EXPECT_EQ(go->GetTransform()->Find(face)->GetGameObject()->GetActiveSelf(), r.face == face) << face;
    EXPECT_EQ(cell->Bg->sprite.Get(), (cell->*r.background).Get());
    if (r.constraint == 1) {
      // A passed time-limited level shows its number in the open text only.
      bool passed = r.id <= 12;
      EXPECT_EQ(cell->text_time_open->GetGameObject()->GetActiveSelf(), passed);
      EXPECT_EQ(cell->text_Time->GetGameObject()->GetActiveSelf(), !passed);
    }
  }
  // A weapon stage at level 20 shows the grey gun until level 20 is passed.
  StageWrapperData stage;
  stage.stageID = 1;
  stage.stageInsertIndex = 20;
  cell->ConfigureCellData(stage, nullptr);
  EXPECT_TRUE(cell->go_Gun->GetActiveSelf());
  EXPECT_TRUE(cell->gun_gray->GetActiveSelf());
  EXPECT_FALSE(cell->gun_normal->GetActiveSelf());
}

TEST_F(LevelMenusScene, PageWithMorePicturesAskedThanItHasUsesTheLastAndSaysSo) {
  Open("LevelMapTest", 0);
  engine::GameObject* go = world.Create("Map1");
  auto* view = go->AddComponent<MapView1>();
  EXPECT_EQ(view->BgImage(0), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no page pictures"));
  auto* a = engine::Resources::Load<engine::Sprite>("UI/LevelMap/MapPageBg0");
  auto* b = engine::Resources::Load<engine::Sprite>("UI/LevelMap/MapPageBg1");
  ASSERT_NE(b, nullptr);
  view->BgImages = {engine::Ref<engine::Sprite>(a), engine::Ref<engine::Sprite>(b)};
  EXPECT_EQ(view->BgImage(1), b);
  EXPECT_EQ(view->BgImage(2), b);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no picture for page layout 2"));
}

TEST_F(LevelMenusScene, StaminaPanelShowsTheCountdownAndGoesOnceStaminaIsBack) {
  Open("LevelMapTest", 0);
  engine::GameObject* go = world.Instantiate("UnPack/PhysicalVauleCountDownNew");
  ASSERT_NE(go, nullptr);
  auto* panel = go->GetComponent<StrengthGainPanel>();
  world.Step();
  EXPECT_TRUE(panel->btnFlagPlay->GetActiveSelf());
  EXPECT_FALSE(panel->btnFlagLoading->GetActiveSelf());
  panel->OnCountDown(0, "29:59", true);
  EXPECT_EQ(panel->countDownText->text, "29:59");
  EXPECT_EQ(panel->physicalVaule->text, "0");
  engine::Ref<engine::GameObject> alive(go);
  panel->OnCountDown(1, "00:00", false);
  world.Step();
  EXPECT_FALSE(alive);
}

TEST_F(LevelMenusScene, SettlementClipEventsStartTheFigureCountUp) {
  engine::GameObject* go = world.Create("Settle");
  auto* settle = go->AddComponent<CountdownSettlement>();
  auto* relay = go->AddComponent<FigureAniEvent>();
  relay->settle = settle;
  for (const char* event : {"PlayAniDollar", "PlayAniDiamond", "PlayAniAll", "PlaySound"})
    EXPECT_TRUE(engine::HasNamedMethod(*relay, event)) << event;
  settle->dollarText = world.Create("Dollar")->AddComponent<engine::Text>();
  settle->dollars = 30;
  relay->PlayAniDiamond();  // the figures count up over 1.27 s
  world.StepSeconds(0.5);
  EXPECT_NE(settle->dollarText->text, "30");
  world.StepSeconds(1.0);
  EXPECT_EQ(settle->dollarText->text, "30");
  auto* settleNew = go->AddComponent<UISettle>();
  settleNew->dollarText = world.Create("Dollars")->AddComponent<engine::Text>();
  settleNew->OnSettleRewardCurrency(1000, 0);
  auto* relayNew = go->AddComponent<FigureAniEventNew>();
  relayNew->settle = settleNew;
  relayNew->PlayAniAll();
  world.StepSeconds(0.6);  // the count-up runs over 1.27 s
  const int shown = std::stoi(settleNew->dollarText->GetText());
  EXPECT_GT(shown, 300);
  EXPECT_LT(shown, 1000);  // still counting
  world.StepSeconds(0.8);
  EXPECT_EQ(settleNew->dollarText->GetText(), "1000");
}

// The paged map: levels cut into pages of three, opened on the page of the next level (highest
// passed 4: level 5 on page 1), the arrows turn one page and stop at the ends, and a cell of the
// page enters its level through the entry pop-up.
TEST_F(LevelMenusScene, PagedMapOpensOnTheNextLevelsPageAndItsArrowsTurnPages) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  Open("LevelPagesTest", 4);
  auto* view = engine::GameObject::FindObjectOfType<ChallengeView>();
  ASSERT_NE(view, nullptr) << log.Text();
  ChallengeManager::Instance().InitChallengeData();
  std::vector<StageWrapperData> levels;
  for (const auto& [id, row] : ChallengeManager::Instance().commonChallengeData) {
    StageWrapperData w;
    w.challengeData = row;
    levels.push_back(w);
  }
  std::vector<int> loads;
  view->showChallenge(levels, engine::Action<StageWrapperData*>([&](StageWrapperData* w) {
                        loads.push_back(w->challengeData ? w->challengeData->ID : -1);
                      }));
  world.Step(3);
  PageView* pages = view->scrollMgr.Get();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->posList.size(), (levels.size() + 2) / 3);
  EXPECT_EQ(pages->currentPageIndex, 1);
  ChallengeItem* five = nullptr;
  std::vector<int> shown;
  for (ChallengeItem* cell : engine::GameObject::FindObjectsOfType<ChallengeItem>()) {
    auto* page = cell->GetTransform()->GetParent()->GetParent()->GetGameObject()->GetComponent<ChallengePage>();
    if (!page || page->DataIndex() != 1 || !cell->GetGameObject()->GetActiveInHierarchy()) continue;
    shown.push_back(cell->id);
    if (cell->id == 5) five = cell;
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{4, 5, 6}));

  view->goToNext();
  world.StepSeconds(0.5);
  EXPECT_EQ(pages->currentPageIndex, 2);
  view->goToPrev();
  view->goToPrev();
  world.StepSeconds(0.5);
  EXPECT_EQ(pages->currentPageIndex, 0);
  view->goToPrev();  // no page before the first
  EXPECT_EQ(pages->currentPageIndex, 0);

  ASSERT_NE(five, nullptr);
  PhysicalContrl::physicalVaule() = 3;
  five->OnClick();
  world.Step(2);
  auto* popup = engine::GameObject::FindObjectOfType<EnterViewPanel>();
  ASSERT_NE(popup, nullptr) << log.Text();
  EXPECT_EQ(popup->StageNum->text, "5");
  popup->OnClickEnter();
  EXPECT_EQ(loads, std::vector<int>{5});
}
