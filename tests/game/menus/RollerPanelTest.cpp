// The pre-battle roller opened by the main menu's start button on the shipped template: its
// level table (locked, free spin, paid spin), the sure button's way on (play, or the
// recommend-power pop-up), the spin guard while an ad is pending, the roller count's cap, and
// the recommend-power pop-up's three buttons.
#include <gtest/gtest.h>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Core/Transform.h"
#include "engine/Sdk/SdkLog.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/WeaponAttributeData.h"
#include "game/menus/MainPanelController.h"
#include "game/menus/ReCommendPowerPanelUICtrl.h"
#include "game/menus/RollerPanelController.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"

using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;

namespace {

constexpr int POWER = 0;  // the attribute the shipped levels ask for

RollerPanelController* Roller(LevelFlowWorld& w) {
  return dynamic_cast<RollerPanelController*>(w.ui->FindController(Tag::Roller));
}

engine::GameObject* PanelChild(LevelFlowWorld& w, Tag tag, const char* path) {
  Vanto::UISubController* c = w.ui->FindController(tag);
  engine::Transform* t = c && c->Root() ? c->Root()->GetTransform()->Find(path) : nullptr;
  return t ? t->GetGameObject() : nullptr;
}

void Press(LevelFlowWorld& w, Tag tag, const char* path) {
  engine::GameObject* go = PanelChild(w, tag, path);
  engine::Button* button = go ? go->GetComponentInChildren<engine::Button>() : nullptr;
  ASSERT_NE(button, nullptr) << path;
  button->Press();
}

std::string Text(LevelFlowWorld& w, Tag tag, const char* path) {
  engine::GameObject* go = PanelChild(w, tag, path);
  engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : "<none>";
}

bool Shown(LevelFlowWorld& w, Tag tag, const char* path) {
  engine::GameObject* go = PanelChild(w, tag, path);
  return go && go->GetActiveInHierarchy();
}

// The weapon in use of the level's kind gets `power` of the asked attribute.
void SetPower(std::int32_t weaponKind, std::int32_t power) {
  const std::int32_t weapon = kelvo::Player::Instance().GetWeaponInUse(weaponKind);
  WeaponAttributeData::instance().SetWeaponAttributeValue(weapon, POWER, power);
}

// The level's field loaded behind the menu, the menu over it, its start button pressed.
void OpenFromTheStartButton(LevelFlowWorld& w, int level) {
  Messenger::Broadcast("ENTER_LEVEL", level);
  ASSERT_TRUE(w.StepUntilMenu());
  ASSERT_TRUE(w.StepUntil([] { return GlobalDataSource::Instance().enterButtonInteractable; }));
  ASSERT_EQ(GlobalDataSource::currentLevelID(), level);
  Press(w, Tag::Main, "EnterButton");
  ASSERT_TRUE(w.ui->IsOpen(Tag::Roller));
}

// The ad pacing component's preload of an interstitial with success callback, asked for now.
void PreloadAd(LevelFlowWorld& w) {
  kelvo::AdManager* ads = kelvo::AdManager::instance();
  ASSERT_NE(ads, nullptr);
  ads->LoadFakeRwdAd();
  w.world.StepSeconds(1.0);
  ASSERT_TRUE(ads->HasLoadedFakeRwdAd());
}

}  // namespace

// Level 12: locked, "LV.13 UNLOCK", sure plays at once. Level 13: the unlock clip, then the
// reel unlocks and spins without an ad. Level 25 with the weapon below the requirement (red):
// without a spin the sure button opens the recommend-power pop-up and nothing starts; after a
// spin (an interstitial) it starts play with the won item applied.
TEST(Roller, LevelTableAndSureFromTheMenusStartButton) {
  struct Case {
    const char* what;
    int level;
    bool locked, spin, recommend;
  };
  const Case cases[] = {
      {"12 locked", 12, true, false, false},
      {"13 free spin", 13, false, true, false},
      {"25 red, no spin", 25, false, false, true},
      {"25 red, spun after an ad", 25, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFlowWorld w;
    testsupport::SdkHarness sdk;
    w.world.CreateWith<kelvo::AdManager>("AdManager");
    SetPower(0, 5);
    ASSERT_NO_FATAL_FAILURE(OpenFromTheStartButton(w, c.level));
    RollerPanelController* roller = Roller(w);
    ASSERT_NE(roller, nullptr);
    EXPECT_EQ(Text(w, Tag::Roller, "Window/TitleText"), "STAGE " + std::to_string(c.level));
    EXPECT_EQ(Text(w, Tag::Roller, "Window/LableBG/ExplainText"), "PECOMMEND");
    if (c.level >= 13) {
      EXPECT_EQ(Text(w, Tag::Roller, "Window/LableBG/ShowText"),
                c.level == 13 ? "<color=#c61626>+10</color>" : "<color=#c61626>+70</color>");
    }
    w.world.StepSeconds(1.1);  // past the unlock clip of level 13
    EXPECT_EQ(Shown(w, Tag::Roller, "Window/LockPanel"), c.locked);
    EXPECT_EQ(Shown(w, Tag::Roller, "Window/Scroll View"), !c.locked);
    EXPECT_EQ(roller->cellCount(), c.locked ? 0u : 7u);
    if (c.locked) {
      EXPECT_EQ(Text(w, Tag::Roller, "Window/LockPanel/Text"), "LV.13 UNLOCK");
    }
    const int showsBefore = static_cast<int>(engine::sdk::SdkLog::Calls("IronSource", "showInterstitial").size());
    if (c.spin) {
      if (c.level != 13) {
        ASSERT_NO_FATAL_FAILURE(PreloadAd(w));
      }
      Press(w, Tag::Roller, "Window/Scroll View");
      ASSERT_TRUE(w.StepUntil([roller] { return roller->spun(); }, 600));
      w.world.StepSeconds(RollerPanelController::SPIN_SECONDS + 0.1);
      EXPECT_EQ(GlobalDataSource::Instance().rollerCount(), 2);
    }
    const int shows = static_cast<int>(engine::sdk::SdkLog::Calls("IronSource", "showInterstitial").size());
    EXPECT_EQ(shows - showsBefore, c.spin && c.level != 13 ? 1 : 0);

    const int starts = w.starts;
    Press(w, Tag::Roller, "Window/SureButton");
    w.world.Step(2);
    EXPECT_FALSE(w.ui->IsOpen(Tag::Roller));
    EXPECT_EQ(w.ui->IsOpen(Tag::RecommendWeaponUpgrade), c.recommend);
    EXPECT_EQ(w.starts, starts + (c.recommend ? 0 : 1));
    if (c.spin) {
      // The battle start took the won item.
      EXPECT_FALSE(GlobalDataSource::Instance().isApplyRollerReward);
    }
  }
}

// A spin that wins a weapon meeting the requirement turns the text green before sure; a
// weapon at exactly the requirement is green too.
TEST(Roller, RequirementFollowsTheWonWeaponAndEqualIsGreen) {
  LevelFlowWorld w;
  testsupport::SdkHarness sdk;
  SetPower(0, 10);  // level 13 asks 10
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartButton(w, 13));
  EXPECT_EQ(Text(w, Tag::Roller, "Window/LableBG/ShowText"), "<color=#15cc10>+10</color>");
  EXPECT_TRUE(Roller(w)->attributeGreen());

  SetPower(0, 5);
  GlobalDataSource& data = GlobalDataSource::Instance();
  w.world.StepSeconds(1.1);
  Press(w, Tag::Roller, "Window/Scroll View");
  const std::int32_t won = data.rewardItemId;
  ASSERT_LT(won, 100) << "the first roller draw of a rifle level wins its weapon";
  WeaponAttributeData::instance().SetWeaponAttributeValue(won, POWER, 50);
  w.world.StepSeconds(RollerPanelController::SPIN_SECONDS + 0.1);
  EXPECT_EQ(Text(w, Tag::Roller, "Window/LableBG/ShowText"), "<color=#15cc10>+10</color>");
}

// While the spin's interstitial is on its way, more reel taps ask for no second ad and spin
// no second time; a tap after a failed ad tries again.
TEST(Roller, ReelTapsWaitForThePendingAd) {
  LevelFlowWorld w;
  testsupport::SdkHarness sdk;
  auto& script = sdk.AdsScript();
  script.showDuration = 2.0;
  w.world.CreateWith<kelvo::AdManager>("AdManager");
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartButton(w, 25));
  RollerPanelController* roller = Roller(w);
  ASSERT_NO_FATAL_FAILURE(PreloadAd(w));
  auto shows = [] { return engine::sdk::SdkLog::Calls("IronSource", "showInterstitial").size(); };
  const std::size_t before = shows();
  Press(w, Tag::Roller, "Window/Scroll View");
  w.world.StepSeconds(0.8);  // the ad is on screen
  Press(w, Tag::Roller, "Window/Scroll View");
  Press(w, Tag::Roller, "Window/Scroll View");
  ASSERT_TRUE(w.StepUntil([roller] { return roller->spun(); }, 600));
  w.world.StepSeconds(3.0);
  EXPECT_EQ(shows() - before, 1u);
  EXPECT_EQ(GlobalDataSource::Instance().rollerCount(), 2);
  Press(w, Tag::Roller, "Window/Scroll View");  // one spin per opening
  w.world.StepSeconds(3.0);
  EXPECT_EQ(shows() - before, 1u);

  // A failed ad: no spin, and the next tap asks again.
  Press(w, Tag::Roller, "Window/CloseButton");
  w.world.Step(2);
  script.interstitialShow = engine::sdk::IronSource::Script::InterstitialShow::Failed;
  Press(w, Tag::Main, "EnterButton");
  ASSERT_NO_FATAL_FAILURE(PreloadAd(w));
  const std::size_t second = shows();
  Press(w, Tag::Roller, "Window/Scroll View");
  w.world.StepSeconds(4.0);
  EXPECT_FALSE(roller->spun());
  ASSERT_NO_FATAL_FAILURE(PreloadAd(w));
  Press(w, Tag::Roller, "Window/Scroll View");
  w.world.StepSeconds(4.0);
  EXPECT_EQ(shows() - second, 2u);
  EXPECT_FALSE(roller->spun());
}

// Spins on four openings raise the roller count from 1 to 5; later spins keep 5. Closing
// without sure wins nothing.
TEST(Roller, CountIsCappedAtFive) {
  LevelFlowWorld w;
  testsupport::SdkHarness sdk;
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartButton(w, 13));
  GlobalDataSource& data = GlobalDataSource::Instance();
  EXPECT_EQ(data.rollerCount(), 1);
  for (int spin = 1; spin <= 6; ++spin) {
    if (spin > 1) {
      Press(w, Tag::Main, "EnterButton");
      ASSERT_TRUE(w.ui->IsOpen(Tag::Roller));
    }
    w.world.StepSeconds(1.1);
    Press(w, Tag::Roller, "Window/Scroll View");
    EXPECT_EQ(data.rollerCount(), std::min(spin + 1, 5)) << "spin " << spin;
    Press(w, Tag::Roller, "Window/CloseButton");
    w.world.Step(2);
    EXPECT_FALSE(data.isApplyRollerReward);
  }
}

// The recommend-power pop-up: red text on a level above the weapon; close goes back to the
// roller, continue starts play, upgrade asks the menu for the weapon screen.
TEST(RecommendPower, ThreeWaysOn) {
  LevelFlowWorld w;
  testsupport::SdkHarness sdk;
  testsupport::LogCapture log;
  SetPower(0, 5);
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartButton(w, 25));
  Press(w, Tag::Roller, "Window/SureButton");
  w.world.Step(2);
  ASSERT_TRUE(w.ui->IsOpen(Tag::RecommendWeaponUpgrade));
  EXPECT_EQ(Text(w, Tag::RecommendWeaponUpgrade, "Frame/PowerContent"), "<color=#c61626>+70</color>");

  Press(w, Tag::RecommendWeaponUpgrade, "Frame/CloseBtn");
  w.world.Step(2);
  EXPECT_TRUE(w.ui->IsOpen(Tag::Roller));
  EXPECT_FALSE(w.ui->IsOpen(Tag::RecommendWeaponUpgrade));

  Press(w, Tag::Roller, "Window/SureButton");
  w.world.Step(2);
  Press(w, Tag::RecommendWeaponUpgrade, "Frame/UpodradeBtn");
  w.world.Step(2);
  EXPECT_FALSE(w.ui->IsOpen(Tag::RecommendWeaponUpgrade));
  EXPECT_TRUE(w.ui->IsOpen(Tag::WeaponStrengthenPanel) ||
              log.Contains(engine::LogType::Error, "the panel WeaponStrengthenPanel has no template"));
  EXPECT_EQ(w.starts, 0);

  // Power raised to exactly the requirement: green, and continue plays.
  SetPower(0, 70);
  if (w.ui->IsOpen(Tag::WeaponStrengthenPanel)) w.ui->CloseController(Tag::WeaponStrengthenPanel);
  w.ui->OpenControllerr<kelvo::ReCommendPowerPanelUICtrl>(Tag::RecommendWeaponUpgrade);
  EXPECT_EQ(Text(w, Tag::RecommendWeaponUpgrade, "Frame/PowerContent"), "<color=#15cc10>+70</color>");
  Press(w, Tag::RecommendWeaponUpgrade, "Frame/ContinueBtn");
  w.world.Step(2);
  EXPECT_FALSE(w.ui->IsOpen(Tag::RecommendWeaponUpgrade));
  EXPECT_EQ(w.starts, 1);
}
