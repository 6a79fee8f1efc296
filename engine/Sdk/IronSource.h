#pragma once
// Stand-in of the ads mediation SDK: the calls the game makes (user id, init with app key
// and ad units, integration validation, network-state tracking, interstitial load/ready/
// show, rewarded availability/show, banner removal, application pause) and its 21 events.
// Every call is recorded in SdkLog; what the SDK answers is scripted (initialised or not,
// availability, delays, show outcomes, silence). Events come on the main thread through
// SdkDispatcher, at least one frame after the call that caused them.
#include <string>
#include <vector>

#include "engine/Sdk/SdkDispatcher.h"
#include "engine/Sdk/SdkEvent.h"

namespace engine::sdk {

struct IronSourceError {
  int code = 0;
  std::string description;
  int getCode() const { return code; }
  const std::string& getDescription() const { return description; }
};

struct IronSourcePlacement {
  std::string name = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;
  const std::string& getPlacementName() const { return name; }
  const std::string& getRewardName() const { return rewardName; }
  int getRewardAmount() const { return rewardAmount; }
};

struct IronSourceAdUnits {
  static constexpr const char* REWARDED_VIDEO = "rewardedvideo";
  static constexpr const char* INTERSTITIAL = "interstitial";
  static constexpr const char* OFFERWALL = "offerwall";
  static constexpr const char* BANNER = "banner";
};

// The SDK's events, in the order the game registers them.
struct IronSourceEvents {
  static inline SdkEvent<> onBannerAdLoadedEvent;
  static inline SdkEvent<IronSourceError> onBannerAdLoadFailedEvent;
  static inline SdkEvent<> onBannerAdClickedEvent;
  static inline SdkEvent<> onBannerAdScreenPresentedEvent;
  static inline SdkEvent<> onBannerAdScreenDismissedEvent;
  static inline SdkEvent<> onBannerAdLeftApplicationEvent;
  static inline SdkEvent<> onInterstitialAdReadyEvent;
  static inline SdkEvent<IronSourceError> onInterstitialAdLoadFailedEvent;
  static inline SdkEvent<> onInterstitialAdShowSucceededEvent;
  static inline SdkEvent<IronSourceError> onInterstitialAdShowFailedEvent;
  static inline SdkEvent<> onInterstitialAdClickedEvent;
  static inline SdkEvent<> onInterstitialAdOpenedEvent;
  static inline SdkEvent<> onInterstitialAdClosedEvent;
  static inline SdkEvent<> onRewardedVideoAdOpenedEvent;
  static inline SdkEvent<IronSourcePlacement> onRewardedVideoAdClickedEvent;
  static inline SdkEvent<> onRewardedVideoAdClosedEvent;
  static inline SdkEvent<bool> onRewardedVideoAvailabilityChangedEvent;
  static inline SdkEvent<> onRewardedVideoAdStartedEvent;
  static inline SdkEvent<> onRewardedVideoAdEndedEvent;
  static inline SdkEvent<IronSourcePlacement> onRewardedVideoAdRewardedEvent;
  static inline SdkEvent<IronSourceError> onRewardedVideoAdShowFailedEvent;
  static void ClearAll();
};

class IronSource {
 public:
  struct Script {
    enum class Load { Ready, Failed, Silent };
    enum class RewardedShow { Rewarded, ClosedEarly, Failed, Silent };
    enum class InterstitialShow { Succeeded, Failed, Silent };
    bool initialises = true;         // false: init is recorded but no ad ever arrives
    bool rewardedAvailable = true;   // a video becomes available after init and after each show
    double availabilityDelay = 0.5;  // seconds until it does
    Load interstitialLoad = Load::Ready;
    double loadDelay = 0.5;
    RewardedShow rewardedShow = RewardedShow::Rewarded;
    InterstitialShow interstitialShow = InterstitialShow::Succeeded;
    double showDuration = 1.0;  // seconds an ad stays on screen before it closes
    bool silent = false;        // the SDK never answers anything
  };

  static IronSource& Agent();
  Script& GetScript() { return script_; }
  // Back to a fresh SDK with the default script; pending answers and listeners dropped.
  void Reset();

  void setUserId(const std::string& userId);
  void init(const std::string& appKey, const std::vector<std::string>& adUnits = {});
  void validateIntegration();
  void shouldTrackNetworkState(bool track);
  void loadInterstitial();
  bool isInterstitialReady();
  void showInterstitial(const std::string& placement = {});
  bool isRewardedVideoAvailable();
  void showRewardedVideo(const std::string& placement = {});
  void destroyBanner();
  void onApplicationPause(bool isPaused);

  bool IsInitialised() const { return initialised_; }
  const std::string& GetUserId() const { return userId_; }
  const std::string& GetAppKey() const { return appKey_; }
  bool IsShowing() const { return showing_; }

 private:
  IronSource() = default;
  void Emit(double delay, const char* name, Action<> fire);
  void ScheduleAvailability(bool available, double delay);
  bool Answers() const { return !script_.silent; }

  Script script_;
  bool initialised_ = false;
  bool rewardedReady_ = false;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool showing_ = false;
  std::string userId_, appKey_;
  SdkDispatcher::Token last_ = 0;
  std::vector<SdkDispatcher::Token> pending_;
};

}  // namespace engine::sdk
