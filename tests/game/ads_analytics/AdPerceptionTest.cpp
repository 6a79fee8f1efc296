#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/JavaBridge.h"
#include "engine/Sdk/IronSource.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads/AdPerception.h"
#include "game/ads_analytics/ads/Game.h"
#include "game/ads_analytics/ads/InterstitialEnterPanel.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/IGameState.h"
#include "game/core/Startup/Core.h"
#include "game/core/Messenger.h"
#include "game/core/OrrinUtils.h"
#include "game/core/kelvo/UIEnum.h"
#include "game/data/Player.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

using kelvo::AdManager;
using kelvo::AdPerception;
using kelvo::UIEnum;
using testsupport::TestWorld;

namespace {

constexpr const char* SDK = "IronSource";

std::string Shipped(const std::string& relative) {
  std::ifstream in(std::string(BOLTMERE_SOURCE_DIR) + "/content/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TestWorld::Config PacingWorld(std::vector<std::string> overrides) {
  TestWorld::Config c;
  c.overrides = std::move(overrides);
  c.files = {{"scenes/Menu.json", R"({"name": "Menu", "objects": []})"},
             {"scenes/Bake_Garage.json", R"({"name": "Bake_Garage", "objects": []})"}};
  return c;
}



// A world with the shipped tables, the SDK stand-in and the player's highest passed level;
// Start() puts the facade and the pacing on one object and runs their first frame.
struct Pacing {
  explicit Pacing(std::int32_t maxLevel, std::vector<std::string> overrides = {})
      : world(PacingWorld(std::move(overrides))), tables(testsupport::TableFixture::Shipped()) {
    kelvo::Player::Instance().SetMaxlevel(maxLevel);
  }
  AdPerception* Start() {
    engine::GameObject* go = world.Create("Ads");
    go->AddComponent<AdManager>();
    pacing = go->AddComponent<AdPerception>();
    world.Step(1);
    return pacing;
  }
  int Calls(const char* name) const { return sdk.Calls(SDK, name); }
  static int BannerShows() {
    return engine::JavaBridge::Count("com.vanto.boltmere3.IronSourceHelper", "showBanner");
  }

  TestWorld world;
  testsupport::SdkHarness sdk;
  testsupport::TableFixture tables;
  AdPerception* pacing = nullptr;
};

}  // namespace

// The preload asks for an interstitial on the 100th, 200th, ... counted frame, never in
// between; frames without an initialised facade or with ads switched off are not counted.
TEST(AdPerception, PreloadsEveryHundredCountedFrames) {
  struct Case {
    const char* what;
    bool blacklisted;
    bool adEnable;
    std::vector<int> loadsAfter;  // SDK loads after 99, 100, 199, 200 frames
  };
  const Case cases[] = {
      {"ads on", false, true, {0, 1, 1, 2}},
      {"blacklisted device", true, true, {0, 0, 0, 0}},
      {"ads switched off", false, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pacing p(5, {c.blacklisted ? "android.inBlacklist=true" : "android.inBlacklist=false"});
    // A failed load leaves the interstitial requestable again at the next preload.
    p.sdk.AdsScript().interstitialLoad = engine::sdk::IronSource::Script::Load::Failed;
    AdManager::AdEnable() = c.adEnable;
    p.Start();  // frame 1
    std::vector<int> loads;
    for (int until : {99, 100, 199, 200}) {
      p.world.Step(until - static_cast<int>(engine::Time::GetFrameCount()));
      loads.push_back(p.Calls("loadInterstitial"));
    }
    EXPECT_EQ(loads, c.loadsAfter);
  }
}

// The game's scene machine records a scene jump only with a receiver, as the root object's music
// is one; a receiver that does nothing stands in for it.
struct QuietSceneReceiver : KT::FSM::IGameState {
  void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
};

// "BATTLE_END" after a won level: from level 3, on a level not against the clock, the
// interstitial shows once ready within 5 s, unless a battlefield scene is active or the level
// map or a battle opens first. The highest level reached is stored in every case from level 3,
// a level without a challenge row included.
TEST(AdPerception, BattleEndInterstitialFollowsTheLevelRules) {
  using Load = engine::sdk::IronSource::Script::Load;
  struct Case {
    const char* what;
    std::int32_t level;
    const char* scene;
    bool openBattle;
    Load load;
    int storedBefore;
    bool shown;
    int storedAfter;
    bool inField = false;  // a battlefield entered beside the active scene
  };
  const Case cases[] = {
      {"level 2", 2, "Menu", false, Load::Ready, 0, false, 0},
      {"untimed level 3", 3, "Menu", false, Load::Ready, 0, true, 3},
      {"timed level 8", 8, "Menu", false, Load::Ready, 0, false, 8},
      {"battlefield scene", 3, "Bake_Garage", false, Load::Ready, 0, false, 3},
      {"battlefield entered, not the active scene", 3, "Menu", false, Load::Ready, 0, false, 3, true},
      {"UI_OPEN Battle within the wait", 3, "Menu", true, Load::Ready, 0, false, 3},
      {"no challenge row", 999, "Menu", false, Load::Ready, 0, false, 999},
      {"no ad within 5 s", 3, "Menu", false, Load::Silent, 0, false, 3},
      {"a higher level stored before", 4, "Menu", false, Load::Ready, 10, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pacing p(5);
    ASSERT_TRUE(p.tables.Ok());
    p.sdk.AdsScript().interstitialLoad = c.load;
    p.sdk.AdsScript().loadDelay = 1;
    engine::PlayerPrefs::SetInt(AdPerception::CURR_MAX_LEVEL_KEY, c.storedBefore);
    p.Start();
    ASSERT_NE(p.world.LoadScene(c.scene), nullptr);
    static QuietSceneReceiver receiver;
    KT::FSM::GamePlayFSM::Instance().registerStateReceiver(&receiver);
    KTCore::Core::GameFSM() = &KT::FSM::GamePlayFSM::Instance();  // as the start-up fills the locator
    OrrinUtils::JumpToScene(&KT::FSM::GamePlayFSM::Instance(), "Menu", c.inField ? "Bake_Garage" : "Menu");
    ASSERT_EQ(KT::FSM::GamePlayFSM::Instance().CurScene(), c.inField ? "Bake_Garage" : "Menu");
    AdManager::instance()->LoadInterstitialAd();
    Messenger::Broadcast("BATTLE_END", c.level);
    p.world.Step(1);
    if (c.openBattle) Messenger::Broadcast("UI_OPEN", UIEnum::Battle);
    p.world.StepSeconds(6);
    EXPECT_EQ(p.Calls("showInterstitial"), c.shown ? 1 : 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdPerception::CURR_MAX_LEVEL_KEY, -1), c.storedAfter);
    EXPECT_FALSE(p.pacing->HasPendingBattleEndInterstitial());
  }
}

// "UI_OPEN" of another screen leaves the pending interstitial alone; the screen is recorded
// also while the facade is not initialised.
TEST(AdPerception, OnlyTheLevelMapOrABattleCancelsTheWait) {
  {
    Pacing p(5);
    p.Start();
    AdManager::instance()->LoadInterstitialAd();
    Messenger::Broadcast("BATTLE_END", std::int32_t{3});
    Messenger::Broadcast("UI_OPEN", UIEnum::Vectory);
    EXPECT_EQ(p.pacing->GetCurrUI(), UIEnum::Vectory);
    p.world.StepSeconds(6);
    EXPECT_EQ(p.Calls("showInterstitial"), 1);
  }
  Pacing blacklisted(5, {"android.inBlacklist=true"});
  blacklisted.Start();
  Messenger::Broadcast("UI_OPEN", UIEnum::Store);
  EXPECT_EQ(blacklisted.pacing->GetCurrUI(), UIEnum::Store);
}

// At each scene change the banner is made (from level 3, while it has none) and shown; the
// store screen's close shows it again. Nothing happens with ads switched off.
TEST(AdPerception, BannerAtSceneChangesAndAfterTheStore) {
  struct Case {
    const char* what;
    std::int32_t maxLevel;
    bool adEnable;
    int showsAtSceneChange;
  };
  const Case cases[] = {
      {"level 3: made and shown", 3, true, 2},
      {"level 2: shown only", 2, true, 1},
      {"ads switched off", 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pacing p(c.maxLevel);
    AdManager::AdEnable() = c.adEnable;
    p.Start();
    const int before = Pacing::BannerShows();
    ASSERT_NE(p.world.LoadScene("Menu"), nullptr);
    EXPECT_EQ(Pacing::BannerShows() - before, c.showsAtSceneChange);

    // Once the banner has loaded, a scene change only shows it.
    engine::sdk::IronSourceEvents::onBannerAdLoadedEvent.Invoke();
    const int loaded = Pacing::BannerShows();
    ASSERT_NE(p.world.LoadScene("Menu"), nullptr);
    EXPECT_EQ(Pacing::BannerShows() - loaded, c.adEnable ? 1 : 0);

    const int store = Pacing::BannerShows();
    Messenger::Broadcast("UI_OPEN", UIEnum::Store);
    Messenger::Broadcast("UI_CLOSE", UIEnum::Store);
    Messenger::Broadcast("UI_CLOSE", UIEnum::Level);
    EXPECT_EQ(Pacing::BannerShows() - store, 1);
  }
}

// No forced ad before level 3 has been passed: the rule itself and the on-demand interstitial
// of the scene component.
TEST(AdPerception, NoForcedAdBeforeLevelThree) {
  for (const std::int32_t maxLevel : {2, 3}) {
    SCOPED_TRACE(maxLevel);
    Pacing p(maxLevel);
    p.Start();
    EXPECT_EQ(AdPerception::isOverNoAdLevel(), maxLevel == 3);
    auto* onDemand = p.world.CreateWith<Game>("Game");
    onDemand->OnPlayInterstitialAd();  // nothing loaded yet
    AdManager::instance()->LoadInterstitialAd();
    p.world.StepSeconds(1);
    onDemand->OnPlayInterstitialAd();
    EXPECT_EQ(p.Calls("showInterstitial"), maxLevel == 3 ? 1 : 0);
  }
}

// Each creation of the pacing counts one application start.
TEST(AdPerception, CountsStartups) {
  Pacing p(0);
  engine::PlayerPrefs::SetInt(AdPerception::STARTUP_COUNT_KEY, 4);
  p.Start();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdPerception::STARTUP_COUNT_KEY), 5);
}

// The shipped notice: made hidden and kept across scene loads; opened, it shows the tip for
// the length of its clip, then calls the continuation (when given) and hides.
TEST(InterstitialEnterPanel, ShipsAndShowsForItsClipLength) {
  TestWorld::Config config = PacingWorld({});
  for (const char* file :
       {"resources/UnPack/InterstitialEnterTip.json", "resources/UnPack/InterstitialAdAni.clip.json"}) {
    config.files.emplace_back(file, Shipped(file));
  }
  for (const bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback);
    TestWorld world(config);
    InterstitialEnterPanel* panel = InterstitialEnterPanel::Create();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->node && panel->tipWords && panel->mAnimation);
    EXPECT_FALSE(panel->node->GetActiveSelf());
    ASSERT_NE(world.LoadScene("Menu"), nullptr);
    ASSERT_TRUE(panel->node);

    int called = 0;
    panel->OnInterstitialEnter(withCallback ? engine::Action<>([&] { ++called; }) : engine::Action<>());
    EXPECT_TRUE(panel->node->GetActiveSelf());
    EXPECT_EQ(panel->tipWords->GetText(), "Viewing advertisement，you can skip it 5 seconds later");
    EXPECT_TRUE(panel->mAnimation->IsPlaying(InterstitialEnterPanel::CLIP_NAME));
    world.StepSeconds(1.4);
    EXPECT_TRUE(panel->node->GetActiveSelf());
    EXPECT_EQ(called, 0);
    world.StepSeconds(0.2);
    EXPECT_FALSE(panel->node->GetActiveSelf());
    EXPECT_EQ(called, withCallback ? 1 : 0);
  }
}

// Without its template the notice is not made, and the error says which template.
TEST(InterstitialEnterPanel, MissingTemplateIsReported) {
  TestWorld world;
  testsupport::LogCapture log;
  EXPECT_EQ(InterstitialEnterPanel::Create(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "UnPack/InterstitialEnterTip"));
}
