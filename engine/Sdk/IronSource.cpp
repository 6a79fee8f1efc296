/*
 * Simulates an ad SDK as a single agent whose flags change as scripted events fire. The load and
 * show calls log themselves, check the flags and queue events through Emit, which links each one
 * to the previous token so that callbacks arrive as a sequence. An interstitial goes from loading
 * to ready to shown; rewarded video gets its readiness from availability events, queued by init
 * and again after a show. The flag showing_ is shared by both formats, so one ad blocks the other
 * until its closed event.
 */
#include "engine/Sdk/IronSource.h"

#include "engine/Sdk/SdkLog.h"

namespace engine::sdk {

namespace {
constexpr const char* SDK = "IronSource";
// NO_ADS answers a show with nothing ready or with another ad on screen; SHOW_FAILED answers a
// show that the script makes fail.
const IronSourceError NO_ADS{509, "Show Fail - No ads to show"};
const IronSourceError LOAD_FAILED{520, "Load Fail - No internet connection"};
const IronSourceError SHOW_FAILED{1022, "Show Fail - Ad unavailable"};
}  // namespace

// The handlers are static and separate from the agent's own fields, so a new event needs a line
// here or its handlers would survive Reset.
void IronSourceEvents::ClearAll() {
  onBannerAdLoadedEvent.Clear();
  onBannerAdLoadFailedEvent.Clear();
  onBannerAdClickedEvent.Clear();
  onBannerAdScreenPresentedEvent.Clear();
  onBannerAdScreenDismissedEvent.Clear();
  onBannerAdLeftApplicationEvent.Clear();
  onInterstitialAdReadyEvent.Clear();
  onInterstitialAdLoadFailedEvent.Clear();
  onInterstitialAdShowSucceededEvent.Clear();
  onInterstitialAdShowFailedEvent.Clear();
  onInterstitialAdClickedEvent.Clear();
  onInterstitialAdOpenedEvent.Clear();
  onInterstitialAdClosedEvent.Clear();
  onRewardedVideoAdOpenedEvent.Clear();
  onRewardedVideoAdClickedEvent.Clear();
  onRewardedVideoAdClosedEvent.Clear();
  onRewardedVideoAvailabilityChangedEvent.Clear();
  onRewardedVideoAdStartedEvent.Clear();
  onRewardedVideoAdEndedEvent.Clear();
  onRewardedVideoAdRewardedEvent.Clear();
  onRewardedVideoAdShowFailedEvent.Clear();
}

IronSource& IronSource::Agent() {
  static IronSource agent;
  return agent;
}

void IronSource::Reset() {
  // Queued callbacks capture the agent and set its flags, so they are cancelled before the flags
  // are cleared.
  for (auto t : pending_) SdkDispatcher::Cancel(t);
  pending_.clear();
  IronSourceEvents::ClearAll();
  script_ = Script{};
  initialised_ = rewardedReady_ = interstitialReady_ = interstitialLoading_ = showing_ = false;
  userId_.clear();
  appKey_.clear();
  last_ = 0;
}

void IronSource::Emit(double delay, const char* name, Action<> fire) {
  std::string eventName = name;
  // The previous token goes in with the delay, so the order of Emit calls sets the order of
  // events, even with a delay of 0.
  last_ = SdkDispatcher::ScheduleAfter(last_, delay, [this, eventName, fire] {
    SdkLog::Event(SDK, eventName);
    fire();
  });
  pending_.push_back(last_);
  // Forget answers already delivered.
  std::erase_if(pending_, [](SdkDispatcher::Token t) { return !SdkDispatcher::IsPending(t); });
}

void IronSource::ScheduleAvailability(bool available, double delay) {
  Emit(delay, "onRewardedVideoAvailabilityChangedEvent", [this, available] {
    // Set before the handlers run, so a handler asking isRewardedVideoAvailable sees the new
    // value.
    rewardedReady_ = available;
    IronSourceEvents::onRewardedVideoAvailabilityChangedEvent.Invoke(available);
  });
}

void IronSource::setUserId(const std::string& userId) {
  SdkLog::Call(SDK, "setUserId", {userId});
  userId_ = userId;
}

void IronSource::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  std::vector<std::string> args{SdkLog::Masked(appKey)};
  args.insert(args.end(), adUnits.begin(), adUnits.end());
  SdkLog::Call(SDK, "init", args);
  appKey_ = appKey;
  // A repeated init stores the key again but queues no second availability event.
  if (!script_.initialises || initialised_) return;
  initialised_ = true;
  // An empty list counts as asking for rewarded video too.
  bool wantsRewarded = adUnits.empty();
  for (const auto& u : adUnits) wantsRewarded |= u == IronSourceAdUnits::REWARDED_VIDEO;
  if (Answers() && wantsRewarded && script_.rewardedAvailable)
    ScheduleAvailability(true, script_.availabilityDelay);
}

void IronSource::validateIntegration() { SdkLog::Call(SDK, "validateIntegration"); }

void IronSource::shouldTrackNetworkState(bool track) {
  SdkLog::Call(SDK, "shouldTrackNetworkState", {track ? "true" : "false"});
}

void IronSource::loadInterstitial() {
  SdkLog::Call(SDK, "loadInterstitial");
  // A load is ignored while one is under way or an ad is waiting, so two calls in a row queue one
  // event.
  if (!initialised_ || !Answers() || interstitialLoading_ || interstitialReady_) return;
  switch (script_.interstitialLoad) {
    case Script::Load::Ready:
      interstitialLoading_ = true;
      Emit(script_.loadDelay, "onInterstitialAdReadyEvent", [this] {
        interstitialLoading_ = false;
        interstitialReady_ = true;
        IronSourceEvents::onInterstitialAdReadyEvent.Invoke();
      });
      break;
    case Script::Load::Failed:
      interstitialLoading_ = true;
      Emit(script_.loadDelay, "onInterstitialAdLoadFailedEvent", [this] {
        // Cleared before the handlers run, so one of them can call loadInterstitial again at once.
        interstitialLoading_ = false;
        IronSourceEvents::onInterstitialAdLoadFailedEvent.Invoke(LOAD_FAILED);
      });
      break;
    case Script::Load::Silent:
      break;
  }
}

bool IronSource::isInterstitialReady() {
  SdkLog::Call(SDK, "isInterstitialReady");
  return interstitialReady_;
}

void IronSource::showInterstitial(const std::string& placement) {
  SdkLog::Call(SDK, "showInterstitial",
               placement.empty() ? std::vector<std::string>{} : std::vector{placement});
  if (!Answers()) return;
  if (!interstitialReady_ || showing_) {
    Emit(0, "onInterstitialAdShowFailedEvent",
         [] { IronSourceEvents::onInterstitialAdShowFailedEvent.Invoke(NO_ADS); });
    return;
  }
  // The ad is used up whatever the script then does, so even a failed or silent show needs a new
  // load. The check above returns earlier, so a show refused because another ad is open keeps the
  // loaded one.
  interstitialReady_ = false;
  switch (script_.interstitialShow) {
    case Script::InterstitialShow::Succeeded:
      showing_ = true;
      Emit(0, "onInterstitialAdOpenedEvent", [] { IronSourceEvents::onInterstitialAdOpenedEvent.Invoke(); });
      Emit(0, "onInterstitialAdShowSucceededEvent",
           [] { IronSourceEvents::onInterstitialAdShowSucceededEvent.Invoke(); });
      Emit(script_.showDuration, "onInterstitialAdClosedEvent", [this] {
        showing_ = false;
        IronSourceEvents::onInterstitialAdClosedEvent.Invoke();
      });
      break;
    case Script::InterstitialShow::Failed:
      Emit(0, "onInterstitialAdShowFailedEvent",
           [] { IronSourceEvents::onInterstitialAdShowFailedEvent.Invoke(SHOW_FAILED); });
      break;
    case Script::InterstitialShow::Silent:
      break;
  }
}

bool IronSource::isRewardedVideoAvailable() {
  SdkLog::Call(SDK, "isRewardedVideoAvailable");
  return rewardedReady_;
}

void IronSource::showRewardedVideo(const std::string& placement) {
  SdkLog::Call(SDK, "showRewardedVideo",
               placement.empty() ? std::vector<std::string>{} : std::vector{placement});
  if (!Answers()) return;
  if (!rewardedReady_ || showing_) {
    Emit(0, "onRewardedVideoAdShowFailedEvent",
         [] { IronSourceEvents::onRewardedVideoAdShowFailedEvent.Invoke(NO_ADS); });
    return;
  }
  IronSourcePlacement where;
  if (!placement.empty()) where.name = placement;
  auto opened = [this] {
    Emit(0, "onRewardedVideoAdOpenedEvent", [] { IronSourceEvents::onRewardedVideoAdOpenedEvent.Invoke(); });
    // Readiness falls when this event fires, not at the call; until then showing_ stops a second
    // show.
    ScheduleAvailability(false, 0);
    Emit(0, "onRewardedVideoAdStartedEvent",
         [] { IronSourceEvents::onRewardedVideoAdStartedEvent.Invoke(); });
  };
  // Queued after the closed event, so a closed handler still finds no video ready. The script's
  // rewardedAvailable is read during the show call, not when the ad closes.
  auto refill = [this] {
    if (script_.rewardedAvailable) ScheduleAvailability(true, script_.availabilityDelay);
  };
  switch (script_.rewardedShow) {
    case Script::RewardedShow::Rewarded:
      showing_ = true;
      opened();
      // With a showDuration of 4 the ended event gets a delay of 4, and the reward and close
      // follow it with 0.
      Emit(script_.showDuration, "onRewardedVideoAdEndedEvent",
           [] { IronSourceEvents::onRewardedVideoAdEndedEvent.Invoke(); });
      Emit(0, "onRewardedVideoAdRewardedEvent",
           [where] { IronSourceEvents::onRewardedVideoAdRewardedEvent.Invoke(where); });
      Emit(0, "onRewardedVideoAdClosedEvent", [this] {
        showing_ = false;
        IronSourceEvents::onRewardedVideoAdClosedEvent.Invoke();
      });
      refill();
      break;
    case Script::RewardedShow::ClosedEarly:
      showing_ = true;
      opened();
      // Half the duration, with neither an ended nor a rewarded event: a showDuration of 4 gives
      // the close a delay of 2.
      Emit(script_.showDuration / 2, "onRewardedVideoAdClosedEvent", [this] {
        showing_ = false;
        IronSourceEvents::onRewardedVideoAdClosedEvent.Invoke();
      });
      refill();
      break;
    case Script::RewardedShow::Failed:
      // A failed show leaves rewardedReady_ set, so the video can be tried again without a refill.
      Emit(0, "onRewardedVideoAdShowFailedEvent",
           [] { IronSourceEvents::onRewardedVideoAdShowFailedEvent.Invoke(SHOW_FAILED); });
      break;
    case Script::RewardedShow::Silent:
      break;
  }
}

void IronSource::destroyBanner() { SdkLog::Call(SDK, "destroyBanner"); }

void IronSource::onApplicationPause(bool isPaused) {
  SdkLog::Call(SDK, "onApplicationPause", {isPaused ? "true" : "false"});
}

}  // namespace engine::sdk
