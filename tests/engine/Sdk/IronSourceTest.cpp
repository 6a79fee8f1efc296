/*
 * Runs the IronSource ad interface against scripted outcomes and counts the events that come back.
 * A test sets the script, subscribes, calls init and then moves time forward through the harness,
 * because answers are delivered only as frames or seconds pass. Counters are therefore checked
 * once right after a call, when they must still be zero, and again after time has moved. The call
 * log is checked separately, since it records calls whether or not they are answered.
 */
#include <gtest/gtest.h>

#include "support/SdkHarness.h"

using namespace engine::sdk;
using testsupport::SdkHarness;

namespace {
struct Counts {
  int rewarded = 0, failed = 0, closed = 0, opened = 0, availableTrue = 0;
  // The handlers capture this object's address, so it must stay in place and alive while events
  // can arrive. A copy made after Listen() would not be counted into.
  void Listen() {
    IronSourceEvents::onRewardedVideoAdRewardedEvent += [this](IronSourcePlacement) { ++rewarded; };
    IronSourceEvents::onRewardedVideoAdShowFailedEvent += [this](IronSourceError) { ++failed; };
    IronSourceEvents::onRewardedVideoAdClosedEvent += [this] { ++closed; };
    IronSourceEvents::onRewardedVideoAdOpenedEvent += [this] { ++opened; };
    IronSourceEvents::onRewardedVideoAvailabilityChangedEvent +=
        [this](bool a) { availableTrue += a ? 1 : 0; };
  }
};
}  // namespace

// Each scripted outcome reaches the caller exactly once (or, silent, never), and never
// inside the show call.
TEST(IronSource, ScriptedRewardedOutcomesArriveOnceOrNever) {
  using Show = IronSource::Script::RewardedShow;
  // One scripted outcome with the number of events it must produce. ClosedEarly, for example, is
  // {0, 0, 1}: the ad closes once, with no reward and no failure.
  struct Row {
    Show show;
    int rewarded, failed, closed;
  } rows[] = {{Show::Rewarded, 1, 0, 1},
              {Show::ClosedEarly, 0, 0, 1},
              {Show::Failed, 0, 1, 0},
              {Show::Silent, 0, 0, 0}};
  for (const Row& row : rows) {
    // Adds the outcome's number to any failure message, since all rows share the same check lines.
    SCOPED_TRACE(static_cast<int>(row.show));
    SdkHarness sdk;
    sdk.AdsScript().rewardedShow = row.show;
    Counts c;
    c.Listen();
    sdk.Ads().init("a9c1f07b", {IronSourceAdUnits::REWARDED_VIDEO});
    EXPECT_FALSE(sdk.Ads().isRewardedVideoAvailable());  // not within the call
    sdk.Seconds(1);
    ASSERT_TRUE(sdk.Ads().isRewardedVideoAvailable());
    sdk.AdsScript().rewardedAvailable = false;  // no refill after the show
    sdk.Ads().showRewardedVideo();
    EXPECT_EQ(c.opened + c.rewarded + c.failed + c.closed, 0);
    // Far longer than an outcome needs, so a repeated event would show up as a count of 2.
    sdk.Seconds(10);
    EXPECT_EQ(c.rewarded, row.rewarded);
    EXPECT_EQ(c.failed, row.failed);
    EXPECT_EQ(c.closed, row.closed);
    // The call is logged once for every row, including the silent one.
    EXPECT_EQ(sdk.Calls("IronSource", "showRewardedVideo"), 1);
  }
}

TEST(IronSource, InterstitialLoadReadyShowAndFailures) {
  SdkHarness sdk;
  int ready = 0, succeeded = 0, showFailed = 0, closed = 0, loadFailed = 0;
  IronSourceEvents::onInterstitialAdReadyEvent += [&] { ++ready; };
  IronSourceEvents::onInterstitialAdShowSucceededEvent += [&] { ++succeeded; };
  IronSourceEvents::onInterstitialAdShowFailedEvent += [&](IronSourceError e) {
    ++showFailed;
    EXPECT_FALSE(e.getDescription().empty());
  };
  IronSourceEvents::onInterstitialAdClosedEvent += [&] { ++closed; };
  IronSourceEvents::onInterstitialAdLoadFailedEvent += [&](IronSourceError) { ++loadFailed; };
  sdk.Ads().loadInterstitial();  // before init: recorded, nothing answers
  sdk.Ads().init("a9c1f07b", {IronSourceAdUnits::INTERSTITIAL});
  sdk.Ads().showInterstitial();  // nothing loaded: fails, a frame later
  EXPECT_EQ(showFailed, 0);
  sdk.Frames(1);
  EXPECT_EQ(showFailed, 1);
  sdk.Ads().loadInterstitial();
  sdk.Ads().loadInterstitial();  // already loading: no second load
  sdk.Seconds(1);
  // Three loads have been requested by now but only one is answered: the first came before init,
  // and the third while the second was still running.
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(sdk.Ads().isInterstitialReady());
  sdk.Ads().showInterstitial();
  sdk.Seconds(2);
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(closed, 1);
  // Showing uses up the loaded ad, so another load is needed before the next show.
  EXPECT_FALSE(sdk.Ads().isInterstitialReady());
  // The script can be changed in mid-test and applies to the next load.
  sdk.AdsScript().interstitialLoad = IronSource::Script::Load::Failed;
  sdk.Ads().loadInterstitial();
  sdk.Seconds(1);
  EXPECT_EQ(loadFailed, 1);
  // The log counts requests, not results: one before init, two in a row, and the failing one make
  // 4.
  EXPECT_EQ(sdk.Calls("IronSource", "loadInterstitial"), 4);
}

// Goes through two ways of getting no answer: an SDK that fails to initialise, and one that
// initialises but is scripted to stay silent.
TEST(IronSource, UninitialisedOrSilentSdkNeverAnswers) {
  for (bool silent : {false, true}) {
    SdkHarness sdk;
    if (silent) {
      sdk.AdsScript().silent = true;
    } else {
      sdk.AdsScript().initialises = false;
    }
    int any = 0;
    IronSourceEvents::onRewardedVideoAvailabilityChangedEvent += [&](bool) { ++any; };
    IronSourceEvents::onInterstitialAdReadyEvent += [&] { ++any; };
    IronSourceEvents::onInterstitialAdShowFailedEvent += [&](IronSourceError) { ++any; };
    sdk.Ads().init("a9c1f07b", {IronSourceAdUnits::INTERSTITIAL, IronSourceAdUnits::REWARDED_VIDEO});
    sdk.Ads().loadInterstitial();
    // With nothing loaded, a show normally reports a failure one frame later, so a count of zero
    // here really demonstrates silence.
    if (silent) sdk.Ads().showInterstitial();
    sdk.Seconds(5);
    EXPECT_EQ(any, 0);
    // An empty queue shows that no answer is merely late and still waiting to be delivered.
    EXPECT_EQ(engine::sdk::SdkDispatcher::PendingCount(), 0u);
  }
}

TEST(IronSource, CallsAreRecordedWithTheAppKeyMasked) {
  SdkHarness sdk;
  sdk.Ads().setUserId("adid-1");
  sdk.Ads().init("a9c1f07b", {IronSourceAdUnits::INTERSTITIAL, IronSourceAdUnits::REWARDED_VIDEO});
  sdk.Ads().validateIntegration();
  sdk.Ads().shouldTrackNetworkState(false);
  sdk.Ads().onApplicationPause(true);
  sdk.Ads().destroyBanner();
  auto init = SdkLog::Calls("IronSource", "init");
  ASSERT_EQ(init.size(), 1u);
  // Only the log masks the key; GetAppKey() below still returns it in full. The ad units appear as
  // lower-case names in the order they were passed.
  EXPECT_EQ(init[0].args, (std::vector<std::string>{"***", "interstitial", "rewardedvideo"}));
  EXPECT_EQ(sdk.Ads().GetAppKey(), "a9c1f07b");
  std::vector<std::string> names;
  for (const auto& c : SdkLog::All()) {
    // The log holds events as well as calls, so events are skipped to compare the order of calls
    // alone.
    if (!c.isEvent) names.push_back(c.name);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"setUserId", "init", "validateIntegration", "shouldTrackNetworkState",
                                      "onApplicationPause", "destroyBanner"}));
  EXPECT_EQ(SdkLog::Calls("IronSource", "shouldTrackNetworkState")[0].args[0], "false");
}
