#pragma once
// The one entry through which the game shows ads: a scene component that keeps its object
// across scene loads and, from its first frame on, holds the ad provider and forwards every
// operation to it. Before the provider exists its queries answer Nil, false or 0 and its
// commands do nothing. Lives for the whole run.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/ads_analytics/ads/AdProvider.h"
#include "game/ads_analytics/ads/AdState.h"
#include "game/core/RunState.h"

namespace kelvo {

class AdManager : public engine::Component {
 public:
  using RewardCallback = AdProvider::RewardCallback;
  using FakeRwdCallback = AdProvider::FakeRwdCallback;
  using CloseHandler = AdProvider::CloseHandler;
  using BannerLoadedCallback = AdProvider::BannerLoadedCallback;

  // Master switch of the automatic ads (preload, interstitials after battles and on focus,
  // banner at scene changes); the facade itself never reads it. True until the A/B-test
  // start-up sets it; back to true when the facade is torn down with its run.
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    bool AdEnable = true;
    engine::Ref<AdManager> instance_{};
  };
  static bool& AdEnable() { return RunState::Get<RunValues>().AdEnable; }

  // The facade, or null; a destroyed facade counts as none.
  static AdManager* instance() { return instance_().Get(); }
  // The facade exists, has its provider and the provider's SDK was started.
  static bool IsInitialized();

  AdProvider* adProvider() const { return adProvider_.get(); }

  AdState bannerState() const;
  void CreateBanner(BannerLoadedCallback onBannerLoaded);
  void DestoryBanner();
  void SetBannerVisible(bool visible);
  AdState interstitialAdState() const;
  void LoadInterstitialAd();
  void ShowInterstitialAd(CloseHandler OnClose = nullptr);
  bool HasLoadedFakeRwdAd() const;
  void LoadFakeRwdAd();
  void LoadAndShowFakeRwdAd(FakeRwdCallback fakeRwdCallback, float timeout);
  void CancelFakeRwdAdLoadAndPlay();
  float LastAdClosedTime() const;
  bool HasLoadedRewardedAd() const;
  void LoadRewardedAd();
  void LoadAndShowRewardedAd(RewardCallback rewardCallback, float timeout);
  void CancelRewardedAdLoadAndPlay();

  // Stores itself as the facade, keeps its object across scene loads and takes the A/B-test
  // start-up's ads switch.
  void Awake() override;
  // First frame: makes the provider (which starts the SDK unless the device is blacklisted).
  void Start() override;
  void OnDestroy() override;

 private:
  static void SetAdEnable(bool enable) { AdEnable() = enable; }

  static engine::Ref<AdManager>& instance_() { return RunState::Get<RunValues>().instance_; }
  std::unique_ptr<AdProvider> adProvider_;
};

}  // namespace kelvo
