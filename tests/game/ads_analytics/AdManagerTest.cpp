#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Time.h"
#include "engine/Platform/JavaBridge.h"
#include "engine/Sdk/IronSource.h"
#include "engine/Sdk/SdkLog.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads/AdProvider.h"
#include "game/core/kelvo/ContrastTest.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"
#include "support/TestWorld.h"

using engine::sdk::IronSource;
using engine::sdk::IronSourceEvents;
using kelvo::AdManager;
using kelvo::AdState;
using testsupport::LogCapture;
using testsupport::TestWorld;

namespace {

constexpr const char* SDK = "IronSource";

// What the facade's callers were told.
struct Answers {
  std::vector<std::tuple<bool, std::string, int>> rewarded;
  std::vector<bool> fake;
  int closes = 0;
  AdManager::RewardCallback Rewarded() {
    return
        [this](bool ok, std::string item, std::int32_t amount) { rewarded.emplace_back(ok, item, amount); };
  }
  AdManager::FakeRwdCallback Fake() {
    return [this](bool ok) { fake.push_back(ok); };
  }
  AdManager::CloseHandler Close() {
    return [this] { ++closes; };
  }
};

TestWorld::Config WorldWith(std::vector<std::string> overrides) {
  TestWorld::Config c;
  c.overrides = std::move(overrides);
  c.files = {{"scenes/Menu.json", R"({"name": "Menu", "objects": []})"}};
  return c;
}

// A world with the SDK stand-in; Start() makes the facade and runs its first frame.
struct AdWorld {
  explicit AdWorld(std::vector<std::string> overrides = {}) : world(WorldWith(std::move(overrides))) {}
  IronSource::Script& Script() { return sdk.AdsScript(); }
  AdManager* Start() {
    world.CreateWith<AdManager>("AdManager");
    world.Step(1);
    return AdManager::instance();
  }
  int Calls(const char* name) const { return sdk.Calls(SDK, name); }

  TestWorld world;
  testsupport::SdkHarness sdk;
};

using RewardAnswers = std::vector<std::tuple<bool, std::string, int>>;
const std::tuple<bool, std::string, int> REWARDED{true, "someitem", 1};
const std::tuple<bool, std::string, int> NOT_REWARDED{false, "someitem", 1};

}  // namespace

// The provider comes on the facade's first frame; a blacklisted device never starts the SDK
// and reports not initialised for the run. Before the provider exists the facade answers
// Nil/false and its commands reach nothing.
TEST(AdManager, StartsTheSdkOnItsFirstFrameUnlessBlacklisted) {
  for (const bool blacklisted : {false, true}) {
    SCOPED_TRACE(blacklisted);
    AdWorld ads({blacklisted ? "android.inBlacklist=true" : "android.inBlacklist=false"});
    LogCapture log;
    AdManager* facade = ads.world.CreateWith<AdManager>("AdManager");
    EXPECT_EQ(AdManager::instance(), facade);
    EXPECT_FALSE(AdManager::IsInitialized());
    facade->LoadInterstitialAd();
    facade->LoadAndShowRewardedAd(nullptr, 1);
    EXPECT_EQ(facade->interstitialAdState(), AdState::Nil);
    EXPECT_FALSE(facade->HasLoadedRewardedAd());
    EXPECT_EQ(ads.Calls("loadInterstitial"), 0);

    ads.world.Step(1);
    EXPECT_EQ(AdManager::IsInitialized(), !blacklisted);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Device in blacklist."), blacklisted ? 1 : 0);
    const int started = blacklisted ? 0 : 1;
    for (const char* call : {"setUserId", "init", "validateIntegration", "shouldTrackNetworkState"}) {
      EXPECT_EQ(ads.Calls(call), started) << call;
    }
    if (!blacklisted) {
      const auto init = engine::sdk::SdkLog::Calls(SDK, "init").front().args;
      EXPECT_EQ(init, (std::vector<std::string>{"***", "interstitial", "rewardedvideo"}));
      EXPECT_EQ(engine::sdk::SdkLog::Calls(SDK, "shouldTrackNetworkState").front().args,
                std::vector<std::string>{"false"});
      EXPECT_EQ(ads.sdk.Ads().GetAppKey(), "a9c1f07b");
    }
  }
}

// The facade keeps its object across scene loads; the A/B-test start-up's ads switch reaches
// it; once the facade is gone it counts as absent and the switch is back to its default.
TEST(AdManager, SurvivesSceneLoadsAndTakesTheAdsSwitch) {
  AdWorld ads;
  AdManager* facade = ads.Start();
  ASSERT_NE(ads.world.LoadScene("Menu"), nullptr);
  ads.world.Step(1);
  EXPECT_EQ(AdManager::instance(), facade);
  EXPECT_TRUE(AdManager::IsInitialized());

  AdManager::AdEnable() = false;
  facade->StartCoroutine(kelvo::ContrastTest::Init(3, [] { return true; }));  // the group with ads, start-up done
  EXPECT_TRUE(AdManager::AdEnable());
  kelvo::ContrastTest::setAdEnable()(false);
  EXPECT_FALSE(AdManager::AdEnable());

  engine::Object::DestroyImmediate(facade->GetGameObject());
  EXPECT_EQ(AdManager::instance(), nullptr);
  EXPECT_FALSE(AdManager::IsInitialized());
  EXPECT_TRUE(AdManager::AdEnable());
  EXPECT_FALSE(kelvo::ContrastTest::setAdEnable());
}

// One SDK load per ad: no second request while one is pending or an ad is ready; after the
// ad closed the next load asks again. The fake rewarded load is the same request.
TEST(IronsrcAdProvider, LoadsOneInterstitialAtATime) {
  AdWorld ads;
  AdManager* facade = ads.Start();
  facade->LoadInterstitialAd();
  facade->LoadFakeRwdAd();
  EXPECT_EQ(facade->interstitialAdState(), AdState::Request);
  ads.world.StepSeconds(1);
  EXPECT_EQ(facade->interstitialAdState(), AdState::Loaded);
  EXPECT_TRUE(facade->HasLoadedFakeRwdAd());
  facade->LoadInterstitialAd();
  EXPECT_EQ(ads.Calls("loadInterstitial"), 1);

  Answers answers;
  facade->ShowInterstitialAd(answers.Close());
  ads.world.Step(2);
  EXPECT_EQ(facade->interstitialAdState(), AdState::Shown);
  EXPECT_EQ(answers.closes, 1);
  ads.world.StepSeconds(1.5);
  EXPECT_EQ(facade->interstitialAdState(), AdState::Close);
  facade->LoadFakeRwdAd();
  EXPECT_EQ(ads.Calls("loadInterstitial"), 2);
  EXPECT_EQ(facade->interstitialAdState(), AdState::Request);
}

// The wait for a video is measured on game time: a video that comes within the time-out is
// shown and answers once; one that comes later is not shown and nothing answers; a slowed
// clock stretches the wait and a stopped clock never ends it.
TEST(IronsrcAdProvider, RewardedWaitRunsOnScaledGameTime) {
  struct Case {
    const char* what;
    double availableAfter;  // real seconds after the SDK starts
    float timeScale;
    bool shown;
  };
  const Case cases[] = {
      {"arrives within the wait", 2.0, 1.0f, true},
      {"arrives after the wait", 4.0, 1.0f, false},
      {"half-speed clock, 6 s of real time", 4.0, 0.5f, true},
      {"stopped clock", 8.0, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdWorld ads;
    ads.Script().availabilityDelay = c.availableAfter;
    AdManager* facade = ads.Start();
    engine::Time::SetTimeScale(c.timeScale);
    Answers answers;
    facade->LoadAndShowRewardedAd(answers.Rewarded(), 3);
    ads.world.StepSeconds(12);
    EXPECT_EQ(ads.Calls("showRewardedVideo"), c.shown ? 1 : 0);
    EXPECT_EQ(answers.rewarded, c.shown ? RewardAnswers{REWARDED} : RewardAnswers{});
    facade->CancelRewardedAdLoadAndPlay();  // harmless once the wait is over
    engine::Time::SetTimeScale(1);
  }
}

// A video already available is shown in the next frame.
TEST(IronsrcAdProvider, AvailableVideoShowsWithinOneFrame) {
  AdWorld ads;
  ads.Script().availabilityDelay = 0;
  AdManager* facade = ads.Start();
  ads.world.Step(1);
  ASSERT_TRUE(facade->HasLoadedRewardedAd());
  Answers answers;
  facade->LoadAndShowRewardedAd(answers.Rewarded(), 3);
  EXPECT_EQ(ads.Calls("showRewardedVideo"), 0);
  ads.world.Step(1);
  EXPECT_EQ(ads.Calls("showRewardedVideo"), 1);
}

// Two waits before a video is available, then a cancel: only the later wait stops; the
// earlier one shows the video and its caller alone is answered.
TEST(IronsrcAdProvider, CancelStopsOnlyTheLatestWait) {
  AdWorld ads;
  ads.Script().availabilityDelay = 2;
  AdManager* facade = ads.Start();
  Answers first, second;
  facade->LoadAndShowRewardedAd(first.Rewarded(), 5);
  facade->LoadAndShowRewardedAd(second.Rewarded(), 5);
  facade->CancelRewardedAdLoadAndPlay();
  facade->CancelRewardedAdLoadAndPlay();
  ads.world.StepSeconds(6);
  EXPECT_EQ(ads.Calls("showRewardedVideo"), 1);
  EXPECT_EQ(first.rewarded, std::vector{REWARDED});
  EXPECT_TRUE(second.rewarded.empty());

  // The same for the fake rewarded ad, which never shows after its cancel.
  Answers fake;
  ads.Script().loadDelay = 2;
  facade->LoadFakeRwdAd();
  facade->LoadAndShowFakeRwdAd(fake.Fake(), 5);
  facade->CancelFakeRwdAdLoadAndPlay();
  ads.world.StepSeconds(6);
  EXPECT_EQ(ads.Calls("showInterstitial"), 0);
  EXPECT_TRUE(fake.fake.empty());
}

// What each show outcome of the SDK answers: a reward or a failed show answers once; a video
// closed early, or an SDK that stays silent, answers nothing.
TEST(IronsrcAdProvider, ShowOutcomesAnswerAtMostOnce) {
  using R = IronSource::Script::RewardedShow;
  using I = IronSource::Script::InterstitialShow;
  struct Case {
    const char* what;
    R rewardedShow;
    I interstitialShow;
    RewardAnswers rewarded;
    std::vector<bool> fake;
  };
  const Case cases[] = {
      {"rewarded / shown", R::Rewarded, I::Succeeded, {REWARDED}, {true}},
      {"show failed", R::Failed, I::Failed, {NOT_REWARDED}, {false}},
      {"closed early / silent", R::ClosedEarly, I::Silent, {}, {}},
      {"silent", R::Silent, I::Silent, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdWorld ads;
    ads.Script().rewardedShow = c.rewardedShow;
    ads.Script().interstitialShow = c.interstitialShow;
    AdManager* facade = ads.Start();
    Answers answers;
    facade->LoadAndShowRewardedAd(answers.Rewarded(), 3);
    ads.world.StepSeconds(4);
    EXPECT_EQ(answers.rewarded, c.rewarded);

    facade->LoadFakeRwdAd();
    facade->LoadAndShowFakeRwdAd(answers.Fake(), 3);
    ads.world.StepSeconds(4);
    EXPECT_EQ(answers.fake, c.fake);
  }
}

// A plain interstitial whose show fails still calls its close handler, once.
TEST(IronsrcAdProvider, FailedInterstitialCallsItsCloseHandlerOnce) {
  AdWorld ads;
  ads.Script().interstitialShow = IronSource::Script::InterstitialShow::Failed;
  AdManager* facade = ads.Start();
  facade->LoadInterstitialAd();
  ads.world.StepSeconds(1);
  Answers answers;
  facade->ShowInterstitialAd(answers.Close());
  ads.world.StepSeconds(1);
  EXPECT_EQ(answers.closes, 1);
  EXPECT_EQ(facade->interstitialAdState(), AdState::Failure);
}

// Late or repeated SDK events after a show has been answered reach nobody: no second reward,
// no answer for a wait that ran out, no earlier close handler called again.
TEST(IronsrcAdProvider, LateEventsAnswerNobody) {
  AdWorld ads;
  AdManager* facade = ads.Start();
  ads.Script().rewardedAvailable = false;  // no new video after the first show
  Answers shown, timedOut;
  facade->LoadAndShowRewardedAd(shown.Rewarded(), 3);
  ads.world.StepSeconds(3);
  ASSERT_EQ(shown.rewarded, std::vector{REWARDED});
  facade->LoadAndShowRewardedAd(timedOut.Rewarded(), 1);
  ads.world.StepSeconds(2);
  IronSourceEvents::onRewardedVideoAdRewardedEvent.Invoke({});
  IronSourceEvents::onRewardedVideoAdShowFailedEvent.Invoke({});
  EXPECT_EQ(shown.rewarded.size(), 1u);
  EXPECT_TRUE(timedOut.rewarded.empty());

  // A plain interstitial, then a fake rewarded show, then a stray shown event.
  Answers plain, fake;
  facade->LoadInterstitialAd();
  ads.world.StepSeconds(1);
  facade->ShowInterstitialAd(plain.Close());
  ads.world.StepSeconds(2);
  facade->LoadFakeRwdAd();
  facade->LoadAndShowFakeRwdAd(fake.Fake(), 3);
  ads.world.StepSeconds(3);
  IronSourceEvents::onInterstitialAdShowSucceededEvent.Invoke();
  IronSourceEvents::onInterstitialAdShowFailedEvent.Invoke({});
  EXPECT_EQ(plain.closes, 1);
  EXPECT_EQ(fake.fake, std::vector<bool>{true});
  EXPECT_EQ(ads.Calls("showInterstitial"), 2);
}

namespace {
// A provider with one handler of each text-read kind, to see InvokeEvent's conversions.
class ProbeProvider : public kelvo::AdProvider {
 public:
  ProbeProvider() { DeclareEvent("Probe", this, &ProbeProvider::Probe); }
  std::vector<std::tuple<std::int32_t, float, std::string, bool>> calls;

  bool IsSdkInitialized() const override { return true; }
  AdState GetBannerState() const override { return AdState::Nil; }
  void CreateBanner(BannerLoadedCallback) override {}
  void DestoryBanner() override {}
  void SetBannerVisible(bool) override {}
  AdState GetInterstitialAdState() const override { return AdState::Nil; }
  void LoadInterstitialAd() override {}
  void ShowInterstitialAd(CloseHandler) override {}
  bool HasLoadedRewardedAd() override { return false; }
  void LoadRewardedAd() override {}
  void LoadAndShowRewardedAd(RewardCallback, float) override {}
  void CancelRewardedAdLoadAndPlay() override {}
  bool HasLoadedFakeRwdAd() override { return false; }
  void LoadFakeRwdAd() override {}
  void LoadAndShowFakeRwdAd(FakeRwdCallback, float) override {}
  void CancelFakeRwdAdLoadAndPlay() override {}
  void OnApplicationPause(bool) override {}

 private:
  void Probe(std::int32_t n, float f, std::string s, bool b) { calls.emplace_back(n, f, s, b); }
};
}  // namespace

// Texts become the handler's parameter types; a text that does not parse, too few texts or
// a name that is not a declared handler call nothing and log an error.
TEST(AdProvider, InvokeEventConvertsTextsForDeclaredHandlersOnly) {
  TestWorld world;
  ProbeProvider probe;
  struct Case {
    std::vector<std::string> args;
    bool called;
  };
  const Case cases[] = {
      {{"42", "2.5", "any text", "TRUE"}, true},
      {{"-7", "1e3", "", "false", "extra"}, true},
      {{"4x", "2.5", "t", "true"}, false},
      {{"99999999999", "2.5", "t", "true"}, false},
      {{"1", "fast", "t", "true"}, false},
      {{"1", "2", "t", "yes"}, false},
      {{"1", "2", "t"}, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    probe.calls.clear();
    EXPECT_EQ(probe.InvokeEvent("Probe", c.args), c.called) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(probe.calls.size(), c.called ? 1u : 0u);
    EXPECT_EQ(log.Count(engine::LogType::Error), c.called ? 0 : 1);
  }
  probe.InvokeEvent("Probe", {"42", "2.5", "any text", "TRUE"});
  EXPECT_EQ(probe.calls.back(), std::make_tuple(42, 2.5f, std::string("any text"), true));
}

// On the ads provider only the 21 SDK event handlers can be called by name; its operations
// and unknown names are refused with an error and reach no SDK call.
TEST(IronsrcAdProvider, InvokeEventReachesOnlyTheEventHandlers) {
  AdWorld ads;
  AdManager* facade = ads.Start();
  kelvo::AdProvider* provider = facade->adProvider();
  EXPECT_TRUE(provider->InvokeEvent("InterstitialAdReadyEvent", {}));
  EXPECT_EQ(facade->interstitialAdState(), AdState::Loaded);
  EXPECT_TRUE(provider->InvokeEvent("BannerAdLoadFailedEvent", {"no fill"}));
  EXPECT_EQ(facade->bannerState(), AdState::Failure);
  EXPECT_TRUE(provider->InvokeEvent("RewardedVideoAvailabilityChangedEvent", {"true"}));

  LogCapture log;
  for (const char* name :
       {"ShowInterstitialAd", "LoadInterstitialAd", "AnswerRewarded", "", "bannerAdLoadedEvent"}) {
    EXPECT_FALSE(provider->InvokeEvent(name, {})) << name;
  }
  EXPECT_FALSE(provider->InvokeEvent("BannerAdLoadFailedEvent", {}));
  EXPECT_EQ(log.Count(engine::LogType::Error, "InvokeEvent"), 6);
  EXPECT_EQ(ads.Calls("showInterstitial") + ads.Calls("loadInterstitial"), 0);
}

// The banner goes through the Java helper: shown on create and on visible, left as it is on
// hidden; removal goes to the SDK.
TEST(IronsrcAdProvider, BannerGoesThroughTheJavaHelper) {
  AdWorld ads;
  AdManager* facade = ads.Start();
  const auto shows = [] {
    return engine::JavaBridge::Count("com.vanto.boltmere3.IronSourceHelper", "showBanner");
  };
  int loaded = 0;
  facade->CreateBanner([&](std::string, float) { ++loaded; });
  facade->SetBannerVisible(false);
  EXPECT_EQ(shows(), 1);
  facade->SetBannerVisible(true);
  EXPECT_EQ(shows(), 2);
  facade->DestoryBanner();
  EXPECT_EQ(ads.Calls("destroyBanner"), 1);
  ads.world.StepSeconds(1);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(facade->bannerState(), AdState::Nil);
}
