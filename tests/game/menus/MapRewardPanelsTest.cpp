// The map scene's ad-reward panel (12-hour wait, 5 s cool-down, the ad guard, the earned
// weapon) and gift panel (coins through the settle view, a weapon present, the entry guard),
// on the shipped templates and tables with the ads stand-in.
#include <gtest/gtest.h>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Core/Transform.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/RectTransform.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/core/kelvo/Utils.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/AdRewardPanel.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/GivingWeaponsPanel.h"
#include "game/menus/UISettle.h"
#include "support/SdkHarness.h"

using levelflowtest::LevelFlowWorld;

namespace {

template <class T>
T* Make(const char* path) {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(path, "", KT::Loader::ResCacheMode(5));
  engine::GameObject* copy = tmpl ? engine::Instantiate(tmpl) : nullptr;
  return copy ? copy->GetComponent<T>() : nullptr;
}

bool Shown(engine::Component* c) { return c && c->GetGameObject()->GetActiveSelf(); }
bool Shown(engine::GameObject* go) { return go && go->GetActiveSelf(); }

// The level world with the ad facade started (a video is ready at once).
struct AdRewardWorld {
  AdRewardWorld() {
    sdk.AdsScript().availabilityDelay = 0;
    w.world.CreateWith<kelvo::AdManager>("AdManager");
    w.world.Step(2);
    engine::PlayerPrefs::DeleteAll();
    UIManager::AdRewardTime() = UIManager::AD_REWARD_SECONDS;
    UIManager::IsAdRewardCd() = false;
  }
  AdRewardPanel* Open() {
    AdRewardPanel* panel = Make<AdRewardPanel>("UnPack/AdRewardPanel");
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panel->OnShow(-1);
    w.world.Step(1);
    return panel;
  }
  std::int32_t Now() const { return kelvo::Utils::timestamp(); }

  LevelFlowWorld w{false};
  testsupport::SdkHarness sdk;
};

}  // namespace

// A weapon earned 43199 s ago (another reward weapon left): the wait shows 00:00:01 over the
// ad button, which returns one tick later with the time key reset; no time key: the ad button
// shows at once. The carousel holds the one page with its model and marker row.
TEST(AdRewardPanel, TwelveHourWait) {
  for (const bool waiting : {true, false}) {
    SCOPED_TRACE(waiting ? "waiting" : "no wait");
    AdRewardWorld a;
    if (waiting) engine::PlayerPrefs::SetInt(Global::adRewardTime, a.Now() - 43199);
    AdRewardPanel* p = a.Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->RewardList, std::vector<std::int32_t>{31});
    EXPECT_EQ(p->DicWeaponModel.size(), 1u);
    EXPECT_EQ(p->weaponName->GetText(), "Vantage");
    EXPECT_EQ(p->prgsText->GetText(), "0/5");
    auto* row = dynamic_cast<engine::RectTransform*>(p->pgrsContainer->GetTransform());
    EXPECT_EQ(row->GetSizeDelta(), glm::vec2(100.0f, 80.0f));
    EXPECT_EQ(p->IsCountDown, waiting);
    EXPECT_EQ(Shown(p->btnAd.Get()), !waiting);
    EXPECT_EQ(Shown(p->btnCountDown.Get()), waiting);
    if (!waiting) continue;
    EXPECT_EQ(p->txtCountDown->GetText(), "00:00:01");
    a.w.world.StepSeconds(1.05);
    EXPECT_TRUE(Shown(p->btnAd.Get()));
    EXPECT_FALSE(Shown(p->btnCountDown.Get()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::adRewardTime, -1), 0);
  }
  EXPECT_EQ(AdRewardPanel::WaitText(3 * 3600 + 25 * 60 + 7), "03:25:07");
  EXPECT_EQ(AdRewardPanel::CoolingText(4.257f), "04:25");
}

// An ad that does not complete the weapon: +500 coins, count 1, the coin flight, and the 5 s
// cool-down counting seconds and hundredths over the ad button until it hides again; an ad
// pressed during it is refused.
TEST(AdRewardPanel, AdThenFiveSecondCoolDown) {
  AdRewardWorld a;
  kelvo::Player::Instance().SetDollars(100, "test");
  AdRewardPanel* p = a.Open();
  ASSERT_NE(p, nullptr);
  p->OnPlayAd();
  EXPECT_TRUE(Shown(p->btnAdLoad.Get()));
  a.w.world.StepSeconds(1.5);  // shown, watched and closed
  EXPECT_FALSE(Shown(p->btnAdLoad.Get()));
  EXPECT_EQ(kelvo::Player::Instance().GetDollars(), 600);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::adRewardCount, -1), 1);
  EXPECT_EQ(p->prgsText->GetText(), "1/5");
  EXPECT_TRUE(UIManager::IsAdRewardCd());
  EXPECT_TRUE(Shown(p->btnAdCountDown.Get()));
  const std::string shown = p->txtAdCountDown->GetText();
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown.substr(0, 3), "04:");  // the ad closed about half a second ago
  EXPECT_TRUE(Shown(p->AnimRoot.Get()));

  p->OnPlayAd();  // during the cool-down
  EXPECT_FALSE(Shown(p->btnAdLoad.Get()));
  a.w.world.StepSeconds(5.1);
  EXPECT_FALSE(UIManager::IsAdRewardCd());
  EXPECT_FALSE(Shown(p->btnAdCountDown.Get()));
  EXPECT_FALSE(Shown(p->AnimRoot.Get()));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::adRewardCount, -1), 1);
}

// The fifth ad earns weapon 31: its keys reset, the time key is now, the carousel shows the
// locked show-case 38, no wait starts (nothing left to earn) but the cool-down does, and the
// show-case page takes no ad, even with the cool-down over.
TEST(AdRewardPanel, FifthAdEarnsTheWeaponAndTheShowCaseTakesNoAd) {
  AdRewardWorld a;
  engine::PlayerPrefs::SetInt(Global::adRewardCount, 4);
  AdRewardPanel* p = a.Open();
  ASSERT_NE(p, nullptr);
  const int coins = kelvo::Player::Instance().GetDollars();
  p->OnPlayAd();
  a.w.world.StepSeconds(1.5);
  EXPECT_TRUE(kelvo::Player::Instance().IsOwnWeapon(31));
  EXPECT_EQ(kelvo::Player::Instance().GetDollars(), coins + 500);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::adRewardCount, -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::adRewardWeapon, -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::adRewardTime, -1), a.Now());
  EXPECT_EQ(p->RewardList, std::vector<std::int32_t>{38});
  EXPECT_TRUE(p->IsFunComplete);
  EXPECT_TRUE(Shown(p->btnLock.Get()));
  EXPECT_FALSE(p->IsCountDown);
  EXPECT_TRUE(UIManager::IsAdRewardCd());

  a.w.world.StepSeconds(5.5);
  ASSERT_FALSE(UIManager::IsAdRewardCd());
  p->OnPlayAd();
  EXPECT_FALSE(Shown(p->btnAdLoad.Get()));
  a.w.world.StepSeconds(2.0);
  EXPECT_EQ(a.sdk.Calls("IronSource", "showRewardedVideo"), 1);
}

// A silent ad: the 3 s watchdog cancels it and hides the indicator; nothing is counted and no
// answer comes later. Leaving destroys the panel with its carousel and models.
TEST(AdRewardPanel, CancelledAdNeverPaysAndBackCleansUp) {
  AdRewardWorld a;
  a.sdk.AdsScript().silent = true;
  AdRewardPanel* p = a.Open();
  ASSERT_NE(p, nullptr);
  const int coins = kelvo::Player::Instance().GetDollars();
  p->OnPlayAd();
  a.w.world.StepSeconds(3.1);
  EXPECT_FALSE(Shown(p->btnAdLoad.Get()));
  a.w.world.StepSeconds(10.0);
  EXPECT_EQ(kelvo::Player::Instance().GetDollars(), coins);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::adRewardCount, 0), 0);

  engine::Ref<engine::GameObject> carousel = p->Scrol3DContainer;
  engine::Ref<engine::GameObject> model = p->DicWeaponModel.at(0);
  engine::Ref<AdRewardPanel> panel(p);
  p->OnClickBack();
  a.w.world.Step(1);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(carousel);
  EXPECT_FALSE(model);
  EXPECT_FALSE(static_cast<bool>(UIManager::onAdRewardToComplete()));
}

// The coin gift: the settle view credits 1000, marks "AlreadyReceived" and hands the
// entry to the map path's rating prompt.
TEST(GivingWeaponsPanel, CoinGiftPaysAThousand) {
  LevelFlowWorld w(false);
  engine::PlayerPrefs::DeleteAll();
  kelvo::Player::Instance().SetDollars(50, "test");
  GivingWeaponsPanel* gift = Make<GivingWeaponsPanel>(GivingWeaponsPanel::TemplatePath);
  ASSERT_NE(gift, nullptr);
  gift->isWeapon = false;
  gift->OnGiveCurrency();
  w.world.Step(1);
  EXPECT_EQ(gift->rewardName->GetText(), "GIFT");
  gift->btn->Press();
  EXPECT_FALSE(gift->go_panel->GetActiveSelf());
  UISettle* settle = gift->settle.Get();
  ASSERT_TRUE(Shown(settle));
  EXPECT_EQ(settle->dollars, 1000);
  engine::Ref<engine::Button> receive = settle->clickToReceive;
  receive->Press();
  EXPECT_FALSE(receive);  // the pop-up is gone: no second tap
  EXPECT_EQ(kelvo::Player::Instance().GetDollars(), 1050);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AlreadyReceived", 0), 1);
  w.world.Step(1);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<GivingWeaponsPanel>(true), nullptr);
  EvaluatePromptView* prompt = engine::GameObject::FindObjectOfType<EvaluatePromptView>();
  ASSERT_NE(prompt, nullptr);
  w.world.Step(1);
  prompt->btn_later->Press();  // a new save's due level 7 moves on
  EXPECT_EQ(kelvo::Player::Instance().GetAssessmentLevel(), 25);
}

// A free weapon present with no entry to continue: owned and equipped, the panel closes and
// nothing else happens; weapon 2 shows the second picture. The entry worker does nothing while
// an entry runs.
TEST(GivingWeaponsPanel, WeaponPresentAndEntryGuard) {
  LevelFlowWorld w(false);
  for (const std::int32_t id : {16, 2}) {
    GivingWeaponsPanel* gift = Make<GivingWeaponsPanel>(GivingWeaponsPanel::TemplatePath);
    ASSERT_NE(gift, nullptr);
    gift->OnGiveWeapon(id, true);
    EXPECT_EQ(gift->gun->sprite, id == 2 ? gift->weapon_2 : gift->weapon_16);
    w.world.Step(1);
    engine::Ref<GivingWeaponsPanel> ref(gift);
    gift->btn->Press();
    w.world.Step(1);
    EXPECT_FALSE(ref);
    kelvo::Player& player = kelvo::Player::Instance();
    EXPECT_TRUE(player.IsOwnWeapon(id));
    const kelvo::WeaponDefine* row = DataManager::Instance().csvData->GetWeaponByid(id);
    EXPECT_EQ(player.GetWeaponInUse(row->weaponType), id);
  }
  EXPECT_EQ(engine::GameObject::FindObjectOfType<EvaluatePromptView>(), nullptr);
  EXPECT_TRUE(w.entered.empty());

  PrventMultipleCall::reset();
  ASSERT_FALSE(PrventMultipleCall::entry());  // an entry runs
  auto* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  ASSERT_NE(proxy, nullptr);
  const std::int32_t before = proxy->param().choosenFieldID;
  StageWrapperData wrapper;
  wrapper.challengeData = *DataManager::Instance().csvData->GetChallengeDataByID(3);
  GivingWeaponsPanel::worker(&wrapper);
  EXPECT_EQ(proxy->param().choosenFieldID, before);
}
