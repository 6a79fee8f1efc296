// The after-battle reward panel on the shipped template: the run path (markers, segments,
// flag) and the run weapon for the levels that matter, the grant on the first pass of a tenth
// level (once, also when the panel is left before the flag moves), and the hand-over to the
// next level behind the blink, opened the way the statement's pass step opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Core/Transform.h"
#include "engine/Resources/Resources.h"
#include "engine/UI/Text.h"
#include "game/battle_ui/BattlePanels.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/SaveManager.h"
#include "game/menus/BattleRewardPanelUICtrl.h"
#include "game/menus/ModelShowPanelUICtrl.h"

using KT::Data::ShootPhase;
using KT::Data::WinOrLose;
using kelvo::BattleRewardPanelUICtrl;
using kelvo::ModelShowPanelUICtrl;
using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;

namespace {

KT::Data::PlayerProxy& Proxy() { return *BattleDataSource::Instance().playerProxy(); }
kelvo::Player& Saved() { return kelvo::Player::Instance(); }

// The battle records of a won level `level` with `maxLevel` passed before it and the run
// weapons granted up to `rewardMax`.
void WonLevel(int level, int maxLevelBefore, int rewardMax) {
  Global::currLevel(level);
  Proxy().create(1, 100, 100, 100, level, 1, 1);
  Proxy().SetMaxlevel(maxLevelBefore);
  Saved().SetMaxRewardLevel(rewardMax);
  auto shot = Proxy().shootParam();
  shot.winLose = WinOrLose::Win;
  shot.phase = ShootPhase::Gold;
  Proxy().shootParam(shot);
}

// The statement's pass step: apply the pass, close the statement, close the HUD, open the
// reward panel, then the level-end interstitial.
BattleRewardPanelUICtrl* PassStep(LevelFlowWorld& w) {
  BattleDataSource& battle = BattleDataSource::Instance();
  w.ui->OpenControllerr<StatementPanelController>(Tag::Statement);
  battle.PassLevelChangeParam();
  w.ui->CloseController(Tag::Statement);
  battle.CloseBattleUI();
  w.ui->OpenControllerr<BattleRewardPanelUICtrl>(Tag::BattleReward);
  battle.PassLevelAD();
  return dynamic_cast<BattleRewardPanelUICtrl*>(w.ui->FindController(Tag::BattleReward));
}

int ShownChildren(engine::Transform* parent) {
  int n = 0;
  for (int i = 0; i < parent->GetChildCount(); ++i) n += parent->GetChild(i)->GetGameObject()->GetActiveSelf();
  return n;
}

int FullSegments(BattleRewardPanelUICtrl* p) {
  int n = 0;
  for (auto& line : p->mLines)
    n += line->GetGameObject()->GetActiveSelf() && line->GetSizeDelta() == glm::vec2(100.0f, 22.0f);
  return n;
}

// The marker whose place the flag holds, -1 when it is hidden or elsewhere.
int FlagMarker(BattleRewardPanelUICtrl* p) {
  engine::Transform* flag = p->mlevelFlag.Get();
  if (!flag->GetGameObject()->GetActiveSelf()) return -1;
  const glm::vec3 circle = p->mCircle->GetLocalPosition();
  for (int i = 0; i < static_cast<int>(p->mCirclePos.size()); ++i) {
    const glm::vec3 at(p->mCirclePos[i].x + circle.x, p->mCirclePos[i].y + circle.y + 40.0f, circle.z);
    if (flag->GetLocalPosition() == at) return i;
  }
  return -2;
}

bool Owned(int weapon) { return Saved().IsOwnWeapon(weapon); }

}  // namespace

TEST(BattleRewardPanel, PathAndRunWeaponByLevel) {
  struct Case {
    const char* what;
    int level, maxBefore, rewardMax;
    int markersBefore, segmentsBefore, flagBefore;
    int markersAfter, segmentsAfter, flagAfter;  // flag -1: hidden
    int model;                                   // 0: no model
    bool grants;
  };
  const Case cases[] = {
      {"first pass of 10", 10, 9, 0, 10, 9, 9, 10, 10, -1, 11, true},
      {"first pass of 15, 10 rewarded", 15, 14, 10, 5, 4, 4, 6, 5, 5, 7, false},
      {"12 replayed, 15 passed", 12, 15, 10, 5, 5, 5, 5, 5, 5, 7, false},
      {"25: a run without a weapon", 25, 24, 20, 5, 4, 4, 6, 5, 5, 0, false},
      {"20 again, its weapon granted", 20, 20, 20, 10, 10, 10, 10, 10, 10, 0, false},
      {"471: past the list", 471, 470, 20, 1, 0, 0, 2, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFlowWorld w;
    WonLevel(c.level, c.maxBefore, c.rewardMax);
    BattleRewardPanelUICtrl* p = PassStep(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mMaxLevel, std::max(c.level, c.maxBefore));
    EXPECT_EQ(ShownChildren(p->mCircle.Get()), c.markersBefore);
    EXPECT_EQ(FullSegments(p), c.segmentsBefore);
    EXPECT_EQ(FlagMarker(p), c.flagBefore);
    EXPECT_EQ(static_cast<bool>(p->mCurWeapon), c.model != 0);
    if (c.model != 0) {
      EXPECT_EQ(p->mShowWeaponID, c.model);
    }

    w.world.StepSeconds(1.0);  // the enter clip, the segment's growth, the flag's move
    EXPECT_EQ(ShownChildren(p->mCircle.Get()), c.markersAfter);
    EXPECT_EQ(FullSegments(p), c.segmentsAfter);
    EXPECT_EQ(FlagMarker(p), c.flagAfter);
    EXPECT_EQ(p->WeaponGranted(), c.grants);
    EXPECT_EQ(w.ui->IsOpen(Tag::ModelShow), c.grants);
    EXPECT_EQ(Saved().GetMaxRewardLevel(), c.grants ? c.level : c.rewardMax);
    if (c.model != 0) {
      EXPECT_EQ(Owned(c.model), c.grants);
    }
  }
}

// The tenth level's weapon: shown, granted after the flag's move with its celebration, which
// names it and closes; Play goes on to level 11 behind the blink, and the panel goes when the
// screen is covered. Replaying level 10 later grants nothing more.
TEST(BattleRewardPanel, TenthLevelGrantsOnceAndPlayGoesOnBehindTheBlink) {
  LevelFlowWorld w;
  Proxy().SetMaxlevel(9);
  Messenger::Broadcast("ENTER_LEVEL", 10);
  ASSERT_TRUE(w.StepUntilMenu());
  GlobalDataSource::Instance().EnterGame();
  w.world.StepSeconds(1.1);
  ASSERT_TRUE(w.ui->IsOpen(Tag::BattleNormal));
  WonLevel(10, 9, 0);
  ASSERT_FALSE(Owned(11));

  BattleRewardPanelUICtrl* p = PassStep(w);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(w.ui->IsOpen(Tag::BattleNormal));
  ASSERT_TRUE(p->mCurWeapon);
  EXPECT_TRUE(GlobalDataSource::Instance().BattleRewardCamera);
  w.world.StepSeconds(1.0);
  EXPECT_TRUE(Owned(11));
  EXPECT_EQ(Saved().GetWeaponInUse(0), 11);
  EXPECT_EQ(Saved().GetMaxRewardLevel(), 10);
  EXPECT_FALSE(p->mGun->GetActiveSelf());
  auto* show = dynamic_cast<ModelShowPanelUICtrl*>(w.ui->FindController(Tag::ModelShow));
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->mWeaponName->GetText(), "Kestrel");
  EXPECT_TRUE(GlobalDataSource::Instance().ModelShowWeaponName.empty());
  show->mCloseBtn->Press();
  EXPECT_FALSE(w.ui->IsOpen(Tag::ModelShow));

  engine::Ref<engine::GameObject> model = p->mCurWeapon;
  const std::size_t before = w.entered.size();
  p->mPlayBtn->Press();
  p->mPlayBtn->Press();  // a second tap changes nothing
  ASSERT_EQ(w.entered.size(), before + 1);
  EXPECT_EQ(w.entered.back(), 11);
  EXPECT_TRUE(w.blink->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(w.ui->IsOpen(Tag::BattleReward));  // until the screen is covered
  ASSERT_TRUE(w.StepUntil([&w] { return !w.ui->IsOpen(Tag::BattleReward); }, 60));
  EXPECT_GE(w.blinkImage->color.a, BlinkEffect::COVERED_ALPHA);
  EXPECT_FALSE(model->GetActiveSelf());  // back in the pool
  ASSERT_TRUE(w.StepUntilMenu());
  EXPECT_EQ(Global::currLevel(), 11);
  kelvo::Player saved((w.world.DataPath() / kelvo::SaveManager::FilePath).string());
  EXPECT_EQ(saved.GetMaxRewardLevel(), 10);
  EXPECT_TRUE(saved.IsOwnWeapon(11));

  // Level 10 passed again: the run's weapon was granted, nothing more.
  Saved().SetWeaponInUse(1);
  WonLevel(10, 11, Saved().GetMaxRewardLevel());
  p = PassStep(w);
  w.world.StepSeconds(1.0);
  EXPECT_FALSE(p->WeaponGranted());
  EXPECT_EQ(p->mShowWeaponID, 7);  // the next run's weapon, as a preview
  EXPECT_FALSE(Owned(7));
  EXPECT_EQ(Saved().GetWeaponInUse(0), 1);
  EXPECT_FALSE(w.ui->IsOpen(Tag::ModelShow));
}

// Leaving before the flag's move (the level end stops its tween) still grants the weapon,
// once, and the save holds it; replay returns to level 10. Without a blink the panel closes
// at once.
TEST(BattleRewardPanel, LeftEarlyStillGrantsTheTenthLevelWeapon) {
  enum class Leave { Replay, Play, Closed };
  struct Case {
    const char* what;
    Leave leave;
    bool blink;
    int next;
  };
  const Case cases[] = {{"replay at once", Leave::Replay, true, 10},
                        {"play at once, no blink", Leave::Play, false, 11},
                        {"closed by another panel", Leave::Closed, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFlowWorld w(c.blink);
    WonLevel(10, 9, 0);
    BattleRewardPanelUICtrl* p = PassStep(w);
    ASSERT_NE(p, nullptr);
    w.world.Step();
    if (c.leave == Leave::Closed) {
      w.ui->CloseController(Tag::BattleReward);
    } else {
      (c.leave == Leave::Replay ? p->mReplayBtn : p->mPlayBtn)->Press();
      EXPECT_EQ(w.entered.back(), c.next);
    }
    if (!c.blink) {
      EXPECT_FALSE(w.ui->IsOpen(Tag::BattleReward));
    }
    w.world.StepSeconds(1.5);
    EXPECT_FALSE(w.ui->IsOpen(Tag::BattleReward));
    EXPECT_TRUE(p->WeaponGranted());
    EXPECT_FALSE(w.ui->IsOpen(Tag::ModelShow));
    EXPECT_TRUE(Owned(11));
    EXPECT_EQ(Saved().GetMaxRewardLevel(), 10);
    kelvo::Player saved((w.world.DataPath() / kelvo::SaveManager::FilePath).string());
    EXPECT_EQ(saved.GetMaxRewardLevel(), 10);
    EXPECT_TRUE(saved.IsOwnWeapon(11));
  }
}

// The shipped run weapons: every non-zero entry has its display model and a Weapon row, and
// each tenth level that awards one is a level of that weapon's type.
TEST(BattleRewardPanel, ShippedRunWeaponsFitTheirLevels) {
  LevelFlowWorld w;
  const auto list = Vanto::GlobalConstans::MakeRewardWeaponList();
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  ASSERT_NE(tables, nullptr);
  int shippedAwards = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k] == 0) continue;
    SCOPED_TRACE(list[k]);
    EXPECT_NE(engine::Resources::Load<engine::GameObject>("Weapon/WeaponAward/" + std::to_string(list[k])), nullptr);
    const kelvo::WeaponDefine* weapon = tables->GetWeaponByid(list[k]);
    ASSERT_NE(weapon, nullptr);
    const kelvo::LevelDefine* level = tables->GetLevelByID(static_cast<int>(10 * (k + 1)));
    if (!level) continue;  // beyond the shipped levels
    ++shippedAwards;
    EXPECT_EQ(level->fittedWeapon, weapon->weaponType) << "level " << 10 * (k + 1);
  }
  EXPECT_EQ(shippedAwards, 2);  // levels 10 (weapon 11) and 20 (weapon 7)
}
