// The aim ring, cancel hint and wind indicator of the shipped battle UI root during a battle of
// a rifle level with wind (level 6), and the in-battle weapon switch panel on the shipped
// templates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../data/DataSourceWorld.h"
#include "../shooting/ShippedSceneWorld.h"
#include "game/battle_ui/CancelShootCtrl.h"
#include "game/battle_ui/SwitchWeaponPanelController.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/Player.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/WindManager.h"

using datasourcetest::Msg;
using datasourcetest::Tag;

namespace {

std::string OneDecimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

// The battle scene loads the shipped UI root for level 6; the view's HUD opens; each wind the
// view draws for a round start shows on the indicator as the battle holds it (strength after
// buffs, strength removed, arrow), and the indicator comes to rest at the top. The ring stays
// hidden (no guide build) and the cancel area writes its texts when it first shows.
TEST(BattleHud, WindRingAndCancelDuringALevelWithWind) {
  matchtest::ShippedSceneWorld w(6);
  ShootView* view = w.LoadBattleView();
  ASSERT_TRUE(view && view->windUI && view->uiProgressTip);
  w.world.Step();
  Messenger::Broadcast("LevelUIOpen");
  ASSERT_TRUE(view->GetGameObject()->GetActiveInHierarchy());

  UIWind_Indicator* wind = view->windUI.Get();
  EXPECT_FALSE(wind->GetGameObject()->GetActiveSelf()) << "hidden once the battlefield is loaded";
  ASSERT_TRUE(wind->txt_WindNum && wind->windChange && wind->img_Indicator && wind->anchor && wind->windInitPos);

  UIProgressTip* ring = view->uiProgressTip.Get();
  EXPECT_EQ(ring->pointList.size(), 12u);
  EXPECT_EQ(ring->view.Get(), view);
  EXPECT_FALSE(ring->Open());
  ring->OnPrepareShoot(1.0f);
  EXPECT_FALSE(ring->parentTrans->GetGameObject()->GetActiveSelf());

  view->AimCancel(true);
  w.world.Step();
  auto* cancel = view->cancleAndroid->GetGameObject()->GetComponent<CancelShootCtrl>();
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->cancelAndroid->text, "CANCEL");
  EXPECT_EQ(cancel->cancelTips.Get(), view->cancelTips.Get());

  view->StartCoroutine(kelvo::ContrastTest::Init(3, [] { return true; }));  // the group with wind
  ASSERT_TRUE(kelvo::ContrastTest::OpenWind());
  ShootView::IsOpenWindScrene() = true;
  view->reCalcWindCount = -1;
  WindManager& manager = WindManager::Instance();
  for (int round = 1; round <= 3; ++round) {
    view->RoundStart();
    if (round == 1) continue;  // the first start is only counted
    const glm::vec3 drawn = manager.getActivatedWind(), buffed = manager.getActivatedWindWithBuff();
    ASSERT_GT(glm::length(buffed), 0.01f);
    EXPECT_TRUE(wind->GetGameObject()->GetActiveSelf());
    const double a = UIWind_Indicator::GetWindNum(buffed), b = UIWind_Indicator::GetWindNum(drawn);
    EXPECT_EQ(wind->txt_WindNum->text, OneDecimal(a)) << "round " << round;
    EXPECT_EQ(wind->windChange->text, OneDecimal(b - a));
    const float z = wind->img_Indicator->GetTransform()->GetLocalEulerAngles().z;
    EXPECT_NEAR(std::fmod(z - UIWind_Indicator::IndicatorAngle(buffed) + 720.0f, 360.0f), 0.0f, 1e-2f);
    w.world.StepSeconds(2.0);
    EXPECT_EQ(wind->GetState(), UIWind_Indicator::UIState::None);
    EXPECT_EQ(wind->GetTransform()->GetPosition(), wind->anchor->GetPosition());
    EXPECT_NEAR(wind->GetTransform()->GetLocalScale().x, 0.5f, 1e-4f);
  }
}

namespace {
using datasourcetest::DataSourceWorld;

BattleDataSource& Battle() { return BattleDataSource::Instance(); }

SwitchWeaponPanelController* OpenSwitch(DataSourceWorld& w) {
  w.ui->OpenControllerr<SwitchWeaponPanelController>(Tag::SwitchWeapon);
  return dynamic_cast<SwitchWeaponPanelController*>(w.ui->FindController(Tag::SwitchWeapon));
}
}  // namespace

// Opening lists one item per offered weapon with the one in use on, without a switch; tapping
// the one in use does nothing; switching another on makes it the weapon in use of the battle
// and of the saved player; closing sends ShowSwitchWeaponBtn once the close clip has run, and
// the next opening builds the list again with the new weapon on.
TEST(SwitchWeaponPanelController, ListsSwitchesAndRebuilds) {
  DataSourceWorld w;
  Global::currLevel(1);
  Battle().playerProxy()->create(1, 100, 100, 100, 1, 1, 1);
  Battle().DestroyPlayerInfo();
  kelvo::Player::Instance().SetWeaponInUse(30);  // lent by the roller: offered last
  Battle().CalculationData();
  ASSERT_EQ(Battle().weaponDataArray.size(), 2u);

  SwitchWeaponPanelController* panel = OpenSwitch(w);
  ASSERT_TRUE(panel);
  ASSERT_TRUE(w.ui->IsOpen(Tag::SwitchWeapon));
  ASSERT_EQ(panel->weaponItemArray.size(), 2u);
  EXPECT_FALSE(panel->weaponItemArray[0]->IsOn());
  EXPECT_TRUE(panel->weaponItemArray[1]->IsOn());
  EXPECT_EQ(panel->weaponItemArray[0]->name->text, "Ranger");
  EXPECT_EQ(panel->weaponItemArray[0]->Root()->GetTransform()->GetParent(), panel->toggleGroup->GetTransform());
  EXPECT_EQ(Battle().useWeaponID, 30);

  panel->OnToggle(true, 30);  // the weapon in use
  EXPECT_EQ(Battle().useWeaponID, 30);

  panel->weaponItemArray[0]->SetToggle(true);
  EXPECT_EQ(Battle().useWeaponID, 1);
  EXPECT_EQ(kelvo::Player::Instance().GetWeaponInUse(0), 1);
  EXPECT_FALSE(panel->weaponItemArray[1]->IsOn()) << "one toggle group";

  const int shown = w.Count(Msg::ShowSwitchWeaponBtn);
  panel->OnClose();
  EXPECT_FALSE(w.ui->IsOpen(Tag::SwitchWeapon));
  EXPECT_EQ(w.Count(Msg::ShowSwitchWeaponBtn), shown) << "not before the close clip has run";
  w.world.StepSeconds(0.5);
  EXPECT_EQ(w.Count(Msg::ShowSwitchWeaponBtn), shown + 1);

  SwitchWeaponPanelController* again = OpenSwitch(w);
  ASSERT_EQ(again, panel);
  ASSERT_EQ(again->weaponItemArray.size(), 2u);
  EXPECT_TRUE(again->weaponItemArray[0]->IsOn());
  EXPECT_FALSE(again->weaponItemArray[1]->IsOn());
  EXPECT_EQ(Battle().useWeaponID, 1) << "opening switches nothing";
}
