/*
 * Runs a gold box's coin count and its two ways out: taking the coins, or watching an ad for a
 * larger sum. Each ad attempt has its own AdRequest, shared by the ad callback and a watchdog;
 * whichever runs first marks it answered and the other does nothing. The buttons stay disabled
 * during an attempt and return only if it fails or times out. Both ways out end in
 * OnReceivedGolds.
 */
#include "game/menus/OpenGoldBoxCtrl.h"

#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/core/kelvo/Game.h"
#include "game/data/Player.h"
#include "game/menus/FigureAniEvent.h"

BOLTMERE_REGISTER_COMPONENT(OpenGoldBoxCtrl, "OpenGoldBoxCtrl")

namespace {
constexpr const char* ENTER_CLIP = "CountMoneyNewAni";

engine::TweenHandle CountText(const engine::Ref<engine::Text>& text, std::int32_t from, std::int32_t to, float seconds) {
  // The callback holds its own Ref and looks the text up at each step, so a text that has gone is
  // skipped.
  engine::Ref<engine::Text> held = text;
  return engine::Tween::Float(static_cast<float>(from), static_cast<float>(to), seconds, [held](float v) {
    if (engine::Text* t = held.Get()) t->SetText(std::to_string(std::lround(v)));
  });
}
}  // namespace

void OpenGoldBoxCtrl::Start() {
  if (engine::Button* b = btnGet.Get()) b->onClick.AddListener(engine::Action<>(this, &OpenGoldBoxCtrl::OnClickGet));
  if (engine::Button* b = btnDouble.Get())
    b->onClick.AddListener(engine::Action<>(this, &OpenGoldBoxCtrl::OnClickDouble));
  if (engine::Text* t = goldText.Get()) t->SetText("0");
}

void OpenGoldBoxCtrl::OnDestroy() {
  // Stops the tweens kept in handles, so the delayed hand-over cannot fire after the box is gone.
  for (engine::TweenHandle* h : {&LtdChange, &ltdDelay, &spin_}) {
    if (*h) (*h)->Kill();
    h->reset();
  }
}

void OpenGoldBoxCtrl::OnEnter() {
  if (engine::Animation* a = mAnimation.Get()) a->Play(ENTER_CLIP);
}

void OpenGoldBoxCtrl::PlayAniDollar() { CountText(goldText, 0, golds, COUNT_SECONDS); }

void OpenGoldBoxCtrl::PlaySound(int sound) { PlaySoundByNumber(sound); }

void OpenGoldBoxCtrl::SetButtons(bool interactable) {
  for (engine::Button* b : {btnGet.Get(), btnDouble.Get()})
    if (b) b->SetInteractable(interactable);
}

// Also reopens the way for another attempt, since OnClickDouble treats a visible spinner as a
// pending ad.
void OpenGoldBoxCtrl::HideSpinner() {
  if (spin_) {
    spin_->Kill();
    spin_.reset();
  }
  if (engine::GameObject* s = rewardLoading.Get()) s->SetActive(false);
}

void OpenGoldBoxCtrl::OnClickGet() {
  SetButtons(false);
  if (OnReceivedGolds) OnReceivedGolds();
}

void OpenGoldBoxCtrl::OnClickDouble() {
  if (engine::GameObject* s = rewardLoading.Get(); s && s->GetActiveSelf()) return;  // an ad is pending
  SetButtons(false);
  if (engine::GameObject* s = rewardLoading.Get()) {
    s->SetActive(true);
    engine::Transform* t = s->GetTransform();
    // 36000 degrees in 100 s is one turn per second, and it outlasts the 3 s ad limit.
    if (t->GetChildCount() > 0) spin_ = engine::Tween::LocalRotate(t->GetChild(0), {0.0f, 0.0f, -36000.0f}, 100.0f);
  }
  // A fresh request per tap keeps a late answer to an earlier attempt from settling this one.
  auto request = std::make_shared<AdRequest>();
  engine::Action<> watchdog(this, [this, request] {
    if (request->answered) return;
    request->answered = true;  // a late answer from the ad changes nothing
    if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
    HideSpinner();
    SetButtons(true);
  });
  request->watchdog = kelvo::Game::DelayedCall(watchdog, AD_SECONDS);
  kelvo::AdManager* ads = kelvo::AdManager::instance();
  if (!ads || !kelvo::AdManager::IsInitialized()) return;  // the watchdog gives the buttons back
  ads->LoadAndShowRewardedAd(
      kelvo::AdManager::RewardCallback(this, [this, request](bool success, std::string, std::int32_t) {
        OnAdAnswer(request, success);
      }),
      AD_SECONDS);
}

void OpenGoldBoxCtrl::OnAdAnswer(const std::shared_ptr<AdRequest>& request, bool success) {
  if (request->answered) return;
  request->answered = true;
  // The answer came in time, so the watchdog must not cancel the ad or re-enable the buttons.
  kelvo::Game::CancelCall(request->watchdog);
  HideSpinner();
  if (!success) {
    SetButtons(true);
    return;
  }
  kelvo::Player& player = kelvo::Player::Instance();
  // With golds at 50, the player is credited 200 and the text counts from 50 to 200.
  player.SetDollars(player.GetDollars() + AD_FACTOR * golds, "open gold box");
  LtdChange = CountText(goldText, golds, AD_FACTOR * golds, COUNT_SECONDS);
  // The 2 s delay outlasts the 1.27 s count, so the final figure stays visible for about 0.7 s.
  ltdDelay = engine::Tween::DelayedCall(RECEIVE_DELAY, engine::Action<>(this, [this] {
                                          if (OnReceivedGolds) OnReceivedGolds();
                                        }));
}
