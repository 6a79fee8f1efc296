/*
 * Passes the game's ad calls on to a single provider. Awake publishes the instance and hands
 * ContrastTest the ads switch, but the provider is made only in Start, so in between instance()
 * answers while IsInitialized() is still false. OnDestroy drops the provider and resets the shared
 * state unless another instance has taken it over. Each forwarding call checks the provider
 * itself, so callers need no order of their own.
 */
#include "game/ads_analytics/ads/AdManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/ads_analytics/ads/IronsrcAdProvider.h"
#include "game/core/kelvo/ContrastTest.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::AdManager, "kelvo::AdManager")

namespace kelvo {

bool AdManager::IsInitialized() {
  AdManager* facade = instance();
  return facade && facade->adProvider_ && facade->adProvider_->IsSdkInitialized();
}

void AdManager::Awake() {
  // A later instance overwrites the handle, so the newest one answers for the game.
  instance_() = this;
  engine::Object::DontDestroyOnLoad(GetGameObject());
  ContrastTest::setAdEnable() = &AdManager::SetAdEnable;
}

void AdManager::Start() {
  if (!adProvider_) adProvider_ = std::make_unique<IronsrcAdProvider>();
}

void AdManager::OnDestroy() {
  // The provider belongs to this object and goes in any case; the state below is shared and may
  // already be another instance's.
  adProvider_.reset();
  // The handle already reads null; a newer facade keeps the switch and the seam.
  if (!instance_()) {
    instance_() = nullptr;
    AdEnable() = true;
    ContrastTest::setAdEnable() = nullptr;
  }
}

AdState AdManager::bannerState() const { return adProvider_ ? adProvider_->GetBannerState() : AdState::Nil; }

void AdManager::CreateBanner(BannerLoadedCallback onBannerLoaded) {
  if (adProvider_) adProvider_->CreateBanner(std::move(onBannerLoaded));
}

void AdManager::DestoryBanner() {
  if (adProvider_) adProvider_->DestoryBanner();
}

void AdManager::SetBannerVisible(bool visible) {
  if (adProvider_) adProvider_->SetBannerVisible(visible);
}

AdState AdManager::interstitialAdState() const {
  return adProvider_ ? adProvider_->GetInterstitialAdState() : AdState::Nil;
}

void AdManager::LoadInterstitialAd() {
  if (adProvider_) adProvider_->LoadInterstitialAd();
}

// Without a provider the handler is dropped uncalled, so a caller must not depend on it to
// continue.
void AdManager::ShowInterstitialAd(CloseHandler OnClose) {
  if (adProvider_) adProvider_->ShowInterstitialAd(std::move(OnClose));
}

bool AdManager::HasLoadedFakeRwdAd() const { return adProvider_ && adProvider_->HasLoadedFakeRwdAd(); }

void AdManager::LoadFakeRwdAd() {
  if (adProvider_) adProvider_->LoadFakeRwdAd();
}

void AdManager::LoadAndShowFakeRwdAd(FakeRwdCallback fakeRwdCallback, float timeout) {
  if (adProvider_) adProvider_->LoadAndShowFakeRwdAd(std::move(fakeRwdCallback), timeout);
}

void AdManager::CancelFakeRwdAdLoadAndPlay() {
  if (adProvider_) adProvider_->CancelFakeRwdAdLoadAndPlay();
}

// With no provider the answer is 0, so a caller that subtracts it from the game time gets the
// whole time so far, for instance 3 at second 3.
float AdManager::LastAdClosedTime() const { return adProvider_ ? adProvider_->GetLastAdClosedTime() : 0.0f; }

bool AdManager::HasLoadedRewardedAd() const { return adProvider_ && adProvider_->HasLoadedRewardedAd(); }

void AdManager::LoadRewardedAd() {
  if (adProvider_) adProvider_->LoadRewardedAd();
}

void AdManager::LoadAndShowRewardedAd(RewardCallback rewardCallback, float timeout) {
  if (adProvider_) adProvider_->LoadAndShowRewardedAd(std::move(rewardCallback), timeout);
}

void AdManager::CancelRewardedAdLoadAndPlay() {
  if (adProvider_) adProvider_->CancelRewardedAdLoadAndPlay();
}

}  // namespace kelvo
