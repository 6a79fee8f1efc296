// The score HUD of counted-shot levels in a battle test world: bar targets, the bullet column,
// the settlement to the crown, the attribute fly-in, and the held state against a played match.
#include <gtest/gtest.h>

#include <cmath>

#include "../shooting/MatchWorld.h"
#include "game/battle_ui/BattleNormalPanelUICtrl.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/TableData.h"
#include "game/shooting/ShootView.h"

namespace {

using matchtest::Hit;
using matchtest::MatchWorld;
using Tag = Vanto::GlobalConstans::UITag;
using Msg = Vanto::GlobalConstans::UIMessageContent;

// The HUD as the battle opens it: the menu overlay's mask comes up in the battle's first frames,
// and its fade (1 s of unscaled time) opens the battle panels.
BattleNormalPanelUICtrl* OpenHud(MatchWorld& m) {
  for (int i = 0; i < 10 && !m.w.ui->IsOpen(Tag::MaskBG); ++i) m.w.world.Step();
  if (!m.w.ui->IsOpen(Tag::MaskBG)) return nullptr;
  m.w.ui->SendControllerMessage(Msg::AutoUpdateMaskBGColor);
  m.w.world.StepSeconds(1.1);
  if (!m.w.ui->IsOpen(Tag::BattleNormal)) return nullptr;
  return dynamic_cast<BattleNormalPanelUICtrl*>(m.w.ui->FindController(Tag::BattleNormal));
}

void SettleBar(MatchWorld& m, BattleNormalPanelUICtrl* hud) {
  for (int i = 0; i < 300 && hud->IsBarMoving(); ++i) m.w.world.Step();
}

// What the HUD holds against what the battle is: score text, fill end, stars, bullet column.
void ExpectMatchesBattle(BattleNormalPanelUICtrl* hud) {
  BattleDataSource& battle = MatchWorld::Battle();
  const std::vector<int> t = battle.starScoreArray();
  const int s = battle.currentScore();
  const int r = battle.remainingBulletCount();
  EXPECT_FALSE(hud->IsBarMoving());
  EXPECT_EQ(hud->ScoreText()->text, std::to_string(s) + "/" + std::to_string(t.size() > 3 ? t[3] : t[2]));
  EXPECT_FLOAT_EQ(hud->FillEnd(), BattleNormalPanelUICtrl::BarTarget(t, s));
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const bool earned = s >= t[i];
    EXPECT_EQ(hud->Stars()[i].isScoreMode, !earned);
    EXPECT_EQ(hud->Stars()[i].mImg->GetGameObject()->GetActiveSelf(), earned);
    EXPECT_EQ(hud->Stars()[i].mContent->GetGameObject()->GetActiveSelf(), !earned);
    EXPECT_EQ(hud->Stars()[i].mContent->text, std::to_string(t[i]));
  }
  EXPECT_EQ(hud->BulletIcons(), static_cast<std::size_t>(std::clamp(r, 0, 8)));
  EXPECT_EQ(hud->BulletNumberText()->GetGameObject()->GetActiveSelf(), r > 8);
}

}  // namespace

TEST(ScoreHud, BarTargetCoversCopperToGold) {
  struct Case {
    std::vector<int> thresholds;
    int score;
    float target;
  };
  const Case cases[] = {
      {{20, 30, 40}, 0, -289.0f},      {{20, 30, 40}, 10, -234.5f},     {{20, 30, 40}, 20, -180.0f},
      {{20, 30, 40}, 25, -139.5f},     {{20, 30, 40}, 30, -99.0f},      {{20, 30, 40}, 35, -49.5f},
      {{20, 30, 40}, 40, 0.0f},        {{20, 30, 40}, 100, 0.0f},       {{20, 30, 40, 45}, 44, 0.0f},
      {{20, 30, 40, 45}, 39, -9.9f},   {{20, 20, 40}, 20, -99.0f},      {{0, 30, 40}, -5, -289.0f},
      {{20, 30}, 30, 0.0f},            {{}, 7, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " of " << c.thresholds.size() << " thresholds");
    const float got = BattleNormalPanelUICtrl::BarTarget(c.thresholds, c.score);
    EXPECT_TRUE(std::isfinite(got));
    EXPECT_NEAR(got, c.target, 1e-3f);
  }
  EXPECT_EQ(BattleNormalPanelUICtrl::TopScore({20, 30, 40}), 40);
  EXPECT_EQ(BattleNormalPanelUICtrl::TopScore({20, 30, 40, 45}), 45);
  EXPECT_EQ(BattleNormalPanelUICtrl::TopScore({20, 30}), 30);  // a short row: its last threshold
  EXPECT_EQ(BattleNormalPanelUICtrl::TopScore({}), 0);
}

TEST(ScoreHud, EnterAtScoreZeroAndTheBarLightsStarsAsItPasses) {
  MatchWorld m(4);  // rifle, 20/30/40/45
  BattleNormalPanelUICtrl* hud = OpenHud(m);
  ASSERT_TRUE(hud);
  EXPECT_FLOAT_EQ(hud->FillEnd(), -289.0f);
  EXPECT_EQ(hud->ScoreText()->text, "0/45");
  for (const auto& star : hud->Stars()) EXPECT_TRUE(star.isScoreMode);
  EXPECT_FALSE(hud->BuffRoot()->GetGameObject()->GetActiveSelf());  // no roller multiplier
  EXPECT_FALSE(hud->SwitchWeaponButton()->GetGameObject()->GetActiveSelf());  // one weapon only

  MatchWorld::Battle().currentScore(20);  // exactly copper
  m.w.world.Step();
  EXPECT_TRUE(hud->IsBarMoving());
  EXPECT_EQ(hud->ScoreText()->text, "0/45") << "the text changes when the bar arrives";
  SettleBar(m, hud);
  EXPECT_FLOAT_EQ(hud->FillEnd(), -180.0f);
  EXPECT_EQ(hud->ScoreText()->text, "20/45");
  EXPECT_FALSE(hud->Stars()[0].isScoreMode);
  EXPECT_TRUE(hud->Stars()[1].isScoreMode);

  MatchWorld::Battle().currentScore(29);  // just short of silver: the bar stops short of its star
  SettleBar(m, hud);
  EXPECT_TRUE(hud->Stars()[1].isScoreMode);
  MatchWorld::Battle().currentScore(44);  // past gold: full bar, both stars lit on the way
  SettleBar(m, hud);
  EXPECT_FLOAT_EQ(hud->FillEnd(), 0.0f);
  EXPECT_FALSE(hud->Stars()[1].isScoreMode);
  EXPECT_FALSE(hud->Stars()[2].isScoreMode);
  EXPECT_EQ(hud->ScoreText()->text, "44/45");

  // Aiming swaps nothing in when there is no weapon to switch to.
  m.w.ui->SendControllerMessage(Msg::OpenCancelBtn);
  EXPECT_TRUE(hud->CancelButton()->GetActiveSelf());
  EXPECT_FALSE(hud->SwitchWeaponButton()->GetGameObject()->GetActiveSelf());
  m.w.ui->SendControllerMessage(Msg::CloseCancelBtn);
  EXPECT_FALSE(hud->CancelButton()->GetActiveSelf());
  EXPECT_FALSE(hud->SwitchWeaponButton()->GetGameObject()->GetActiveSelf());
}

TEST(ScoreHud, TheColumnShowsAtMostEightIconsAndTheCountBelow) {
  MatchWorld m(1);
  MatchWorld::Player().initedArrowCnt = 12;
  BattleNormalPanelUICtrl* hud = OpenHud(m);
  ASSERT_TRUE(hud);
  struct Step {
    int used;
    std::size_t icons;
    const char* text;  // null: hidden
  };
  const Step steps[] = {{0, 8, "x12"}, {1, 8, "x11"}, {4, 8, nullptr}, {7, 5, nullptr}, {4, 8, nullptr},
                        {2, 8, "x10"}};  // bullets given back (the out-of-bullets offer) refill the column
  for (const Step& s : steps) {
    SCOPED_TRACE(s.used);
    MatchWorld::Battle().curArrow(s.used);
    m.w.world.StepSeconds(0.5);  // spent icons play their clip and go back to the pool
    EXPECT_EQ(hud->BulletIcons(), s.icons);
    engine::Text* count = hud->BulletNumberText();
    EXPECT_EQ(count->GetGameObject()->GetActiveSelf(), s.text != nullptr);
    if (s.text) {
      EXPECT_EQ(count->text, s.text);
      EXPECT_FLOAT_EQ(count->GetTransform()->GetLocalPosition().y, -32.0f * 8);
    }
  }
}

TEST(ScoreHud, SettlementFliesTheBulletsLeftToTheCrownAndEndsTheMatchOnce) {
  for (int n : {0, 3}) {
    SCOPED_TRACE(n);
    MatchWorld m(1);
    MatchWorld::Player().initedArrowCnt = n;
    BattleNormalPanelUICtrl* hud = OpenHud(m);
    ASSERT_TRUE(hud);
    ASSERT_TRUE(MatchWorld::Battle().settlementBullet) << "the entered HUD holds the hook";
    int ends = 0;
    MatchWorld::Battle().matchEnd = [&ends] { ++ends; };
    MatchWorld::Battle().currentScore(15);
    MatchWorld::Battle().settlementBullet();
    if (n == 0) {
      EXPECT_EQ(ends, 1) << "an empty column ends the match at once";
    } else {
      // 0.5 s, then one take-off every 0.2 s, and 0.3 s of flight: 1.2 s (frame rounding aside).
      m.w.world.StepSeconds(1.15);
      EXPECT_EQ(ends, 0);
      EXPECT_LT(MatchWorld::Battle().currentScore(), 45);
      m.w.world.StepSeconds(0.1);
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(MatchWorld::Battle().currentScore(), 45);
      EXPECT_EQ(hud->BulletIcons(), 0u);
      EXPECT_EQ(hud->BulletsInFlight(), 0u);
    }
    MatchWorld::Battle().settlementBullet();  // asked again
    m.w.world.StepSeconds(1.5);
    EXPECT_EQ(ends, 1);
    MatchWorld::Battle().CloseBattleUI();
    EXPECT_FALSE(MatchWorld::Battle().settlementBullet) << "a closed HUD leaves the end to the mediator";
  }
}

TEST(ScoreHud, TheAttributeFlyInIsCappedAtEightyPercentOfGold) {
  struct Case {
    int level, goldScore, attribute, added;
  };
  // Gold 0: no cap (the view always passes the gold threshold, see below).
  const Case cases[] = {{1, 40, 50, 32}, {4, 0, 50, 50}, {1, 40, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    MatchWorld m(c.level);
    BattleNormalPanelUICtrl* hud = OpenHud(m);
    ASSERT_TRUE(hud);
    BattleDataSource& battle = MatchWorld::Battle();
    battle.goldScore = c.goldScore;
    battle.gunAttributeLv = c.attribute;
    m.w.ui->SendControllerMessage(Msg::GunAttributeFlyUI);
    EXPECT_EQ(battle.currentScore(), 0) << "the bonus lands with the effect";
    m.w.world.StepSeconds(2.0);
    EXPECT_EQ(battle.currentScore(), c.added);
    EXPECT_EQ(battle.goldScore, 0);
    EXPECT_EQ(battle.gunAttributeLv, 0);
  }
}

// The weapon's attribute is shown when the rig is ready: on a first attempt before the HUD has
// opened (it used to miss the message, so only replays scored the bonus), on a replay with the
// HUD open. Both score it once. The view caps it by the gold threshold on a level with a crown
// threshold too (it passed no cap there, so a strong weapon scored past the gold unshot).
TEST(ScoreHud, TheAttributeBonusScoresAlikeOnAFirstAttemptAndAReplay) {
  for (const bool hudFirst : {false, true}) {
    SCOPED_TRACE(hudFirst ? "replay: the HUD is open" : "first attempt: the HUD opens later");
    MatchWorld m(1);
    BattleDataSource& battle = MatchWorld::Battle();
    auto show = [&] {
      battle.goldScore = 40;
      battle.gunAttributeLv = 50;
      m.w.ui->SendControllerMessage(Msg::GunAttributeFlyUI);
    };
    if (!hudFirst) show();
    BattleNormalPanelUICtrl* hud = OpenHud(m);
    ASSERT_TRUE(hud);
    if (hudFirst) show();
    m.w.ui->SendControllerMessage(Msg::GunAttributeFlyUI);  // a second message while it flies adds nothing
    m.w.world.StepSeconds(2.0);
    EXPECT_EQ(battle.currentScore(), 32);
    EXPECT_EQ(battle.gunAttributeLv, 0);
    MatchWorld::Battle().CloseBattleUI();
  }
  MatchWorld m(1);
  kelvo::TableData& tables = m.w.tables.Tables();
  int crownLevels = 0;
  for (int level = 1; tables.GetChallengeDataByID(level); ++level) {
    const kelvo::ChallengeDataDefine* row = tables.GetChallengeDataByID(level);
    if (row->ConstraintType == 1) continue;
    SCOPED_TRACE(level);
    ASSERT_GE(row->Condition.size(), 3u);
    crownLevels += row->Condition.size() > 3;
    EXPECT_EQ(ShootView::AttributeCapScore(row), row->Condition[2]);
  }
  EXPECT_GT(crownLevels, 0);
}

TEST(ScoreHud, TheRollerMultiplierBadgeSlidesIn) {
  MatchWorld m(1);
  GlobalDataSource::Instance().goldMultiple = 3;
  BattleNormalPanelUICtrl* hud = OpenHud(m);
  ASSERT_TRUE(hud);
  GlobalDataSource::Instance().goldMultiple = 1;
  ASSERT_TRUE(hud->BuffRoot()->GetGameObject()->GetActiveSelf());
  engine::GameObject* mini = hud->GoldBuffer()->MiniObject();
  ASSERT_TRUE(mini);
  EXPECT_EQ(mini->GetComponentInChildren<engine::Text>(true)->text, "x3");
  m.w.world.StepSeconds(1.1);
  EXPECT_EQ(hud->GoldBuffer()->GetTransform()->GetLocalPosition(),
            hud->BuffRoot()->Find("GoldBufferPointEnd")->GetLocalPosition());
  MatchWorld::Battle().CloseBattleUI();
  EXPECT_FALSE(hud->BuffRoot()->GetGameObject()->GetActiveSelf());
}

// A played counted-shot rifle match (level 2: 5 shots, 20/30/40) through the mediator's own
// score path: after every shot the HUD holds what the battle is; the gold shot hands the end to
// the HUD, which flies the one bullet left to the crown (+10) and ends the match once.
TEST(ScoreHud, HeldStateMatchesAPlayedMatchAtEveryShot) {
  MatchWorld m(2);
  TargetObject* ring = m.AddTarget(0, 201);
  BattleNormalPanelUICtrl* hud = OpenHud(m);
  ASSERT_TRUE(hud);
  SettleBar(m, hud);
  ExpectMatchesBattle(hud);
  for (int score : {10, 0, 20}) {
    SCOPED_TRACE(score);
    m.Shoot(score ? std::vector<Hit>{{ring, score, false}} : std::vector<Hit>{});
    m.w.world.StepSeconds(0.5);
    SettleBar(m, hud);
    ASSERT_FALSE(m.mediator->isMatchEnd);
    ExpectMatchesBattle(hud);
  }
  m.Shoot({{ring, 10, false}});  // 40: gold with one shot left
  EXPECT_TRUE(m.mediator->isMatchEnd);
  m.w.world.StepSeconds(2.0);
  SettleBar(m, hud);
  EXPECT_EQ(MatchWorld::Battle().currentScore(), 50);
  EXPECT_EQ(m.Stored(), matchtest::ShootPhase::Gold);
  EXPECT_EQ(m.view->settled.size(), 1u) << "the match ended once";
  EXPECT_EQ(MatchWorld::Proxy().shootParam().score, 50);
  EXPECT_EQ(hud->ScoreText()->text, "50/40");
  EXPECT_FLOAT_EQ(hud->FillEnd(), 0.0f);
  for (const auto& star : hud->Stars()) EXPECT_FALSE(star.isScoreMode);
  EXPECT_EQ(hud->BulletIcons(), 0u);
}
