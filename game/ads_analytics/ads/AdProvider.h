#pragma once
// Base of the ad network behind the facade kelvo::AdManager: the banner, interstitial,
// rewarded and fake rewarded operations in a fixed slot order, and the SDK event handlers a
// provider declares so that they can be called by name (InvokeEvent). Owned by the facade and
// lives as long as it does; main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/Action.h"
#include "game/ads_analytics/ads/AdState.h"

namespace kelvo {

// Reads one text argument of a handler called by name into its parameter type; false when
// the text does not parse. Providers specialise it for their SDK's argument types.
template <class T>
struct EventArgText;

template <>
struct EventArgText<std::int32_t> {
  static bool Read(const std::string& text, std::int32_t& out);
};
template <>
struct EventArgText<float> {
  static bool Read(const std::string& text, float& out);
};
// "true" or "false" in any letter case.
template <>
struct EventArgText<bool> {
  static bool Read(const std::string& text, bool& out);
};
template <>
struct EventArgText<std::string> {
  static bool Read(const std::string& text, std::string& out) {
    out = text;
    return true;
  }
};

class AdProvider {
 public:
  using RewardCallback = engine::Action<bool, std::string, std::int32_t>;  // success, item, amount
  using FakeRwdCallback = engine::Action<bool>;                            // success
  using CloseHandler = engine::Action<>;
  using BannerLoadedCallback = engine::Action<std::string, float>;  // ad unit, height

  virtual ~AdProvider() = default;

  // Game time in seconds of the last ad close; 0 until a provider sets it.
  float GetLastAdClosedTime() const { return LastAdClosedTime_; }

  virtual bool IsSdkInitialized() const = 0;
  virtual AdState GetBannerState() const = 0;
  virtual void CreateBanner(BannerLoadedCallback onBannerLoaded) = 0;
  virtual void DestoryBanner() = 0;
  virtual void SetBannerVisible(bool visible) = 0;
  virtual AdState GetInterstitialAdState() const = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual void ShowInterstitialAd(CloseHandler OnClose) = 0;
  virtual bool HasLoadedRewardedAd() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void LoadAndShowRewardedAd(RewardCallback rewardCallback, float timeout) = 0;
  virtual void CancelRewardedAdLoadAndPlay() = 0;
  virtual bool HasLoadedFakeRwdAd() = 0;
  virtual void LoadFakeRwdAd() = 0;
  virtual void LoadAndShowFakeRwdAd(FakeRwdCallback fakeRwdCallback, float timeout) = 0;
  virtual void CancelFakeRwdAdLoadAndPlay() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;

  // Calls the event handler the provider declared under funcName, each text of strArgs
  // converted to the parameter at its position (extra texts are ignored). Only declared
  // handlers can be reached: an unknown name, too few texts or a text that does not parse
  // calls nothing, is logged as an error and gives false.
  bool InvokeEvent(const std::string& funcName, const std::vector<std::string>& strArgs);

 protected:
  void SetLastAdClosedTime(float time) { LastAdClosedTime_ = time; }

  // Makes a handler reachable by InvokeEvent under `name`.
  template <class T, class... Args>
  void DeclareEvent(const std::string& name, T* self, void (T::*method)(Args...)) {
    events_[name] = [self, method](const std::vector<std::string>& texts) {
      if (texts.size() < sizeof...(Args)) return false;
      return CallWithTexts(self, method, texts, std::index_sequence_for<Args...>{});
    };
  }

 private:
  template <class T, class... Args, std::size_t... I>
  static bool CallWithTexts(T* self, void (T::*method)(Args...), const std::vector<std::string>& texts,
                            std::index_sequence<I...>) {
    (void)texts;
    std::tuple<std::decay_t<Args>...> values;
    if (!(EventArgText<std::decay_t<Args>>::Read(texts[I], std::get<I>(values)) && ...)) return false;
    (self->*method)(std::get<I>(values)...);
    return true;
  }

  std::map<std::string, std::function<bool(const std::vector<std::string>&)>> events_;
  float LastAdClosedTime_ = 0.0f;
};

}  // namespace kelvo
