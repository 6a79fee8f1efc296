/*
 * Runs the win panel as a timed chain. SettleAniPlay stores the result, lights the stars and
 * starts the panel's clip, whose events call PlayFigureAni for the coins and the SettleAniEvent
 * methods for the stars. When the clip's length has passed, OnDouble applies the lottery buff, and
 * the caller's callback follows after the tip. The events read param_, so the result has to be
 * stored before the clip plays.
 */
#include "game/battle_ui/GameWinSettle.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Core/Awaitables.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Canvas.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads/AdPerception.h"
#include "game/shooting/HudLookups.h"
#include "game/battle_ui/SettleCommon.h"
#include "game/menus/UIManager.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(GameWinSettle, "GameWinSettle")

using KT::Data::ShootPhase;

namespace {
void Effect(const char* name) {
  KT::Sound::SoundManager::Instance().Play(name, KT::Sound::MuteType::SoundEff, false, 1.0f);
}
}  // namespace

// Makes a camera from the template and gives it to the panel's canvas; with no camera or canvas
// the canvas setting stays as it is.
void GameWinSettle::Awake() {
  animation = GetGameObject()->GetComponent<engine::Animation>();
  if (engine::GameObject* tmpl = mCamera.Get()) {
    engine::GameObject* made = engine::Instantiate(tmpl);
    engine::Camera* camera = made ? made->GetComponent<engine::Camera>() : nullptr;
    if (engine::Canvas* canvas = GetGameObject()->GetComponent<engine::Canvas>(); canvas && camera)
      canvas->worldCamera = camera;
  }
  hud::SetText(score.Get(), "SCORE");
}

bool GameWinSettle::IsWin() const { return param_.winLose == KT::Data::WinOrLose::Win; }

// Only the phase of the result matters here; the level comes from settle::RecordedLevel, not from
// the argument.
std::int32_t GameWinSettle::SettleCoin(const KT::Data::PlayerShootParam& result) const {
  // Crowns are the crown panel's to settle.
  return settle::MedalCoins(settle::RecordedLevel(), result.phase, false);
}

void GameWinSettle::SettleAniPlay(const KT::Data::PlayerShootParam& result, engine::Action<> callback) {
  // Stored ahead of the win check, as IsWin and the clip's events read param_ rather than the
  // argument.
  param_ = result;
  if (engine::Button* b = mButton.Get()) {
    // Clears listeners from an earlier call, so one click does not run old callbacks too. The
    // timed end of the chain runs this same callback.
    b->onClick.RemoveAllListeners();
    if (callback) b->onClick.AddListener(callback);
  }
  // Any result but a win skips the show and goes straight to the callback.
  if (!IsWin()) {
    if (callback) callback();
    return;
  }
  hud::SetText(acquireDollars.Get(), "0");
  if (engine::GameObject* effect = fx.Get()) engine::Instantiate(effect);
  Effect("SE_RESULT_WIN");
  engine::Tween::DelayedCall(1.0f, engine::Action<>(this, [] {
                               KT::Sound::SoundManager::Instance().Play("BGM_LOBBY", KT::Sound::MuteType::BG,
                                                                        true, 1.0f);
                             }));
  hud::SetText(currScore.Get(), std::to_string(param_.score));
  const int stars = param_.phase == ShootPhase::Copper   ? 1
                    : param_.phase == ShootPhase::Silver ? 2
                    : param_.phase == ShootPhase::Gold   ? 3
                                                         : 0;
  const engine::Ref<engine::GameObject>* starObjects[] = {&star_1, &star_2, &star_3};
  for (int i = 0; i < stars; ++i) hud::SetActive(starObjects[i]->Get(), true);
  // Each star owns three consecutive entries of the list: Silver has two stars and so shows the
  // first six.
  for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(stars) * 3; ++i)
    hud::SetActive(list[i].Get(), true);
  // Stays 0 without a clip, so the buff step then follows with no wait.
  float length = 0.0f;
  if (engine::Animation* a = animation.Get()) {
    if (engine::AnimationClip* clip = a->GetClip()) {
      length = hud::ClipLength(a, clip->GetName());
      a->Play();
    }
  }
  // The buff waits for the clip to end because the clip's events count up the same coin text. A
  // tip of 2 s puts the callback 3.3 s after the clip, and no buff puts it at 1.3 s.
  auto after = [this, callback] {
    const float tip = OnDouble();
    engine::Tween::DelayedCall(tip + 1.3f, engine::Action<>(this, [callback] {
                                 if (callback) callback();
                               }));
  };
  engine::Tween::DelayedCall(length, engine::Action<>(this, std::move(after)));
}

// Hands the medal's coins to ApplyLotteryBuff as the base amount and returns the seconds its tip
// takes, which SettleAniPlay adds to its wait.
float GameWinSettle::OnDouble() {
  const settle::DoubleTips tips{doubleTips.Get(), buff_1_new.Get(), buff_2_new.Get()};
  return settle::ApplyLotteryBuff(view.Get(), tips, SettleCoin(param_), acquireDollars.Get());
}

void GameWinSettle::PlayFigureAni() {
  Effect("SE_SCORE_SHOW");
  const std::int32_t coins = SettleCoin(param_);
  // Adds to the running total on every call, so the clip must fire this event just once per win.
  UIManager::TempCoins(UIManager::TempCoins() + coins);
  // The count-up time depends on the medal; a phase without one keeps 0 seconds.
  float seconds = 0.0f;
  switch (param_.phase) {
    case ShootPhase::Copper:
      seconds = 0.14f;
      break;
    case ShootPhase::Silver:
      seconds = 0.78f;
      break;
    case ShootPhase::Gold:
      seconds = 0.87f;
      break;
    default:
      break;
  }
  settle::CountUp(acquireDollars.Get(), 0, coins, seconds);
}

// Sets the flags for all three stars, so this event must come before the Silver and Glod ones,
// which do nothing while their flags are down. Silver, for example, raises the first two flags and
// leaves the third down.
void GameWinSettle::SettleAniEventCopper() {
  isPlay1 = param_.phase == ShootPhase::Copper || param_.phase == ShootPhase::Silver ||
            param_.phase == ShootPhase::Gold;
  isPlay2 = param_.phase == ShootPhase::Silver || param_.phase == ShootPhase::Gold;
  isPlay3 = param_.phase == ShootPhase::Gold;
  PlayStar(star_1.Get(), isPlay1);
}

void GameWinSettle::SettleAniEventSilver() { PlayStar(star_2.Get(), isPlay2); }

void GameWinSettle::SettleAniEventGlod() { PlayStar(star_3.Get(), isPlay3); }

// Plays ani, which is a separate animation from the panel's own clip. A missing star or particle
// system only drops the particles; the sound still plays.
void GameWinSettle::PlayStar(engine::GameObject* star, bool allowed) {
  if (!allowed) return;
  if (engine::Animation* a = ani.Get()) a->Play();
  if (engine::ParticleSystem* particles =
          star ? star->GetComponentInChildren<engine::ParticleSystem>() : nullptr)
    particles->Play();
  Effect("SE_STAR");
}

void GameWinSettle::OnSettleStart() { Effect("SE_SETTLE_START"); }

void GameWinSettle::OnScoreShow() { Effect("SE_SCORE_SHOW"); }

void GameWinSettle::PlaySound(int sound) { settle::PlaySound(sound); }

// Shows an interstitial only past the ad-free levels and with an ad already loaded; otherwise the
// callback runs at once, so leaving never waits for a load.
void GameWinSettle::OnSettle(engine::Action<> callback) {
  kelvo::AdManager* ads = kelvo::AdManager::instance();
  if (!kelvo::AdPerception::isOverNoAdLevel() || !ads ||
      ads->interstitialAdState() != kelvo::AdState::Loaded) {
    if (callback) callback();
    return;
  }
  // Captured as a reference of its own, so the ad's callback does not go through the panel, which
  // may be destroyed by then.
  engine::Ref<engine::Button> button = mButton;
  ads->ShowInterstitialAd([button, callback] {
    if (engine::Button* b = button.Get()) hud::SetActive(b->GetGameObject(), false);
    if (callback) callback();
  });
  // The two seconds count from the request to show the ad, not from its end.
  engine::Tween::DelayedCall(2.0f, engine::Action<>(this, [button] {
                               if (engine::Button* b = button.Get()) hud::SetActive(b->GetGameObject(), true);
                             }));
}

void GameWinSettle::Change(std::int32_t value, engine::Action<> callback) {
  StartCoroutine(CountSteps(value, std::move(callback)));
}

// Shows five steps of a tenth each, then jumps to the full value: 57 reads 5, 10, 15, 20, 25 and
// then 57. Integer division makes the steps 0 for values under 10. The callback comes about a
// second after the start.
engine::Routine GameWinSettle::CountSteps(std::int32_t value, engine::Action<> callback) {
  const std::int32_t step = value / 10;
  for (std::int32_t i = 1; i <= 5; ++i) {
    hud::SetText(acquireDollars.Get(), std::to_string(step * i));
    co_await engine::WaitForSeconds{0.1f};
  }
  hud::SetText(acquireDollars.Get(), std::to_string(value));
  co_await engine::WaitForSeconds{0.5f};
  if (callback) callback();
}
