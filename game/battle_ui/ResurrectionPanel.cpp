/*
 * Runs the revive offer as a visible countdown beside a rewarded-ad request. A click shows the
 * loading mark and starts a watchdog and, if there is an ad manager, the ad; whichever answers
 * first clears adPending_, which makes a later ad answer void. OnFail has to supply the callbacks
 * before the buttons are used, or their actions are skipped.
 */
#include "game/battle_ui/ResurrectionPanel.h"

#include <glm/vec3.hpp>
#include <string>

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "engine/Tween/Tween.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/RewardedAdWait.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/Game.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(ResurrectionPanel, "ResurrectionPanel")

void ResurrectionPanel::Awake() {
  if (engine::Button* b = close.Get()) b->onClick.AddListener(engine::Action<>(this, &ResurrectionPanel::OnClose));
  if (engine::Button* b = playAD.Get())
    b->onClick.AddListener(engine::Action<>(this, &ResurrectionPanel::PlayMotivationalAds));
}

void ResurrectionPanel::OnDestroy() {
  // The watchdog's callback captures this, so it must not outlive the panel.
  kelvo::Game::CancelCall(watchdog_);
  if (adPending_)
    if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
}

void ResurrectionPanel::OnShow() {
  GetGameObject()->SetActive(true);
  // A countdown still running would write its own numbers into the same texts, so it is stopped
  // before a new one starts.
  if (countDown_) StopCoroutine(countDown_);
  countDown_ = StartCoroutine(CountDown(countDownTime));
  hud::SetActive(btnFlagPlay.Get(), true);
  hud::SetActive(btnFlagLoading.Get(), false);
}

void ResurrectionPanel::OnFail(engine::Action<> onPlayAD, engine::Action<> quit) {
  OnPlayAD = std::move(onPlayAD);
  Quit = std::move(quit);
}

void ResurrectionPanel::ShowCount(std::int32_t time) {
  hud::SetText(countDown.Get(), std::to_string(time));
  hud::SetText(countDown_Txt.Get(), std::to_string(time));
}

// Shows the start value at once, then one less each second: 10 gives eleven values, 10 down to 0,
// over ten seconds. A start of 0 or less is shown once. Reaching 0 neither closes the panel nor
// calls Quit.
engine::Routine ResurrectionPanel::CountDown(std::int32_t time) {
  ShowCount(time);
  while (time > 0) {
    co_await engine::WaitForSeconds{1.0f};
    --time;
    ShowCount(time);
  }
}

void ResurrectionPanel::PlayMotivationalAds() {
  if (engine::Button* b = playAD.Get()) b->SetInteractable(false);
  if (engine::GameObject* loading = btnFlagLoading.Get(); loading && loading->GetActiveSelf()) return;
  adPending_ = true;
  hud::SetActive(btnFlagPlay.Get(), false);
  engine::GameObject* loading = btnFlagLoading.Get();
  hud::SetActive(loading, true);
  kelvo::AdManager* ads = adwait::Begin(this, loading ? loading->GetTransform() : nullptr, AD_TIMEOUT, watchdog_,
                                        [this] { EndAdWait(); });
  if (!ads) return;  // only the watchdog runs
  // The answer may come after the panel is destroyed, so it holds a Ref and checks it instead of
  // capturing this.
  engine::Ref<ResurrectionPanel> self(this);
  kelvo::AdManager::RewardCallback answer = [self](bool success, std::string, std::int32_t) {
    ResurrectionPanel* p = self.Get();
    // OnClose clears the same flag, so an answer arriving after the panel was closed also stops
    // here and gives no shots.
    if (!p || !p->adPending_) return;  // the watchdog gave up first
    kelvo::Game::CancelCall(p->watchdog_);
    p->EndAdWait();
    // A failed ad leaves the panel open with its button restored, so the player can try again.
    if (!success) return;
    if (p->OnPlayAD) p->OnPlayAD();
    if (ShootView* v = p->view.Get()) hud::SetText(v->bulletCount.Get(), std::to_string(Global::returnOfBullet));
    p->GetGameObject()->SetActive(false);
  };
  ads->LoadAndShowRewardedAd(answer, AD_TIMEOUT);
}

void ResurrectionPanel::EndAdWait() {
  adPending_ = false;
  hud::SetActive(btnFlagPlay.Get(), true);
  if (engine::GameObject* loading = btnFlagLoading.Get()) {
    // The wait was begun with this transform, so tweens on it are ended before the mark is hidden.
    engine::Tween::Kill(loading->GetTransform());
    hud::SetActive(loading, false);
  }
  if (engine::Button* b = playAD.Get()) b->SetInteractable(true);
}

void ResurrectionPanel::OnClose() {
  if (adPending_) {
    kelvo::Game::CancelCall(watchdog_);
    // Cleared before the cancel, so that an answer set off by the cancel finds no pending wait.
    adPending_ = false;
    if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
  }
  GetGameObject()->SetActive(false);
  if (Quit) Quit();
}
