/*
 * Runs two separate reward flows in a battle. OnObtainsTheReward reads the level's saved draw and
 * either shows a buff or swaps in a trial weapon, remembering the replaced one until settlement or
 * destruction. The ad offer starts in Init, which sets Type; Update shows the button, OnClickAD
 * requests the ad, OnAdAnswer opens the card and OnReceive pays by Type. Most steps are chained
 * through delayed calls and tween callbacks, so the flags adPending_, cardOpen_ and settled_
 * decide which of them may still act.
 */
#include "game/menus/RewardInfoContrl.h"

#include <memory>
#include <string>

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/menus/UIManager.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/loading/MenuSound.h"
#include "game/menus/PauseCtrl.h"
#include "game/data/RewardRandomInfo.h"
#include "game/menus/WeaponSystermEnter.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(RewardInfoContrl, "RewardInfoContrl")

namespace {

constexpr std::int32_t RIFLE = 0, SHOTGUN = 2;
// The values kept in Type; 0 is left free to mean no offer.
constexpr std::int32_t TIME = 1, BULLETS = 2, SPREAD = 3;

// A missing Animation or clip counts as 0 seconds, so a step delayed by this length still follows.
float ClipLength(engine::Animation* anim, const char* clip) {
  engine::AnimationState* state = anim ? anim->GetState(clip) : nullptr;
  return state ? state->GetLength() : 0.0f;
}

float PlayClip(engine::Animation* anim, const char* clip) {
  const float length = ClipLength(anim, clip);
  if (anim && anim->GetState(clip)) anim->Play(clip);
  return length;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetButtonShown(const engine::Ref<engine::Button>& b, bool shown) {
  if (engine::Button* button = b.Get()) button->GetGameObject()->SetActive(shown);
}

// Gives 0 without a player proxy, the same value currLevel has before it is set.
std::int32_t BattleLevel() {
  KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy();
  return proxy ? proxy->param().choosenFieldID : 0;
}

const kelvo::LevelDefine* LevelRow(std::int32_t level) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  return tables ? tables->GetLevelByID(level) : nullptr;
}

}  // namespace

// --- set-up and the per-frame check ----------------------------------------------------------

void RewardInfoContrl::Start() {
  Init();
  if (engine::Button* b = btnAD.Get()) b->onClick.AddListener(engine::Action<>(this, &RewardInfoContrl::OnClickAD));
  if (engine::Button* b = btn_receive.Get())
    b->onClick.AddListener(engine::Action<>(this, &RewardInfoContrl::OnReceive));
  currLevel = BattleLevel();
  // The button starts hidden; Update brings it up once the conditions of the offer hold.
  SetButtonShown(btnAD, false);
}

// Chooses the offer from the level's fitted weapon, and the order of the tests matters. A shotgun
// level that is timed and also has 3 rounds gets TIME, since that test comes first; an untimed one
// with 3 rounds gets SPREAD. A rifle level gets BULLETS even when timed. Without a level row the
// kind is -1, which ends in the error branch with Type still 0.
void RewardInfoContrl::Init() {
  const kelvo::LevelDefine* row = LevelRow(BattleLevel());
  const std::int32_t kind = row ? row->fittedWeapon : -1;
  ShootView* v = view.Get();
  const bool severalRounds = v && v->mMediator && v->mMediator->MaxRound() != 0;
  engine::Sprite* icon = nullptr;
  if (kind == SHOTGUN && IsTimeLevel()) {
    Type = TIME;
    icon = sprite_time.Get();
  } else if (kind == SHOTGUN && severalRounds) {
    Type = SPREAD;
    icon = sprite_attackRange.Get();
  } else if (kind == SHOTGUN || kind == RIFLE) {
    Type = BULLETS;
    icon = sprite_bullet.Get();
  } else {
    engine::Log::Error("weapon type error");
    return;
  }
  if (engine::Button* b = btnAD.Get()) {
    if (auto* image = b->GetGameObject()->GetComponent<engine::Image>()) {
      image->sprite = icon;
      image->SetNativeSize();
    }
  }
}

bool RewardInfoContrl::IsTimeLevel() const {
  const ShootView* v = view.Get();
  return v && v->proChallengData.ConstraintType == 1;
}

void RewardInfoContrl::Update() {
  t += engine::Time::GetDeltaTime();
  // The offer is tested about every half second, not each frame, because t starts again from 0
  // after each test.
  if (t >= flag) {
    t = 0.0f;
    kelvo::AdManager* ads = kelvo::AdManager::instance();
    ShootView* v = view.Get();
    // A level whose weapon has no offer kind gets no offer.
    if (isLoadedReward && Type != 0 && currLevel >= rewardLevel && ads && ads->HasLoadedFakeRwdAd() &&
        (!IsTimeLevel() || (v && v->timerEnable))) {
      // Cleared with the first showing, so the button is not offered a second time in this battle.
      isLoadedReward = false;
      SetButtonShown(btnAD, true);
    }
  }
  // Repeated each frame while Pause is set, so a timer switched on elsewhere in the meantime is
  // stopped again.
  if (Pause && IsTimeLevel())
    if (ShootView* v = view.Get()) v->timerEnable = false;
}

// settled_ makes a late ad answer end without a card, and clearing isLoadedReward keeps Update
// from showing the button again.
void RewardInfoContrl::OnSettle() {
  settled_ = true;
  isLoadedReward = false;
  SetButtonShown(btnAD, false);
  RestoreWeaponInUse();
}

void RewardInfoContrl::OnDestroy() { RestoreWeaponInUse(); }

void RewardInfoContrl::PauseOr_Start(bool pause) { engine::Time::SetTimeScale(pause ? 0.0f : 1.0f); }

// --- the ad offer ----------------------------------------------------------------------------

void RewardInfoContrl::OnClickAD() {
  // A request already running or an open card blocks a second one.
  if (adPending_ || cardOpen_ || !kelvo::AdManager::IsInitialized()) return;
  adPending_ = true;
  // One answer per request: a second one (or one after the battle ended) is dropped.
  auto answered = std::make_shared<bool>(false);
  // The answer and the time-out below share one flag on the heap, which both lambdas keep alive;
  // whichever runs first sets it and the other returns.
  engine::Action<bool> onAnswer(this, [this, answered](bool success) {
    if (*answered) return;
    *answered = true;
    OnAdAnswer(success);
  });
  kelvo::AdManager::instance()->LoadAndShowFakeRwdAd(onAnswer, AD_TIMEOUT);
  // No answer comes after a time-out: the button may be tried again then.
  auto giveUp = [this, answered] {
    if (*answered) return;
    *answered = true;
    adPending_ = false;
  };
  // Waits 3.0 + 0.5 = 3.5 s, half a second longer than the ad's own time-out, so an answer right
  // at the limit still comes first.
  engine::Tween::DelayedCall(AD_TIMEOUT + 0.5f, engine::Action<>(this, giveUp), true);
}

void RewardInfoContrl::OnAdAnswer(bool success) {
  adPending_ = false;
  // On failure the button stays visible and adPending_ is already cleared, so the player can try
  // again.
  if (!success) {
    engine::Log::Error("can not get ad");
    return;
  }
  if (settled_) return;  // the match ended while the ad was on: no card, no pause
  SetButtonShown(btnAD, false);
  cardOpen_ = true;
  SetShown(rewardBG, true);
  // Type was fixed in Init, so exactly one of these three pictures is on when there is an offer.
  SetShown(go_time, Type == TIME);
  SetShown(go_bullet, Type == BULLETS);
  SetShown(go_attackRange, Type == SPREAD);
  const float open = PlayClip(getReward.Get(), "rewardShowOpenAni");
  if (engine::Image* light = lightCircul.Get())
    engine::Tween::LocalRotate(light->GetTransform(), {0.0f, 0.0f, 360.0f}, 5.0f)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart)
        ->SetUpdate(true);
  menusound::PlayEffect("SE_OPEN_BOX");
  auto pause = [this] {
    if (PauseCtrl* p = pauseCtrl.Get()) p->PauseOrStart(true);
  };
  // The pause waits for the length of the opening clip, so the card is open before the battle
  // stops.
  engine::Tween::DelayedCall(open, engine::Action<>(this, pause));
}

void RewardInfoContrl::OnReceive() {
  if (!cardOpen_) return;  // taken once
  cardOpen_ = false;
  const float close = PlayClip(getReward.Get(), "rewardShowCloseAni");
  auto give = [this] {
    if (Type == TIME)
      OnReceiveRewardTime();
    else if (Type == BULLETS)
      OnReceiveRewardBullets();
    else if (Type == SPREAD)
      OnReceiveRewardAttackRange();
  };
  // The reward is paid after the closing clip, by the branch for Type; each branch also lets the
  // battle go on.
  engine::Tween::DelayedCall(close, engine::Action<>(this, give), true);
}

// Moves the ball to the target and then calls arrived. With no ball or no target it calls arrived
// at once, because that callback pays the reward and ends the pause; skipping it would leave the
// battle paused.
void RewardInfoContrl::FlyBall(engine::Transform* to, float seconds, engine::Action<> arrived) {
  engine::GameObject* ball = go_ball.Get();
  if (!ball || !to) {
    arrived();
    return;
  }
  engine::Tween::Move(ball->GetTransform(), to->GetPosition(), seconds)->SetUpdate(true)->OnComplete(arrived);
}

// Common ending of the time and bullet rewards. The spread reward has its own, since it waits for
// the ball to shrink before it changes the crosshair.
void RewardInfoContrl::Resume() {
  if (engine::GameObject* ball = go_ball.Get()) engine::Tween::Scale(ball->GetTransform(), 0.0f, 0.3f)->SetUpdate(true);
  menusound::PlayEffect("SE_BINGOBOARD");
  if (PauseCtrl* p = pauseCtrl.Get()) p->PauseOrStart(false);
  SetShown(rewardBG, false);
}

void RewardInfoContrl::OnReceiveRewardTime() {
  auto arrived = [this] {
    if (ShootView* v = view.Get()) v->OnRewardTime(REWARD_SECONDS);
    Resume();
  };
  FlyBall(pos_time.Get(), 0.5f, engine::Action<>(this, arrived));
}

void RewardInfoContrl::OnReceiveRewardBullets() {
  auto arrived = [this] {
    if (ShootView* v = view.Get()) v->OnRewardBulltes(REWARD_BULLETS);
    Resume();
  };
  FlyBall(pos_bullet.Get(), 0.5f, engine::Action<>(this, arrived));
}

// Works in three steps: the ball flies to the crosshair, shrink scales it to 0, and done changes
// the crosshair, sets the spread ratio and resumes. If a piece needed for the flight is missing,
// it starts at shrink, and without a ball shrink goes straight to done, so the reward is paid
// either way.
void RewardInfoContrl::OnReceiveRewardAttackRange() {
  ShootView* v = view.Get();
  Shooter* shooter = v ? v->shooter.Get() : nullptr;
  // Kept in a member because ReplaceCrossHair reads it later, when the tweens have finished.
  crosshairObj = shooter ? shooter->crosshairCtrl.Get() : nullptr;
  auto done = [this] {
    ReplaceCrossHair();
    kelvo::Player::Instance().SetShotgunRangeRatio(REWARD_SPREAD);
    if (PauseCtrl* p = pauseCtrl.Get()) p->PauseOrStart(false);
    SetShown(rewardBG, false);
  };
  auto shrink = [this, done] {
    menusound::PlayEffect("SE_BINGOBOARD");
    engine::GameObject* ball = go_ball.Get();
    if (!ball) {
      done();
      return;
    }
    engine::Tween::Scale(ball->GetTransform(), 0.0f, 0.3f)->SetUpdate(true)->OnComplete(engine::Action<>(this, done));
  };
  engine::GameObject* ball = go_ball.Get();
  engine::Canvas* canvas = v ? v->canvas() : nullptr;
  auto* camera = canvas ? dynamic_cast<engine::Camera*>(canvas->worldCamera.Get()) : nullptr;
  auto* scaler = canvas ? canvas->GetGameObject()->GetComponent<engine::CanvasScaler>() : nullptr;
  if (!ball || !crosshairObj || !camera || !scaler) {
    shrink();
    return;
  }
  // Turns the crosshair's world position into canvas units measured from the centre. Viewport
  // coordinates run from 0 to 1, so 0.5 is taken off first: with a 1920 x 1080 reference, a
  // viewport point of (0.75, 0.5) gives (480, 0).
  const glm::vec3 vp = camera->WorldToViewportPoint(crosshairObj->GetTransform()->GetPosition());
  const glm::vec2 ref = scaler->referenceResolution;
  const glm::vec3 local((vp.x - 0.5f) * ref.x, (vp.y - 0.5f) * ref.y, 0.0f);
  engine::Tween::LocalMove(ball->GetTransform(), local, 0.2f)->SetUpdate(true)->OnComplete(engine::Action<>(this, shrink));
}

void RewardInfoContrl::ReplaceCrossHair() {
  CrosshairObject* crosshair = crosshairObj.Get();
  if (!crosshair) return;
  // The object's name decides the sprite: names containing "Ring" get the circle, the others the
  // point.
  for (const auto& r : crosshair->list)
    if (engine::SpriteRenderer* renderer = r.Get())
      renderer->sprite =
          renderer->GetGameObject()->GetName().find("Ring") != std::string::npos ? crosshairCircle : crosshairPoint;
}

// --- the stored draw -------------------------------------------------------------------------

void RewardInfoContrl::OnObtainsTheReward() {
  // Start may not have run yet, so the level is read here when it is still 0.
  if (currLevel == 0) currLevel = BattleLevel();
  rewardID = RewardRandomInfo::GetRewardItemID(currLevel);
  // Ids from 100 up are buffs, 1 to 99 weapons; 0 or less means there is nothing to show.
  if (rewardID >= 100)
    OnRewardBuff();
  else if (rewardID > 0)
    OnRewardWeapon(rewardID);
}

void RewardInfoContrl::OnRewardBuff() {
  if (engine::Image* b = buff.Get()) {
    // 100 takes the first buff picture, any other buff id, such as 101, the second.
    b->sprite = rewardID == 100 ? buff_1_new : buff_2_new;
    b->SetNativeSize();
  }
  const float shown = PlayClip(rewardAni.Get(), "rewardBuffAni");
  auto fly = [this] {
    PlayClip(rewardAni.Get(), "rewardBuffCloseAni");
    if (engine::Image* b = buff.Get(); b && posBuff)
      engine::Tween::Move(b->GetTransform(), posBuff->GetPosition(), 0.3f);
  };
  engine::Tween::DelayedCall(shown, engine::Action<>(this, fly));
}

// Plays the weapon clip, moves the picture to posWeapon and then swaps the weapon. A missing
// picture or target skips the move but not the swap.
void RewardInfoContrl::OnRewardWeapon(std::int32_t weaponId) {
  const float shown = PlayClip(rewardAni.Get(), "rewardWeaponAni");
  auto swap = [this, weaponId] {
    PlayClip(rewardAni.Get(), "rewardWeaponCloseAni");
    kelvo::Player& player = kelvo::Player::Instance();
    // Both old weapons have to be read before SetWeaponInUse overwrites the slot. previous belongs
    // to the current weapon_Type() and goes to UIManager; replacedWeapon_ belongs to the trial
    // weapon's own kind, and the two can differ.
    const std::int32_t previous = player.GetWeaponInUse(WeaponSystermEnter::weapon_Type());
    // The slot the trial weapon takes over is its own kind's; that is what goes back later.
    kelvo::TableData* tables = DataManager::Instance().csvData.get();
    const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(weaponId) : nullptr;
    replacedWeapon_ = player.GetWeaponInUse(row ? row->weaponType : WeaponSystermEnter::weapon_Type());
    player.SetWeaponInUse(weaponId);
    menusound::PlayEffect("SE_READY");
    // Copied so that the callback resets the draw of the level this swap began with.
    const std::int32_t level = currLevel;
    engine::Action<bool> swapped(this, [this, previous, level](bool ok) {
      if (!ok) {
        RestoreWeaponInUse();  // the saved draw stays for the next battle of the level
        return;
      }
      UIManager::CurrUseWeapon(previous);
      // The draw is used up only here, after a successful swap.
      RewardRandomInfo::Reset(level);
    });
    StartCoroutine(StaticObjectManager::SwapWeapon(weaponId, true, true, swapped, true));
  };
  auto fly = [this, swap] {
    engine::Image* w = weapon.Get();
    if (!w || !posWeapon) {
      swap();
      return;
    }
    engine::Tween::Move(w->GetTransform(), posWeapon->GetPosition(), 0.3f)->OnComplete(engine::Action<>(this, swap));
  };
  engine::Tween::DelayedCall(shown, engine::Action<>(this, fly));
}

// Called from settlement, destruction and a failed swap. Setting replacedWeapon_ to 0 makes
// repeated calls harmless: the second returns at once and cannot overwrite a weapon chosen since.
void RewardInfoContrl::RestoreWeaponInUse() {
  if (replacedWeapon_ == 0) return;
  kelvo::Player::Instance().SetWeaponInUse(replacedWeapon_);
  replacedWeapon_ = 0;
  UIManager::CurrUseWeapon(0);  // nothing left for the menu scene to put back
}
