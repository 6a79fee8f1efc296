// The coin fly-ins (burst, staggered flights, the callback when the first copy lands, the
// guard and the stop), the map's coin pop-up, and the gold box's ad that pays four times, once.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/battle_ui/UIFlyCurrencyImprove.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/CurrencyAniCtrl.h"
#include "game/menus/OpenGoldBoxCtrl.h"
#include "game/menus/UIFlyCurrency.h"
#include "support/SdkHarness.h"

using levelflowtest::LevelFlowWorld;

namespace {

template <class Fly>
Fly* MakeFly(testsupport::TestWorld& world, int count, float wait) {
  engine::GameObject* go = world.Create("Fly");
  go->SetActive(false);
  auto* fly = go->AddComponent<Fly>();
  engine::GameObject* icon = world.Create("Icon");
  icon->GetTransform()->SetParent(go->GetTransform(), false);
  fly->flyIcon = icon->AddComponent<engine::Image>();
  fly->minNum = fly->maxNum = count;
  fly->timeToBoom = 0.3f;
  fly->timeToWait = wait;
  fly->timeToFly = 0.5f;
  if constexpr (std::is_same_v<Fly, UIFlyCurrencyImprove>)
    fly->boomRange = glm::vec3(20.0f, 20.0f, 0.0f);
  else
    fly->boomRange = 20.0f;
  go->SetActive(true);
  return fly;
}

// Five copies, 0.1 s apart: copies 2..5 leave 0.1..0.4 s after the burst, copy 1 after
// 0.5 s; the callback runs when copy 1 lands (0.3 + 0.5 + 0.5 s); a second call changes
// nothing.
template <class Fly>
void CheckTimings() {
  LevelFlowWorld w(false);
  Fly* fly = MakeFly<Fly>(w.world, 5, 0.1f);
  EXPECT_FALSE(fly->flyIcon->GetGameObject()->GetActiveSelf());
  int calls = 0;
  const glm::vec3 to(500.0f, 300.0f, 0.0f);
  fly->FlyCurrency(to, engine::Action<>([&calls] { ++calls; }));
  fly->FlyCurrency(to, engine::Action<>([&calls] { calls += 10; }));
  engine::Transform* parent = fly->ParentOfCurrency();
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->GetChildCount(), 5);
  std::vector<engine::Transform*> copies;
  for (int i = 0; i < 5; ++i) copies.push_back(parent->GetChild(i));
  w.world.StepSeconds(0.35);  // the burst is over; no flight has started
  std::vector<glm::vec3> scattered;
  for (auto* c : copies) scattered.push_back(c->GetPosition());
  std::vector<double> left(5, -1.0);
  double t = 0.35;
  const double dt = 1.0 / 60.0;
  while (calls == 0 && t < 3.0) {
    w.world.Step();
    t += dt;
    for (int i = 0; i < 5; ++i)
      if (left[i] < 0 && fly->ParentOfCurrency() && copies[i]->GetPosition() != scattered[i]) left[i] = t;
  }
  const double expected[] = {0.8, 0.4, 0.5, 0.6, 0.7};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(left[i], expected[i], 4 * dt) << "copy " << i + 1;
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(t, 1.3, 4 * dt);
  EXPECT_EQ(fly->ParentOfCurrency(), nullptr);
  EXPECT_FALSE(fly->isPlaying());
}

}  // namespace

TEST(UIFlyCurrency, BurstThenStaggeredFlightsBothForms) {
  {
    SCOPED_TRACE("improved");
    CheckTimings<UIFlyCurrencyImprove>();
  }
  {
    SCOPED_TRACE("older");
    CheckTimings<UIFlyCurrency>();
  }
}

// Disabling the improved effect mid-flight removes every copy and drops the callback; no
// copies drawn calls back at once.
TEST(UIFlyCurrency, StopAndEmptyBurst) {
  LevelFlowWorld w(false);
  UIFlyCurrencyImprove* fly = MakeFly<UIFlyCurrencyImprove>(w.world, 3, 0.05f);
  int calls = 0;
  fly->FlyCurrency({100.0f, 0.0f, 0.0f}, engine::Action<>([&calls] { ++calls; }));
  engine::Ref<engine::GameObject> parent(fly->ParentOfCurrency()->GetGameObject());
  w.world.StepSeconds(0.5);
  fly->GetGameObject()->SetActive(false);
  w.world.Step();
  EXPECT_FALSE(parent);
  fly->GetGameObject()->SetActive(true);
  w.world.StepSeconds(2.0);
  EXPECT_EQ(calls, 0);

  fly->minNum = fly->maxNum = 0;
  fly->FlyCurrency({100.0f, 0.0f, 0.0f}, engine::Action<>([&calls] { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fly->isPlaying());
}

namespace {

struct GoldBoxWorld {
  GoldBoxWorld() {
    sdk.AdsScript().availabilityDelay = 0;
    w.world.CreateWith<kelvo::AdManager>("AdManager");
    w.world.Step(2);
    engine::GameObject* go = w.world.Create("GoldBox");
    go->SetActive(false);
    box = go->AddComponent<OpenGoldBoxCtrl>();
    box->btnGet = w.world.Create("Get")->AddComponent<engine::Button>();
    box->btnDouble = w.world.Create("Double")->AddComponent<engine::Button>();
    box->goldText = w.world.Create("Gold")->AddComponent<engine::Text>();
    engine::GameObject* spinner = w.world.Create("Loading");
    w.world.Create("Ring")->GetTransform()->SetParent(spinner->GetTransform(), false);
    spinner->SetActive(false);
    box->rewardLoading = spinner;
    box->golds = 50;
    box->OnReceivedGolds = engine::Action<>([this] { ++received; });
    go->SetActive(true);
    w.world.Step();
    kelvo::Player::Instance().SetDollars(100, "test");
  }
  LevelFlowWorld w{false};
  testsupport::SdkHarness sdk;
  OpenGoldBoxCtrl* box = nullptr;
  int received = 0;
};

}  // namespace

// 50 coins: the ad pays 200 once and the text counts 50 to 200; a failed, silent or late ad
// pays nothing and gives the buttons back; taps while the ad is pending are ignored.
TEST(OpenGoldBoxCtrl, RewardedAdPaysFourTimesOnce) {
  using Show = engine::sdk::IronSource::Script::RewardedShow;
  struct Case {
    const char* what;
    Show show;
    bool silent;
    double showSeconds;
    int coins;
  };
  const Case cases[] = {{"rewarded", Show::Rewarded, false, 1.0, 300},
                        {"failed", Show::Failed, false, 1.0, 100},
                        {"silent", Show::Rewarded, true, 1.0, 100},
                        {"answers after the watchdog", Show::Rewarded, false, 4.0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoldBoxWorld g;
    g.sdk.AdsScript().rewardedShow = c.show;
    g.sdk.AdsScript().silent = c.silent;
    g.sdk.AdsScript().showDuration = c.showSeconds;
    EXPECT_EQ(g.box->goldText->GetText(), "0");
    g.box->btnDouble->Press();
    EXPECT_TRUE(g.box->rewardLoading->GetActiveSelf());
    EXPECT_FALSE(g.box->btnGet->GetInteractable());
    g.box->OnClickDouble();  // pending: ignored
    g.w.world.StepSeconds(1.2);
    if (c.coins > 100) {
      EXPECT_EQ(kelvo::Player::Instance().GetDollars(), 300);
      EXPECT_FALSE(g.box->rewardLoading->GetActiveSelf());
      g.w.world.StepSeconds(0.6);
      const int shown = std::stoi(g.box->goldText->GetText());
      EXPECT_GT(shown, 50);
      EXPECT_LT(shown, 200);
      EXPECT_EQ(g.received, 0);
    }
    g.w.world.StepSeconds(6.0);
    EXPECT_EQ(kelvo::Player::Instance().GetDollars(), c.coins);
    EXPECT_FALSE(g.box->rewardLoading->GetActiveSelf());
    if (c.coins > 100) {
      EXPECT_EQ(g.box->goldText->GetText(), "200");
      EXPECT_EQ(g.received, 1);
      EXPECT_FALSE(g.box->btnDouble->GetInteractable());
    } else {
      EXPECT_TRUE(g.box->btnDouble->GetInteractable());
      EXPECT_TRUE(g.box->btnGet->GetInteractable());
      EXPECT_EQ(g.received, 0);
    }
  }
}

// The map's coin pop-up: after 0.2 s it stands at the played cell; the coin text then counts
// the balance (the map passes no unbanked amount, so it counts to itself). No cell: nothing.
TEST(CurrencyAniCtrl, PopUpAtTheCellAndCoinTextShowsTheBalance) {
  LevelFlowWorld w(false);
  kelvo::Player::Instance().SetDollars(1500000, "test");
  auto* ctrl = w.world.CreateWith<CurrencyAniCtrl>("CoinAni");
  engine::GameObject* popUp = w.world.Create("PopUp");
  popUp->SetActive(false);
  ctrl->go = popUp;
  ctrl->coinsTxt = w.world.Create("Coins")->AddComponent<engine::Text>();
  auto* cell = w.world.CreateWith<ChallengeItem>("Cell");
  engine::GameObject* start = w.world.Create("Start");
  start->GetTransform()->SetPosition({300.0f, 200.0f, 0.0f});
  cell->startPos = start->GetTransform();

  ctrl->PlayCurrencyAni(5, nullptr);
  w.world.StepSeconds(2.0);
  EXPECT_FALSE(popUp->GetActiveSelf());
  EXPECT_EQ(ctrl->coinsTxt->GetText(), "");

  ctrl->PlayCurrencyAni(5, cell);
  w.world.StepSeconds(0.1);
  EXPECT_FALSE(popUp->GetActiveSelf());
  w.world.StepSeconds(0.15);
  EXPECT_TRUE(popUp->GetActiveSelf());
  EXPECT_EQ(popUp->GetTransform()->GetPosition(), glm::vec3(300.0f, 200.0f, 0.0f));
  w.world.StepSeconds(1.3);
  EXPECT_EQ(ctrl->coinsTxt->GetText(), "1500K");
  EXPECT_EQ(kelvo::Player::Instance().GetDollars(), 1500000);
}
