/*
 * Runs banner, interstitial and rewarded ads on the mediation SDK and turns its events into states
 * and answers. EachEvent is the one table of events, used to declare, bind and unbind the
 * handlers. A rewarded request goes through StartWait, stores its callback when the show begins,
 * and is answered from an SDK event through AnswerRewarded or AnswerInterstitial. Plain and fake
 * rewarded interstitials share one SDK ad and interstitialState, so each show clears the other
 * kind's callback.
 */
#include "game/ads_analytics/ads/IronsrcAdProvider.h"

#include <algorithm>
#include <utility>

#include "engine/Core/Time.h"
#include "engine/Platform/AndroidJavaClass.h"
#include "engine/Platform/JavaBridge.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Sdk/SdkEvent.h"
#include "game/ads_analytics/ads/Blacklist.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "game/core/kelvo/Game.h"

namespace kelvo {

// Handlers called by name get the text as the error's description or the placement's name.
template <>
struct EventArgText<engine::sdk::IronSourceError> {
  // These readers must stand before the constructor, whose DeclareEvent calls instantiate them.
  // Reading never fails, so only a missing text makes InvokeEvent refuse such a handler.
  static bool Read(const std::string& text, engine::sdk::IronSourceError& out) {
    out.description = text;
    return true;
  }
};
template <>
struct EventArgText<engine::sdk::IronSourcePlacement> {
  static bool Read(const std::string& text, engine::sdk::IronSourcePlacement& out) {
    out.name = text;
    return true;
  }
};

namespace {
constexpr const char* BANNER_CLASS = "com.vanto.boltmere3.IronSourceHelper";
constexpr const char* REWARD_ITEM = "someitem";
constexpr std::int32_t REWARD_AMOUNT = 1;

engine::sdk::IronSource& Sdk() { return engine::sdk::IronSource::Agent(); }

// Args is deduced from both the event and the method, so a handler whose parameters differ from
// its event's does not compile.
template <class... Args>
void Bind(engine::sdk::SdkEvent<Args...>& event, IronsrcAdProvider* self,
          void (IronsrcAdProvider::*method)(Args...)) {
  event += engine::Action<Args...>(self, method);
}
template <class... Args>
void Unbind(engine::sdk::SdkEvent<Args...>& event, IronsrcAdProvider* self,
            void (IronsrcAdProvider::*method)(Args...)) {
  event -= engine::Action<Args...>(self, method);
}
}  // namespace

template <class F>
void IronsrcAdProvider::EachEvent(F&& f) {
  using E = engine::sdk::IronSourceEvents;
  using P = IronsrcAdProvider;
  // The event goes to f as a reference, because Bind and Unbind must reach the SDK's own event and
  // not a copy. A line added here is declared, bound and unbound together, with no second list to
  // keep in step.
  f("BannerAdLoadedEvent", E::onBannerAdLoadedEvent, &P::BannerAdLoadedEvent);
  f("BannerAdLoadFailedEvent", E::onBannerAdLoadFailedEvent, &P::BannerAdLoadFailedEvent);
  f("BannerAdClickedEvent", E::onBannerAdClickedEvent, &P::BannerAdClickedEvent);
  f("BannerAdScreenPresentedEvent", E::onBannerAdScreenPresentedEvent, &P::BannerAdScreenPresentedEvent);
  f("BannerAdScreenDismissedEvent", E::onBannerAdScreenDismissedEvent, &P::BannerAdScreenDismissedEvent);
  f("BannerAdLeftApplicationEvent", E::onBannerAdLeftApplicationEvent, &P::BannerAdLeftApplicationEvent);
  f("InterstitialAdReadyEvent", E::onInterstitialAdReadyEvent, &P::InterstitialAdReadyEvent);
  f("InterstitialAdLoadFailedEvent", E::onInterstitialAdLoadFailedEvent, &P::InterstitialAdLoadFailedEvent);
  f("InterstitialAdShowSucceededEvent", E::onInterstitialAdShowSucceededEvent,
    &P::InterstitialAdShowSucceededEvent);
  f("InterstitialAdShowFailedEvent", E::onInterstitialAdShowFailedEvent, &P::InterstitialAdShowFailedEvent);
  f("InterstitialAdClickedEvent", E::onInterstitialAdClickedEvent, &P::InterstitialAdClickedEvent);
  f("InterstitialAdOpenedEvent", E::onInterstitialAdOpenedEvent, &P::InterstitialAdOpenedEvent);
  f("InterstitialAdClosedEvent", E::onInterstitialAdClosedEvent, &P::InterstitialAdClosedEvent);
  f("RewardedVideoAdOpenedEvent", E::onRewardedVideoAdOpenedEvent, &P::RewardedVideoAdOpenedEvent);
  f("RewardedVideoAdClickedEvent", E::onRewardedVideoAdClickedEvent, &P::RewardedVideoAdClickedEvent);
  f("RewardedVideoAdClosedEvent", E::onRewardedVideoAdClosedEvent, &P::RewardedVideoAdClosedEvent);
  f("RewardedVideoAvailabilityChangedEvent", E::onRewardedVideoAvailabilityChangedEvent,
    &P::RewardedVideoAvailabilityChangedEvent);
  f("RewardedVideoAdStartedEvent", E::onRewardedVideoAdStartedEvent, &P::RewardedVideoAdStartedEvent);
  f("RewardedVideoAdEndedEvent", E::onRewardedVideoAdEndedEvent, &P::RewardedVideoAdEndedEvent);
  f("RewardedVideoAdRewardedEvent", E::onRewardedVideoAdRewardedEvent, &P::RewardedVideoAdRewardedEvent);
  f("RewardedVideoAdShowFailedEvent", E::onRewardedVideoAdShowFailedEvent,
    &P::RewardedVideoAdShowFailedEvent);
}

std::string IronsrcAdProvider::APP_KEY() {
  std::string key = engine::Settings::GetString(APP_KEY_SETTING, APP_KEY_DEFAULT);
  engine::Log::AddSecret(key);
  return key;
}

IronsrcAdProvider::IronsrcAdProvider() {
  // Declared before the blacklist check, so InvokeEvent finds the handlers on a blacklisted device
  // too, although they are not bound to the SDK there.
  EachEvent([this](const char* name, auto&, auto method) { DeclareEvent(name, this, method); });
  if (Blacklist::Has()) {
    engine::Log::Error("Device in blacklist.");
    return;
  }
  auto& sdk = Sdk();
  sdk.setUserId(AdjuestHelper::GetUserId());
  sdk.init(APP_KEY(),
           {engine::sdk::IronSourceAdUnits::INTERSTITIAL, engine::sdk::IronSourceAdUnits::REWARDED_VIDEO});
  sdk.validateIntegration();
  sdk.shouldTrackNetworkState(false);
  EachEvent([this](const char*, auto& event, auto method) { Bind(event, this, method); });
  // Set last, and only here: it means that the handlers are bound, which the destructor relies on.
  initDone = true;
}

IronsrcAdProvider::~IronsrcAdProvider() {
  if (initDone) EachEvent([this](const char*, auto& event, auto method) { Unbind(event, this, method); });
  // The waits capture this, so one that outlived the provider would call into a dead object.
  // waits_ also holds earlier waits that rewardedCor and interstitialCor no longer refer to.
  for (const auto& wait : waits_) Game::CancelCall(wait);
}

void IronsrcAdProvider::ShowBannerThroughJava() {
  const auto activity = engine::AndroidJavaClass(engine::JavaBridge::PLAYER_CLASS)
                            .GetStatic<engine::AndroidJavaObject>("currentActivity");
  engine::AndroidJavaClass(BANNER_CLASS).CallStatic("showBanner", activity);
}

void IronsrcAdProvider::CreateBanner(BannerLoadedCallback onBannerLoaded) {
  (void)onBannerLoaded;
  ShowBannerThroughJava();
}

void IronsrcAdProvider::DestoryBanner() { Sdk().destroyBanner(); }

void IronsrcAdProvider::SetBannerVisible(bool visible) {
  if (visible) ShowBannerThroughJava();
}

void IronsrcAdProvider::LoadInterstitialAd() {
  // The other states let a load through, so after a failure, a show or a close the next call
  // starts a fresh one.
  if (interstitialState == AdState::Request || interstitialState == AdState::Loaded) return;
  Sdk().loadInterstitial();
  interstitialState = AdState::Request;
}

void IronsrcAdProvider::ShowInterstitialAd(CloseHandler OnClose) {
  OnInterstitialAdClose = std::move(OnClose);
  // Drops a fake rewarded callback left from an earlier show; otherwise this show's event would
  // answer it.
  interstitialCallback = nullptr;
  Sdk().showInterstitial();
}

bool IronsrcAdProvider::HasLoadedRewardedAd() { return Sdk().isRewardedVideoAvailable(); }

bool IronsrcAdProvider::HasLoadedFakeRwdAd() { return Sdk().isInterstitialReady(); }

engine::Coroutine IronsrcAdProvider::StartWait(bool (IronsrcAdProvider::*ready)(), float timeout,
                                               std::function<void()> then) {
  std::erase_if(waits_, [](const engine::Coroutine& wait) { return !wait.IsRunning(); });
  // Fixed once at the start: with game time 12 and timeout 5 the expiry is 17, and the wait gives
  // up at the first check past 17. Readiness is tested first, so an ad available at that check
  // still counts.
  const float expiry = engine::Time::GetTime() + timeout;
  auto predicate = [this, ready, expiry] { return (this->*ready)() || engine::Time::GetTime() > expiry; };
  engine::Coroutine wait = Game::WaitCallUntil(predicate, engine::Action<>(std::move(then)));
  if (wait) waits_.push_back(wait);
  return wait;
}

void IronsrcAdProvider::LoadAndShowRewardedAd(RewardCallback rewardCallback, float timeout) {
  // An earlier wait goes on; only the latest one can be cancelled.
  rewardedCor = StartWait(&IronsrcAdProvider::HasLoadedRewardedAd, timeout, [this, rewardCallback] {
    // The wait ends the same way on ready and on expiry, so availability is asked again to tell
    // them apart. The callback is stored only after this test, so a request still waiting does not
    // replace the callback of a show in progress.
    if (!HasLoadedRewardedAd()) return;
    rewardedCallback = rewardCallback;
    Sdk().showRewardedVideo();
  });
}

void IronsrcAdProvider::CancelWait(engine::Coroutine& wait) {
  if (!wait) return;
  Game::CancelCall(wait);
  // Emptied so that a second cancel does nothing; the copy in waits_ stays until a later StartWait
  // finds it no longer running.
  wait = {};
}

void IronsrcAdProvider::CancelRewardedAdLoadAndPlay() { CancelWait(rewardedCor); }

void IronsrcAdProvider::LoadAndShowFakeRwdAd(FakeRwdCallback fakeRwdCallback, float timeout) {
  interstitialCor = StartWait(&IronsrcAdProvider::HasLoadedFakeRwdAd, timeout, [this, fakeRwdCallback] {
    if (!HasLoadedFakeRwdAd()) return;
    interstitialCallback = fakeRwdCallback;
    // The counterpart of the reset in ShowInterstitialAd: an old close handler must not run for
    // this show.
    OnInterstitialAdClose = nullptr;
    Sdk().showInterstitial();
  });
}

void IronsrcAdProvider::CancelFakeRwdAdLoadAndPlay() { CancelWait(interstitialCor); }

void IronsrcAdProvider::OnApplicationPause(bool isPaused) { Sdk().onApplicationPause(isPaused); }

void IronsrcAdProvider::BannerAdLoadedEvent() { bannerState = AdState::Loaded; }

void IronsrcAdProvider::BannerAdLoadFailedEvent(Error error) {
  (void)error;
  bannerState = AdState::Failure;
}

void IronsrcAdProvider::InterstitialAdReadyEvent() { interstitialState = AdState::Loaded; }

void IronsrcAdProvider::InterstitialAdLoadFailedEvent(Error error) {
  (void)error;
  interstitialState = AdState::Failure;
}

void IronsrcAdProvider::InterstitialAdShowSucceededEvent() {
  // The state moves before the answer, so a callback that calls LoadInterstitialAd meets Shown,
  // not Loaded, and its load goes through.
  interstitialState = AdState::Shown;
  AnswerInterstitial(true);
}

void IronsrcAdProvider::InterstitialAdShowFailedEvent(Error error) {
  (void)error;
  interstitialState = AdState::Failure;
  AnswerInterstitial(false);
}

void IronsrcAdProvider::InterstitialAdClosedEvent() { interstitialState = AdState::Close; }

void IronsrcAdProvider::RewardedVideoAdRewardedEvent(Placement placement) {
  (void)placement;
  AnswerRewarded(true);
}

void IronsrcAdProvider::RewardedVideoAdShowFailedEvent(Error error) {
  (void)error;
  AnswerRewarded(false);
}

void IronsrcAdProvider::AnswerInterstitial(bool success) {
  // Taken out before the calls: a handler may start the next show.
  CloseHandler onClose = std::exchange(OnInterstitialAdClose, nullptr);
  FakeRwdCallback callback = std::exchange(interstitialCallback, nullptr);
  // At most one of the two is set, since each show clears the other. The close handler gets no
  // flag, so it runs alike after a shown and a failed ad.
  if (onClose) onClose();
  if (callback) callback(success);
}

void IronsrcAdProvider::AnswerRewarded(bool success) {
  RewardCallback callback = std::exchange(rewardedCallback, nullptr);
  // Item and amount are the same constants on failure, so the receiver must go by the flag.
  if (callback) callback(success, REWARD_ITEM, REWARD_AMOUNT);
}

}  // namespace kelvo
