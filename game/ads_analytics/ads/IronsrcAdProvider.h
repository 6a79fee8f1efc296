#pragma once
// The ad provider over the ads mediation SDK, made once by the facade on its first frame and
// kept as long as the facade. It starts the SDK unless the device is blacklisted, follows the
// banner and interstitial states from the SDK's 21 events, and shows rewarded videos and the
// fake rewarded ad (an interstitial answered with a success flag) after a wait on game time.
// Each show answers its caller at most once: a callback is dropped once it has been called,
// and a wait that was cancelled or ran out calls nothing.
#include <string>
#include <vector>

#include "engine/Core/Coroutine.h"
#include "engine/Sdk/IronSource.h"
#include "game/ads_analytics/ads/AdProvider.h"

namespace kelvo {

class IronsrcAdProvider : public AdProvider {
 public:
  // The SDK's application key: a setting, listed among the secrets.
  static constexpr const char* APP_KEY_SETTING = "ads.ironsource.appKey";
  static constexpr const char* APP_KEY_DEFAULT = "a9c1f07b";
  static std::string APP_KEY();

  // Starts the SDK and registers the event handlers, unless the device is blacklisted.
  IronsrcAdProvider();
  // Unregisters the handlers and stops the waits still pending, so nothing reaches a dead
  // provider.
  ~IronsrcAdProvider() override;
  IronsrcAdProvider(const IronsrcAdProvider&) = delete;
  IronsrcAdProvider& operator=(const IronsrcAdProvider&) = delete;

  bool IsSdkInitialized() const override { return initDone; }
  AdState GetBannerState() const override { return bannerState; }
  // Shows the banner through the Java helper; the callback is never called.
  void CreateBanner(BannerLoadedCallback onBannerLoaded) override;
  void DestoryBanner() override;
  // True shows the banner through the Java helper; false leaves it as it is.
  void SetBannerVisible(bool visible) override;
  AdState GetInterstitialAdState() const override { return interstitialState; }
  // One SDK load at a time: nothing while a load is pending or an ad is ready.
  void LoadInterstitialAd() override;
  void ShowInterstitialAd(CloseHandler OnClose) override;
  bool HasLoadedRewardedAd() override;
  void LoadRewardedAd() override {}
  // Returns at once. Waits, checking once a frame, until a video is available or `timeout`
  // seconds of game time have passed; shows it when available. The answer comes from the
  // SDK's rewarded or show-failed event, once; a wait that runs out answers nothing.
  void LoadAndShowRewardedAd(RewardCallback rewardCallback, float timeout) override;
  // Stops the latest pending wait; an ad already showing goes on and still answers.
  void CancelRewardedAdLoadAndPlay() override;
  bool HasLoadedFakeRwdAd() override;
  void LoadFakeRwdAd() override { LoadInterstitialAd(); }
  // As LoadAndShowRewardedAd with an interstitial; answered by its shown or show-failed event.
  void LoadAndShowFakeRwdAd(FakeRwdCallback fakeRwdCallback, float timeout) override;
  void CancelFakeRwdAdLoadAndPlay() override;
  void OnApplicationPause(bool isPaused) override;

 private:
  using Error = engine::sdk::IronSourceError;
  using Placement = engine::sdk::IronSourcePlacement;

  // Calls f(name, SDK event, handler) for the 21 events, in registration order.
  template <class F>
  void EachEvent(F&& f);
  // Starts a wait that ends when `ready` answers true or the game time passes now + timeout,
  // then runs `then`.
  engine::Coroutine StartWait(bool (IronsrcAdProvider::*ready)(), float timeout, std::function<void()> then);
  // Stops the wait held in `wait`, if any, and forgets it.
  static void CancelWait(engine::Coroutine& wait);
  static void ShowBannerThroughJava();

  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(Error error);
  void BannerAdClickedEvent() {}
  void BannerAdScreenPresentedEvent() {}
  void BannerAdScreenDismissedEvent() {}
  void BannerAdLeftApplicationEvent() {}
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(Error error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(Error error);
  void InterstitialAdClickedEvent() {}
  void InterstitialAdOpenedEvent() {}
  void InterstitialAdClosedEvent();
  void RewardedVideoAdOpenedEvent() {}
  void RewardedVideoAdClickedEvent(Placement placement) { (void)placement; }
  void RewardedVideoAdClosedEvent() {}
  void RewardedVideoAvailabilityChangedEvent(bool available) { (void)available; }
  void RewardedVideoAdStartedEvent() {}
  void RewardedVideoAdEndedEvent() {}
  void RewardedVideoAdRewardedEvent(Placement placement);
  void RewardedVideoAdShowFailedEvent(Error error);
  // Answers the current interstitial show (close handler, then fake rewarded callback) once.
  void AnswerInterstitial(bool success);
  void AnswerRewarded(bool success);

  bool initDone = false;
  AdState bannerState = AdState::Nil;
  AdState interstitialState = AdState::Nil;
  engine::Coroutine interstitialCor;
  FakeRwdCallback interstitialCallback;
  CloseHandler OnInterstitialAdClose;
  engine::Coroutine rewardedCor;
  RewardCallback rewardedCallback;
  std::vector<engine::Coroutine> waits_;  // every wait started and not yet known to be over
};

}  // namespace kelvo
