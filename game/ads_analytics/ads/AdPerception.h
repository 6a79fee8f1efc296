#pragma once
// Decides when ads appear without a player's request: preloads interstitials and rewarded
// ads every 100 frames, shows an interstitial within 5 s after a won battle from level 3 on
// (not on timed levels, not over a battlefield scene), shows the banner at each scene change
// and hides it over the store and ad-reward screens. Created once per application start on
// an object kept across scene loads; its event-bus listeners are permanent.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/core/kelvo/UIEnum.h"

namespace engine {
class Scene;
}

namespace kelvo {

class AdPerception : public engine::Component {
 public:
  static constexpr const char* STARTUP_COUNT_KEY = "AppStartupCount";
  static constexpr const char* CURR_MAX_LEVEL_KEY = "CURR_MAX_LEVEL";
  static constexpr int PRELOAD_FRAMES = 100;
  static constexpr float BATTLE_END_WAIT_SECONDS = 5.0f;
  static constexpr int noAdLevel = 3;

  // The player's highest passed level is above 2: forced ads may appear.
  static bool isOverNoAdLevel();

  void OnUIOpen(UIEnum uiEnum);
  void OnUIClose(UIEnum uiEnum);
  void OnBattleEnd(std::int32_t level);
  // What the component's creation does: one more start-up counted, the start-up flag set.
  void OnAppStartup();
  void OnSceneChange(engine::Scene* previous, engine::Scene* next);

  UIEnum GetCurrUI() const { return currUI; }
  bool HasPendingBattleEndInterstitial() const { return battleEndInterstitialAdCor.IsRunning(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  // The highest level the saved player has passed; 0 while no battle records exist.
  static std::int32_t MaxLevel();
  // Waits until an interstitial is ready or expiredSec seconds of game time have passed, then
  // shows it unless a battlefield scene is active.
  engine::Routine InterstitialWait(float expiredSec);
  engine::Routine FocusCheck();
  bool InterstitialReady() const;

  int frameCount = 0;
  engine::Coroutine cor;
  int noAdStartupCount = 3;
  int noBannerLevel = 3;
  UIEnum currUI = UIEnum::Splash;
  bool needShowAdOnStartup = false;
  engine::Coroutine battleEndInterstitialAdCor;
};

}  // namespace kelvo
