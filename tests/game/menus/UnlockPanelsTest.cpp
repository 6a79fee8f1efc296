// The win-or-lose result's progress bar and weapon unlock on the shipped template and tables:
// the bar's blocks, milestones and treasure, and a weapon bought for coins from the unlock
// carousel of a won level, paid once under two quick taps and kept by a run killed right after.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/App/Application.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/GameRun.h"
#include "game/menus/WinOrLosePanel.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/Hand.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/MenuSceneLinks.h"
#include "game/menus/UnlockPanel.h"
#include "game/menus/UnlockPanel3D.h"
#include "game/menus/UnlockProgressInfo.h"
#include "game/menus/WeaponUnlockInfo3D.h"
#include "game/scrolllist/areas/ScrollView3DUtil.h"
#include "support/LogCapture.h"

using levelflowtest::LevelFlowWorld;

namespace {

bool Shown(engine::Component* c) { return c && c->GetGameObject()->GetActiveSelf(); }
bool Shown(engine::GameObject* go) { return go && go->GetActiveSelf(); }

// The result panel over a map root under a stand-in of the menu scene's view, for `level`.
WinOrLosePanel* MakeResult(std::int32_t level) {
  if (auto* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>())
    proxy->create(1, 100, 100, 100, level, static_cast<std::int32_t>(Hand::RightHand), 0);
  engine::GameObject* view = engine::GameObject::Create("GameView");
  engine::GameObject::Create("Map")->GetTransform()->SetParent(view->GetTransform(), false);
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(WinOrLosePanel::TemplatePath, "",
                                                                             KT::Loader::ResCacheMode(5));
  if (!tmpl) return nullptr;
  engine::GameObject* panel = engine::Instantiate(tmpl);
  panel->GetTransform()->SetParent(view->GetTransform(), false);
  view->GetTransform()->GetChild(0)->GetGameObject()->SetActive(false);
  return panel->GetComponent<WinOrLosePanel>();
}

}  // namespace

// SetButtonInfo for level L: the start frame, the three milestones (or hidden above 433), and
// the cover up to level 80, the box above.
TEST(UnlockProgressInfo, BlocksMilestonesAndTreasure) {
  struct Case {
    std::int32_t level, frame;
    std::array<std::int32_t, 3> milestones;  // 0: hidden
    bool box;
  };
  const Case cases[] = {
      {10, 63, {3, 6, 9}, false},    {20, 63, {13, 16, 19}, false}, {21, 0, {26, 31, 36}, false},
      {40, 133, {26, 31, 36}, false}, {81, 0, {86, 91, 96}, true},   {440, 133, {426, 431, 0}, true},
  };
  LevelFlowWorld w(false);
  WinOrLosePanel* result = MakeResult(1);
  ASSERT_NE(result, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    UnlockProgressInfo* bar = c.level > 20 ? result->sliderSecond.Get() : result->sliderOne.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->SetButtonInfo(c.level), c.frame);
    UnlockLevelInfo* milestones[] = {bar->level_1.Get(), bar->level_2.Get(), bar->level_3.Get()};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(milestones[i]), c.milestones[i] != 0);
      if (c.milestones[i] != 0) {
        EXPECT_EQ(milestones[i]->text_common->GetText(), std::to_string(c.milestones[i]));
      }
    }
    EXPECT_EQ(Shown(bar->goBox.Get()), c.box);
    EXPECT_EQ(Shown(bar->goCover.Get()), !c.box);
    EXPECT_TRUE(bar->boxAni->IsPlaying("BoxIdleAni") == c.box);
  }
}

// Winning level 10 (reward weapon 11, 600 coins) shows the unlock carousel. With coins equal
// to the price the page shows the arrow and its button closes the view; one coin more shows
// the price, two quick taps buy the weapon once, and a run started again on the same data
// folder right after the purchase still owns it with the coins left.
TEST(WeaponUnlockInfo3D, BuysOnceFromTheWinOrLoseResultAndKeepsItAfterARestart) {
  for (const std::int32_t coins : {600, 601}) {
    SCOPED_TRACE(coins);
    LevelFlowWorld w(false);
    kelvo::Player& player = kelvo::Player::Instance();
    player.SetMaxlevel(9);
    player.SetDollars(coins, "test");
    ASSERT_FALSE(player.IsOwnWeapon(11));
    WinOrLosePanel* result = MakeResult(10);
    ASSERT_NE(result, nullptr);
    KT::Data::PlayerShootParam win;
    win.winLose = KT::Data::WinOrLose::Win;
    w.world.Step(1);
    ASSERT_TRUE(MenuSceneLinks::ShowWinOrLose(result->GetGameObject(), win, [] {}));
    EXPECT_TRUE(result->isUnlockWeapon);
    EXPECT_FALSE(Shown(result->NextLevelBtn.Get()));
    w.world.StepSeconds(2.5);  // 1.3 s, the cover's clip and 0.1 s
    UnlockPanel3D* view = result->unlockPanel3D.Get();
    ASSERT_NE(view, nullptr);
    WeaponUnlockInfo3D* page = view->weaponUnlockInfo.Get();
    ASSERT_TRUE(Shown(page));
    EXPECT_TRUE(Shown(result->NextLevelBtn.Get()));
    EXPECT_EQ(page->weaponID, std::vector<std::int32_t>{11});
    EXPECT_EQ(page->dicWeaponModel.size(), 1u);
    EXPECT_EQ(page->weaponName->GetText(), "Kestrel");
    EXPECT_FALSE(Shown(page->btn_left.Get()));  // a single weapon: no arrows, no dots
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kestrel", 0), -1);

    if (coins == 600) {
      EXPECT_TRUE(Shown(page->go_Arrow.Get()));
      EXPECT_FALSE(Shown(page->go_Price.Get()));
      page->btnPurchase->onClick.Invoke();
      w.world.Step(2);
      EXPECT_FALSE(result->unlockPanel3D);  // the view closed
      EXPECT_FALSE(result->isUnlockWeapon);
      EXPECT_EQ(player.GetDollars(), 600);
      EXPECT_FALSE(player.IsOwnWeapon(11));
      continue;
    }
    ASSERT_TRUE(Shown(page->go_Price.Get()));
    EXPECT_EQ(page->price->GetText(), "600");
    page->btnPurchase->onClick.Invoke();
    page->btnPurchase->onClick.Invoke();
    EXPECT_EQ(player.GetDollars(), 1);
    EXPECT_TRUE(player.IsOwnWeapon(11));
    EXPECT_FALSE(page->btnPurchase->IsInteractable());
    EXPECT_EQ(result->CoinTxt->GetText(), Global::CurrencyScaleConversion(1));

    // The run is killed right after the purchase: what the data folder holds now, before any
    // shutdown could save, is what a new run on it finds.
    const std::filesystem::path data = engine::Application::GetPersistentDataPath();
    const std::filesystem::path killed = data.string() + "-killed";
    std::filesystem::remove_all(killed);
    std::filesystem::copy(data, killed, std::filesystem::copy_options::recursive);
    engine::Application::Shutdown();
    engine::Application::Options options;
    options.contentRoot = w.world.ContentRoot().string();
    options.dataPath = killed.string();
    options.manualClock = true;
    options.parts = boltmere::GameRun::Parts();
    ASSERT_TRUE(engine::Application::Start(options));
    ASSERT_TRUE(kelvo::Player::HasInstance());  // the new run's, made by its start
    EXPECT_TRUE(kelvo::Player::Instance().IsOwnWeapon(11));
    EXPECT_EQ(kelvo::Player::Instance().GetDollars(), 1);
    engine::Application::Shutdown();
    std::filesystem::remove_all(killed);
  }
}

// The 2D view's buy-and-equip with coins equal to the price: 0 coins left, the weapon owned,
// in use and saved, the view gone; a second tap in the same frame pays nothing. A grade
// outside C..SSS has no badge and is logged.
TEST(UnlockPanel, BuyAndEquipPaysOnce) {
  LevelFlowWorld w(false);
  testsupport::LogCapture logs;
  kelvo::Player& player = kelvo::Player::Instance();
  player.SetDollars(600, "test");
  kelvo::WeaponDefine row = *DataManager::Instance().csvData->GetWeaponByid(11);
  engine::GameObject* go = w.world.Create("UnlockPanel");
  auto* panel = go->AddComponent<UnlockPanel>();
  engine::GameObject* buy = w.world.Create("Buy");
  buy->GetTransform()->SetParent(go->GetTransform(), false);
  panel->btnPurchase = buy->AddComponent<engine::Button>();
  w.world.Step(1);
  panel->OnShow(row, row.name);
  ASSERT_TRUE(Shown(panel->btnPurchase.Get()));
  const engine::Ref<UnlockPanel> alive(panel);
  engine::Button* button = panel->btnPurchase.Get();  // freed only at the frame's end
  button->onClick.Invoke();
  button->onClick.Invoke();
  EXPECT_EQ(player.GetDollars(), 0);
  EXPECT_TRUE(player.IsOwnWeapon(11));
  EXPECT_TRUE(player.IsWeaponInUse(11));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Kestrel", 0), 1);
  kelvo::Player saved((w.world.DataPath() / kelvo::SaveManager::FilePath).string());
  EXPECT_TRUE(saved.IsOwnWeapon(11));
  w.world.Step(1);
  EXPECT_FALSE(alive);

  EXPECT_EQ(UnlockPanel::SetWeaponLevel(6), nullptr);
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "没有这个等级枪"));
  EXPECT_NE(UnlockPanel::SetWeaponLevel(5), nullptr);
}

// Three weapons of which the second has no model: slots 0 and 1 at x 0 and 50 (the carousel's
// page width), one error; the names of the shown weapons are marked as seen.
TEST(UnlockPanel3D, CarouselSkipsAMissingModel) {
  LevelFlowWorld w(false);
  testsupport::LogCapture logs;
  WinOrLosePanel* result = MakeResult(1);
  ASSERT_NE(result, nullptr);
  UnlockPanel3D* view = result->unlockPanel3D.Get();
  view->BatchActive({11, 7, 14});
  WeaponUnlockInfo3D* page = view->weaponUnlockInfo.Get();
  ASSERT_EQ(page->dicWeaponModel.size(), 2u);
  EXPECT_EQ(page->dicWeaponModel[0]->GetTransform()->GetLocalPosition().x, 0.0f);
  EXPECT_EQ(page->dicWeaponModel[1]->GetTransform()->GetLocalPosition().x, 50.0f);
  EXPECT_EQ(page->dicWeaponModel[1]->GetName(), "14(Clone)");
  EXPECT_EQ(view->scrollView3D->SingleItemWidth, 50.0f);
  EXPECT_EQ(logs.Count(engine::LogType::Error, "can not found weapon model"), 1);
  EXPECT_TRUE(result->isUnlockWeapon);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Falcon", 0), -1);
}
