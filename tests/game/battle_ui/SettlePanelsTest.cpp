// The battle view's own settle panels on the shipped templates: medal coins by phase, the win
// panel with a lottery buff and with a loss, the crown panel's crown-power cells, the fail
// panel's stamina step, and the medal flight's curves and bullet count.
#include <gtest/gtest.h>

#include "../shooting/MatchWorld.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/battle_ui/CrownSettlementPanel.h"
#include "game/battle_ui/FailPanel.h"
#include "game/battle_ui/GameWinSettle.h"
#include "game/shooting/HudLookups.h"
#include "game/battle_ui/SettleAniCtrl.h"
#include "game/menus/UIManager.h"
#include "game/core/KT/Util/Utils.h"
#include "game/core/Startup/Global.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"

namespace {

using KT::Data::ShootPhase;
using matchtest::MatchWorld;

KT::Data::PlayerShootParam Result(ShootPhase phase, int score = 30) {
  KT::Data::PlayerShootParam r;
  r.phase = phase;
  r.score = score;
  r.winLose = phase == ShootPhase::Fail ? KT::Data::WinOrLose::Lose : KT::Data::WinOrLose::Win;
  return r;
}

bool Active(engine::GameObject* go) { return go && go->GetActiveSelf(); }

}  // namespace

// Level 1 pays 11 / 11 / 22 per star: the win panel leaves crowns to the crown panel.
TEST(SettlePanels, MedalCoinsByPhase) {
  MatchWorld m(1);
  engine::GameObject* win = m.w.world.Instantiate("UnPack/SettlePanelOfWinNew");
  engine::GameObject* crown = m.w.world.Instantiate("UnPack/SettlePanelOfCrown");
  ASSERT_TRUE(win && crown);
  auto* w = win->GetComponent<GameWinSettle>();
  auto* c = crown->GetComponent<CrownSettlementPanel>();
  ASSERT_TRUE(w && c && m.w.world.Instantiate("UnPack/FailPanel")->GetComponent<FailPanel>());
  const struct {
    ShootPhase phase;
    int win, crown;
  } cases[] = {{ShootPhase::Fail, 0, 0},   {ShootPhase::Copper, 11, 11}, {ShootPhase::Silver, 22, 22},
               {ShootPhase::Gold, 44, 44}, {ShootPhase::Crown, 0, 44},   {ShootPhase::None, 0, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.phase));
    EXPECT_EQ(w->SettleCoin(Result(k.phase)), k.win);
    EXPECT_EQ(c->SettleCoin(Result(k.phase)), k.crown);
  }
}

// A silver win with the level's ×2 draw: 22 into the unbanked coins as the figures count, 22
// more with the buff (the draw is used up), the text 22 -> 44, then the leave callback.
TEST(SettlePanels, WinWithSilverAndADoubleBuff) {
  MatchWorld m(1);
  UIManager::TempCoins(0);
  engine::PlayerPrefs::SetString("1REWARD", "100");
  int left = 0;
  m.view->SettleOfWin(Result(ShootPhase::Silver, 31), engine::Action<>([&left] { ++left; }));
  auto* panel = engine::GameObject::FindObjectOfType<GameWinSettle>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->score->text, "SCORE");
  EXPECT_EQ(panel->currScore->text, "31");
  EXPECT_TRUE(Active(panel->star_1.Get()) && Active(panel->star_2.Get()));
  EXPECT_FALSE(Active(panel->star_3.Get()));
  for (std::size_t i = 0; i < panel->list.size(); ++i) EXPECT_EQ(Active(panel->list[i].Get()), i < 6) << i;
  m.w.world.StepSeconds(1.15);  // the clip's figure event has run
  EXPECT_EQ(UIManager::TempCoins(), 22);
  EXPECT_EQ(panel->acquireDollars->text, "22");
  EXPECT_TRUE(panel->isPlay2 && !panel->isPlay3);
  m.w.world.StepSeconds(0.2);  // the clip has ended: the buff
  EXPECT_EQ(UIManager::TempCoins(), 44);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("1REWARD"));
  EXPECT_TRUE(Active(panel->doubleTips->GetGameObject()));
  EXPECT_EQ(panel->doubleTips->sprite.Get(), panel->buff_1_new.Get());
  m.w.world.StepSeconds(1.0);
  EXPECT_EQ(panel->acquireDollars->text, "44");
  EXPECT_EQ(left, 0);
  m.w.world.StepSeconds(1.4);  // tip 0.9 s + 1.3 s after the clip
  EXPECT_EQ(left, 1);
  UIManager::TempCoins(0);
}

// A lost result runs the callback at once and shows and pays nothing.
TEST(SettlePanels, WinPanelGivenALossLeavesAtOnce) {
  MatchWorld m(1);
  UIManager::TempCoins(0);
  int left = 0;
  m.view->SettleOfWin(Result(ShootPhase::Fail), engine::Action<>([&left] { ++left; }));
  EXPECT_EQ(left, 1);
  auto* panel = engine::GameObject::FindObjectOfType<GameWinSettle>();
  ASSERT_TRUE(panel);
  m.w.world.StepSeconds(3.0);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(UIManager::TempCoins(), 0);
  EXPECT_FALSE(Active(panel->star_1.Get()));
}

// On a shotgun level (5: crown power 3) the crown panel shows three energy cells and their
// backgrounds, pays all three stars at once and leaves after the clip.
TEST(SettlePanels, CrownPanelOnAShotgunLevel) {
  MatchWorld m(5);
  UIManager::TempCoins(0);
  int left = 0;
  m.view->SettleOfCrown(Result(ShootPhase::Crown, 90), engine::Action<>([&left] { ++left; }));
  auto* panel = engine::GameObject::FindObjectOfType<CrownSettlementPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetTransform()->GetParent(), m.view->GetTransform());
  EXPECT_EQ(UIManager::TempCoins(), 60);
  EXPECT_EQ(panel->coins->text, "60");
  EXPECT_FALSE(Active(panel->go_heart.Get()));
  ASSERT_TRUE(Active(panel->go_energy.Get()));
  engine::Transform* cells = panel->go_energy->GetTransform();
  for (int i = 0; i < cells->GetChildCount(); ++i)
    EXPECT_EQ(Active(cells->GetChild(i)->GetGameObject()), i < 3) << i;
  m.w.world.StepSeconds(3.4);
  EXPECT_EQ(left, 0);
  m.w.world.StepSeconds(0.2);  // 1.5 s, the 1 s clip, 1 s, no buff
  EXPECT_EQ(left, 1);
  UIManager::TempCoins(0);
}

// One heart is taken per loss; the last one hides the replay; a full stamina restarts the
// regeneration clock from this loss.
TEST(FailPanel, TakesOneHeart) {
  const struct {
    int before, after;
    bool replay, clockRestarted;
  } cases[] = {{1, 0, false, false}, {5, 4, true, true}, {3, 2, true, false}, {0, 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    MatchWorld m(3);
    kelvo::Player::Instance().SetHp(c.before);
    PhysicalContrl::physicalVaule() = c.before;
    PhysicalContrl::preTimeStamp() = 7;
    int closed = 0;
    m.view->OnFail(&MatchWorld::Proxy(), engine::Action<>([&closed] { ++closed; }));
    auto* panel = engine::GameObject::FindObjectOfType<FailPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->mTextLv->text, "3");
    EXPECT_EQ(kelvo::Player::Instance().GetHp(), c.after);
    EXPECT_EQ(PhysicalContrl::physicalVaule(), c.after);
    EXPECT_EQ(Active(panel->btnRePlay->GetGameObject()), c.replay);
    EXPECT_EQ(PhysicalContrl::preTimeStamp() != 7, c.clockRestarted);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Active(panel->mTrans[i].Get()), i < c.before) << i;
    if (c.before > 0) {
      EXPECT_FALSE(Active(panel->mTransGrayHeart[c.before - 1].Get()));
      m.w.world.StepSeconds(1.2);  // the panel's clip, then the heart breaking
      EXPECT_TRUE(Active(panel->mTransGrayHeart[c.before - 1].Get()));
    }
    panel->btnClose->onClick.Invoke();
    EXPECT_EQ(closed, 1);
  }
}

// The curves pass through their four positions; a bullet count of 0 ends at once, three take
// three steps of 0.15 s.
TEST(SettleAniCtrl, CurvesAndBulletCount) {
  const SettleAniCtrl::Curve c = {glm::vec3(0), glm::vec3(1, 2, 0), glm::vec3(3, 2, 0), glm::vec3(4, 0, 0)};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = SettleAniCtrl::CurvePoint(c, static_cast<float>(i) / 3.0f);
    EXPECT_NEAR(p.x, c[static_cast<std::size_t>(i)].x, 1e-4f);
    EXPECT_NEAR(p.y, c[static_cast<std::size_t>(i)].y, 1e-4f);
  }
  MatchWorld m(1);
  auto* ctrl = m.w.world.Create("Settle")->AddComponent<SettleAniCtrl>();
  int done = 0;
  ctrl->BulletAni(0, engine::Action<>([&done] { ++done; }));
  EXPECT_EQ(done, 1);
  ctrl->BulletAni(3, engine::Action<>([&done] { ++done; }));
  m.w.world.StepSeconds(0.4);
  EXPECT_EQ(done, 1);
  m.w.world.StepSeconds(0.15);
  EXPECT_EQ(done, 2);
}
