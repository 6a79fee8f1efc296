// Battles of shipped levels played to their end through the mediator, and the settlement each
// end opens: the statement after a counted-shot win or loss, the out-of-bullets offer on the
// way, and the timed statement when a timed level's clock runs out.
#include <gtest/gtest.h>

#include "../shooting/MatchWorld.h"
#include "engine/Sdk/IronSource.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/shooting/HudLookups.h"
#include "game/battle_ui/ReplenishBulletPanelController.h"
#include "game/battle_ui/StatementPanelController.h"
#include "game/battle_ui/StatementTimerPanelController.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/menus/CountdownSettlement.h"
#include "game/menus/LevelSelecter.h"
#include "game/menus/UIManager.h"
#include "game/shooting/CountDownStart.h"

using datasourcetest::Tag;
using matchtest::Hit;
using matchtest::MatchWorld;
using KT::Data::ShootPhase;
using Show = engine::sdk::IronSource::Script::RewardedShow;

namespace {

void ParkRewardRoot(MatchWorld& m) {
  engine::GameObject* go = m.w.world.Create("BattleReward");
  go->AddComponent<engine::RectTransform>();
  Vanto::ObjectPool::Instance()->Push(go);
}

template <class T>
T* Panel(MatchWorld& m, Tag tag) {
  return dynamic_cast<T*>(m.w.ui->FindController(tag));
}

int Coins() { return GlobalDataSource::Instance().dollars(); }

}  // namespace

// Level 1 (5 shots, 20/30/40): 45 points with the last shot win three stars; the statement opens
// 1 s after the match end, credits 44, saves the level won with its gold medal at once (a kill
// before the pass step used to lose both) and passes on to the reward panel.
TEST(SettlementRoad, CountedShotWinOpensTheStatement) {
  MatchWorld m(1);
  ParkRewardRoot(m);
  TargetObject* ring = m.AddTarget(0, 101);
  const int before = Coins();
  for (int s : {10, 10, 10, 10, 5}) m.Shoot({{ring, s, false}});
  EXPECT_TRUE(m.mediator->isMatchEnd);
  m.w.world.StepSeconds(0.9);
  EXPECT_FALSE(m.Open(Tag::Statement));
  m.w.world.StepSeconds(0.3);
  ASSERT_TRUE(m.Open(Tag::Statement));
  EXPECT_EQ(Panel<StatementPanelController>(m, Tag::Statement)->s_starNumber, 3);
  EXPECT_EQ(Coins(), before + 44);
  EXPECT_EQ(MatchWorld::Proxy().getMedal(1), ShootPhase::Gold) << "saved as the statement shows it";
  EXPECT_GE(kelvo::Player::Instance().GetMaxlevel(), 1);
  m.w.world.StepSeconds(3.1);
  EXPECT_TRUE(m.Open(Tag::BattleReward));
  EXPECT_EQ(MatchWorld::Proxy().getMedal(1), ShootPhase::Gold);
}

// Out of shots below gold: the offer opens with the stars reached and the rifle's bullet icons.
// A rewarded ad gives 3 shots and the battle goes on; the second time the shots run out there is
// no offer, and the three extra shots that missed leave the copper pass the first five earned.
TEST(SettlementRoad, OutOfBulletsOfferThenExtraShotsMissAndKeepTheCopperPass) {
  MatchWorld m(1);
  m.w.sdk.AdsScript().rewardedShow = Show::Rewarded;
  m.w.world.CreateWith<kelvo::AdManager>("AdManager");
  m.w.world.StepSeconds(1);
  TargetObject* ring = m.AddTarget(0, 101);
  for (int s : {5, 5, 5, 5, 5}) m.Shoot({{ring, s, false}});
  ASSERT_TRUE(m.Open(Tag::ReplenishBullet));
  auto* offer = Panel<ReplenishBulletPanelController>(m, Tag::ReplenishBullet);
  EXPECT_TRUE(offer->s_starsController->s_brightStarArray[0]->GetActiveSelf());  // 25: one star
  EXPECT_FALSE(offer->s_starsController->s_brightStarArray[1]->GetActiveSelf());
  ASSERT_FALSE(offer->s_bulletIconArray.empty());
  EXPECT_EQ(offer->s_bulletIconArray[0]->sprite->GetName(), "BattleBullet");
  offer->s_sureBtn->onClick.Invoke();
  EXPECT_FALSE(offer->s_sureBtn->GetInteractable());
  m.w.world.StepSeconds(1.5);
  EXPECT_FALSE(m.Open(Tag::ReplenishBullet));
  EXPECT_EQ(MatchWorld::Player().curArrow(), 2);
  EXPECT_EQ(MatchWorld::Battle().remainingBulletCount(), 3);
  for (int s : {0, 0, 0}) m.Shoot({{ring, s, false}});
  EXPECT_FALSE(m.Open(Tag::ReplenishBullet));
  m.w.world.StepSeconds(1.2);
  ASSERT_TRUE(m.Open(Tag::Statement));
  auto* statement = Panel<StatementPanelController>(m, Tag::Statement);
  EXPECT_EQ(statement->s_starNumber, 1);  // 25 of 20: still a copper pass
  EXPECT_EQ(m.Stored(), ShootPhase::Copper);
}

// An offer's ad that fails, or never answers (the 5 s watchdog gives up), gives no shots: the
// tip "PLEASE RETRY IT LATER", the ad button usable again and the offer still open; the decline
// then ends the match in a loss with the shots gone.
TEST(SettlementRoad, OfferAdThatGivesNothingLeavesTheOfferUntilDeclined) {
  struct Case {
    Show show;
    double wait;  // seconds until the ad has given up
  } cases[] = {{Show::Failed, 1.5}, {Show::Silent, 5.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.show));
    MatchWorld m(1);
    m.w.sdk.AdsScript().rewardedShow = c.show;
    m.w.world.CreateWith<kelvo::AdManager>("AdManager");
    m.w.world.StepSeconds(1);
    TargetObject* ring = m.AddTarget(0, 101);
    for (int s : {5, 5, 5, 0, 0}) m.Shoot(s ? std::vector<Hit>{{ring, s, false}} : std::vector<Hit>{});
    ASSERT_TRUE(m.Open(Tag::ReplenishBullet));
    auto* offer = Panel<ReplenishBulletPanelController>(m, Tag::ReplenishBullet);
    GlobalDataSource::Instance().tipContent.clear();
    offer->s_sureBtn->onClick.Invoke();
    EXPECT_FALSE(offer->s_sureBtn->GetInteractable());
    m.w.world.StepSeconds(c.wait);
    ASSERT_TRUE(m.Open(Tag::ReplenishBullet));
    EXPECT_TRUE(offer->s_sureBtn->GetInteractable());
    EXPECT_EQ(GlobalDataSource::Instance().tipContent, "PLEASE RETRY IT LATER");
    EXPECT_EQ(MatchWorld::Player().curArrow(), 5);
    EXPECT_EQ(m.Stored(), ShootPhase::None);
    hud::ComponentAt<engine::Button>(offer->Root(), "Frame/UnderlineButton")->onClick.Invoke();
    EXPECT_FALSE(m.Open(Tag::ReplenishBullet));
    EXPECT_EQ(m.Stored(), ShootPhase::Fail);
  }
}

// Declined offer: the match ends at once and the statement shows the loss; go on enters the
// same level again.
TEST(SettlementRoad, DeclinedOfferEndsInALoss) {
  MatchWorld m(1);
  TargetObject* ring = m.AddTarget(0, 101);
  for (int s : {5, 5, 0, 5, 0}) m.Shoot(s ? std::vector<Hit>{{ring, s, false}} : std::vector<Hit>{});
  ASSERT_TRUE(m.Open(Tag::ReplenishBullet));
  hud::ComponentAt<engine::Button>(m.w.ui->FindController(Tag::ReplenishBullet)->Root(), "Frame/UnderlineButton")
      ->onClick.Invoke();
  EXPECT_FALSE(m.Open(Tag::ReplenishBullet));
  EXPECT_EQ(m.Stored(), ShootPhase::Fail);
  m.w.world.StepSeconds(1.2);
  ASSERT_TRUE(m.Open(Tag::Statement));
  auto* statement = Panel<StatementPanelController>(m, Tag::Statement);
  EXPECT_EQ(statement->s_starNumber, 0);
  EXPECT_TRUE(statement->s_loseObj->GetActiveSelf());
  statement->s_continueButton->MiniObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(m.w.entered, std::vector<int>{1});
}

// A round cleared below copper ends the match with shots left (one of five used; no score HUD
// here to fly the four left in for 10 points each): no offer, the statement shows the loss, and
// play again enters the same level with the replay's auto entry (straight into battle, no menu).
TEST(SettlementRoad, ClearedBelowCopperIsLostWithShotsLeftAndPlayedAgain) {
  MatchWorld m(1);
  TargetObject* ring = m.AddTarget(0, 101);
  m.Shoot({{ring, 5, true}});
  EXPECT_TRUE(m.mediator->isMatchEnd);
  m.w.world.Step();
  EXPECT_FALSE(m.Open(Tag::ReplenishBullet));
  EXPECT_EQ(m.Stored(), ShootPhase::Fail);
  EXPECT_EQ(MatchWorld::Proxy().shootParam().arrowed, 1);
  m.w.world.StepSeconds(1.2);
  ASSERT_TRUE(m.Open(Tag::Statement));
  auto* statement = Panel<StatementPanelController>(m, Tag::Statement);
  EXPECT_EQ(statement->s_starNumber, 0);
  EXPECT_TRUE(statement->s_loseObj->GetActiveSelf());
  LevelSelecter::IsAutoEnter() = false;
  statement->s_replaceButton->MiniObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(m.w.entered, std::vector<int>{1});
  EXPECT_TRUE(LevelSelecter::IsAutoEnter());
  EXPECT_FALSE(m.Open(Tag::Statement));
}

// Timed level 8: the hits pay 20; the timer HUD's time-out ends the match (a result is stored,
// won), the timed statement opens, credits the 20 it shows and saves the level's medal at once
// (a kill before collect used to lose both); collect pays nothing more and passes on.
TEST(SettlementRoad, TimedLevelEndsAtTheTimeOutAndSettlesOnTheTimedStatement) {
  MatchWorld m(8);
  ParkRewardRoot(m);
  for (int round = 0; round < 2; ++round) {
    TargetObject* a = m.AddTarget(round, 801 + round * 3);
    TargetObject* b = m.AddTarget(round, 802 + round * 3);
    m.Shoot({{a, 0}, {b, 0}});
  }
  m.AddTarget(2, 807);
  ASSERT_EQ(MatchWorld::Battle().timerGold, 20);
  EXPECT_FALSE(m.mediator->isMatchEnd);
  MatchWorld::Battle().EndTimerGame();
  EXPECT_TRUE(m.mediator->isMatchEnd);
  EXPECT_EQ(m.Stored(), ShootPhase::Gold);
  const int before = Coins();
  m.w.world.Step(2);
  ASSERT_TRUE(m.Open(Tag::StatementTimer));
  EXPECT_FALSE(m.Open(Tag::Statement));
  EXPECT_EQ(Coins(), before + 20);
  EXPECT_EQ(MatchWorld::Proxy().getMedal(8), ShootPhase::Gold) << "saved as the statement shows it";
  Panel<StatementTimerPanelController>(m, Tag::StatementTimer)->s_sureButton->onClick.Invoke();
  m.w.world.Step(2);
  EXPECT_EQ(Coins(), before + 20);
  EXPECT_TRUE(m.Open(Tag::BattleReward));
  EXPECT_EQ(MatchWorld::Proxy().getMedal(8), ShootPhase::Gold);
  EXPECT_EQ(MatchWorld::Proxy().GetMaxlevel(), 8);
}

// A timed level's time-out, with the battle view's countdown: the countdown settlement comes up
// under the view beside the timed statement and counts up the coins the paying hits collected
// (without them it would log "No data have been collected"). The statement pays them and leads
// on; the settlement shows no buttons and pays nothing, so the 20 coins are paid once.
TEST(SettlementRoad, TimedTimeOutOpensTheCountdownSettlementBesideTheStatement) {
  MatchWorld m(8);
  ParkRewardRoot(m);
  m.view->countDownstart = m.root->AddComponent<CountDownStart>();
  for (int round = 0; round < 2; ++round) {
    TargetObject* a = m.AddTarget(round, 801 + round * 3);
    TargetObject* b = m.AddTarget(round, 802 + round * 3);
    m.Shoot({{a, 0}, {b, 0}});
  }
  m.AddTarget(2, 807);
  m.w.world.Step();                        // the view's first frame hides it
  Messenger::Send<Events::LevelUIOpen>();  // as play starts: the view shows
  const int before = Coins();
  const int unbanked = UIManager::TempCoins();
  MatchWorld::Battle().EndTimerGame();
  m.w.world.StepSeconds(1);
  auto* settle = m.view->GetGameObject()->GetComponentInChildren<CountdownSettlement>();
  ASSERT_NE(settle, nullptr);
  EXPECT_EQ(settle->dollars, 20);
  EXPECT_FALSE(settle->clickToReceive->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(settle->doubleReward->GetGameObject()->GetActiveSelf());
  m.w.world.StepSeconds(2);
  EXPECT_EQ(settle->dollarText->text, "20");
  ASSERT_TRUE(m.Open(Tag::StatementTimer));
  settle->ReceiveCurrency();
  EXPECT_FALSE(settle->paid());
  Panel<StatementTimerPanelController>(m, Tag::StatementTimer)->s_sureButton->onClick.Invoke();
  m.w.world.Step(2);
  EXPECT_TRUE(m.Open(Tag::BattleReward));
  EXPECT_EQ(Coins(), before + 20);
  EXPECT_EQ(UIManager::TempCoins(), unbanked);
}
