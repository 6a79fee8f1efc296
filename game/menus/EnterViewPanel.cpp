/*
 * Fills the level-entry pop-up, runs its trial-weapon draw and starts the level. showEnterView
 * looks up an earlier draw first, then lets EnterAniPlay set buttons and clips from the result,
 * and keeps the wrapper and the caller's worker for the play button. A paid draw waits for one of
 * two answers, the ad result or a 5 s fallback, and whichever comes first calls off the other.
 * OnEnterLevel then either hands the wrapper to the worker or swaps the pop-up for the stamina
 * panel.
 */
#include "game/menus/EnterViewPanel.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/Tweener.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/menus/GameView.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/UIEnum.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/data/MuteType.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/ChallengeItem.h"

BOLTMERE_REGISTER_COMPONENT(EnterViewPanel, "EnterViewPanel")

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// Hides the whole button object, whereas SetUsable leaves it visible and only stops clicks.
void SetButtonShown(const engine::Ref<engine::Button>& b, bool shown) {
  if (b) b->GetGameObject()->SetActive(shown);
}

void SetUsable(const engine::Ref<engine::Button>& b, bool usable) {
  if (b) b->SetInteractable(usable);
}

}  // namespace

void EnterViewPanel::Start() {
  if (btnClose) btnClose->onClick.AddListener(engine::Action<>(this, &EnterViewPanel::CloseSelf));
  if (btnAD) btnAD->onClick.AddListener(engine::Action<>(this, &EnterViewPanel::OnClickAd));
  if (btnPlay) btnPlay->onClick.AddListener(engine::Action<>(this, &EnterViewPanel::OnClickEnter));
}

void EnterViewPanel::OnDestroy() {
  // A pending ad answer finds the pop-up gone; the fallback is bound to it and ends with it.
  kelvo::Game::CancelCall(adFallback_);
}

// A wrapper with challengeData is a numbered level; without it the pop-up shows a weapon stage,
// with an icon instead of a number and stageInsertIndex as its level.
void EnterViewPanel::showEnterView(const StageWrapperData& w, engine::Action<StageWrapperData*> worker) {
  if (unlockTip) unlockTip->sprite = lvTip_En;
  std::int32_t level = 0;
  if (w.challengeData) {
    const kelvo::ChallengeDataDefine& row = *w.challengeData;
    SetActive(StageIcon, false);
    if (StageNum) StageNum->SetText(std::to_string(row.ID));
    if (row.ConstraintType == 1 && horizontalStripe) horizontalStripe->sprite = horizontalStripeRed;
    // Also the switch for DrawLevel: nonzero means a numbered level, 0 sends it to the wrapper's
    // stageInsertIndex.
    mChallengeID = row.ID;
    CheckTrialWeapon(row.ID);
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().SetShotgunRangeRatio(1.0f);
    SetWeaponType(row.ID);
    level = row.ID;
  } else {
    mChallengeID = 0;
    CheckTrialWeapon_stage(w.stageID);
    if (weaponType) {
      weaponType->sprite = gatlin;
      weaponType->SetNativeSize();
    }
    if (StageNum) StageNum->SetText("");
    SetActive(StageIcon, true);
    level = w.stageInsertIndex;
  }
  // Must follow the trial check, because it reads isHasTrial. The level goes in as an argument
  // since mWrapperData is stored only below.
  EnterAniPlay(level);
  mWrapperData = w;
  hasWrapperData = true;
  mLoadWoker = std::move(worker);
}

// Item id 0 means that nothing has been drawn for this level yet, so the draw shows its exhibits;
// another id shows that reward and raises isHasTrial.
void EnterViewPanel::CheckTrialWeapon(std::int32_t levelId) {
  std::int32_t r = RewardRandomInfo::GetRewardItemID(levelId);
  RandomDrawManager* draw = randomManager.Get();
  if (r == 0) {
    if (draw) draw->SetExhibitionInfo(levelId);
  } else {
    if (draw) draw->OnHaveBeenRewarded(RewardRandomInfo::GetRewardType(r), r);
    isHasTrial = true;
  }
}

void EnterViewPanel::CheckTrialWeapon_stage(std::int32_t stageId) {
  std::int32_t r = RewardRandomInfo::GetRewardItemID_stage(stageId);
  RandomDrawManager* draw = randomManager.Get();
  if (r == 0) {
    if (draw) draw->SetExhibitionInfo_stage(stageId);
  } else {
    if (draw) draw->OnHaveBeenRewarded_stage(r);
    isHasTrial = true;
  }
}

// Only 0 and 2 choose a sprite; another value keeps the one already set. The native size is
// applied last because it follows the sprite.
void EnterViewPanel::SetWeaponType(std::int32_t levelId) {
  if (!weaponType) return;
  std::int32_t fitted = ChallengeItem::FittedWeapon(levelId);
  if (fitted == 0) {
    weaponType->sprite = commonWeapon;
  } else if (fitted == 2) {
    weaponType->sprite = sprayer;
  }
  weaponType->SetNativeSize();
}

// Three cases around getAwardLevel. With 13, level 12 shows the lock and the tip and leaves the
// buttons alone; level 13 hides play until a trial weapon has been drawn; level 14 shows play and
// removes the lock.
void EnterViewPanel::EnterAniPlay(std::int32_t level) {
  RandomDrawManager* draw = randomManager.Get();
  if (level < getAwardLevel) {
    SetActive(goUnlock, true);
    if (draw) draw->PlayTipAni();
    if (mainAni) mainAni->Play();
    return;
  }
  if (level == getAwardLevel) {
    SetButtonShown(btnPlay, isHasTrial);
    SetUsable(btnAD, false);
    SetActive(goUnlock, true);
  } else {
    SetButtonShown(btnPlay, true);
    SetActive(goUnlock, false);
  }
  if (lightCircul)
    engine::Tween::LocalRotate(lightCircul->GetGameObject()->GetTransform(), {0.0f, 0.0f, 360.0f}, 5.0f)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
  if (mainAni) mainAni->Play("EnterLevelAni_1");
  if (!isHasTrial && draw) draw->PlayEnterAni(level, getAwardLevel);
}

std::int32_t EnterViewPanel::DrawLevel() const {
  return mChallengeID != 0 ? mChallengeID : mWrapperData.stageInsertIndex;
}

// Same three cases as EnterAniPlay: below the award level only the tip plays, at it the draw is
// free, above it an ad must be watched first.
void EnterViewPanel::OnClickAd() {
  std::int32_t level = DrawLevel();
  RandomDrawManager* draw = randomManager.Get();
  if (level < getAwardLevel) {
    if (draw) draw->PlayTipAni();
    return;
  }
  if (level == getAwardLevel) {
    SetUsable(btnAD, false);
    SetUsable(btnPlay, false);
    if (draw) draw->PlayRandomAni();
    return;
  }
  SetUsable(btnPlay, false);
  // An active spinner means that a request is still waiting, so a second click starts neither
  // another ad nor another fallback.
  if (loading && loading->GetActiveSelf()) return;
  SetActive(loading, true);
  SetActive(play, false);
  // 36000 degrees in 100 s is one turn per second, and 100 s far outlasts the 5 s fallback.
  if (loading) engine::Tween::LocalRotate(loading->GetTransform(), {0.0f, 0.0f, -36000.0f}, 100.0f);
  kelvo::Game::CancelCall(adFallback_);
  // Set before the ad is requested and regardless of AdManager, so without an initialized manager
  // the pop-up still recovers after 5 s.
  adFallback_ = kelvo::Game::DelayedCall(this, &EnterViewPanel::OnAdFallback, 5.0f);
  if (kelvo::AdManager::IsInitialized()) {
    kelvo::AdManager::instance()->LoadAndShowFakeRwdAd(engine::Action<bool>(this, &EnterViewPanel::OnAdResult), 3.0f);
  }
}

void EnterViewPanel::RestorePlay() {
  if (loading) engine::Tween::Kill(loading.Get());
  SetActive(loading, false);
  SetActive(play, true);
}

// No answer came in time: the ad request is cancelled and play is unlocked without a draw.
void EnterViewPanel::OnAdFallback() {
  adFallback_ = engine::Coroutine();
  if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
  RestorePlay();
  SetUsable(btnPlay, true);
}

void EnterViewPanel::OnAdResult(bool success) {
  // Cancelled first, or the fallback would fire later and unlock play in the middle of the draw.
  kelvo::Game::CancelCall(adFallback_);
  adFallback_ = engine::Coroutine();
  RestorePlay();
  if (!success) {
    SetUsable(btnPlay, true);
    return;
  }
  SetUsable(btnAD, false);
  if (RandomDrawManager* draw = randomManager.Get()) draw->PlayRandomAni();
}

void EnterViewPanel::OnEnterLevel() {
  if (PhysicalContrl::physicalVaule() <= 0) {
    auto* panel = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(
        "UnPack/PhysicalVauleCountDownNew", "", KT::Loader::ResCacheMode(5));
    if (panel) {
      // The stamina panel goes under this pop-up's parent, because the pop-up itself is destroyed
      // right below.
      engine::Transform* parent = GetGameObject()->GetTransform()->GetParent();
      engine::Instantiate(panel, parent, false);
    } else {
      engine::Log::Error("EnterViewPanel: the stamina panel \"UnPack/PhysicalVauleCountDownNew\" did not load");
    }
    engine::Object::DestroyImmediate(GetGameObject());
    return;
  }
  if (!hasWrapperData) return;
  GameView::IsOpenWindEnter() = false;
  if (mLoadWoker) mLoadWoker(&mWrapperData);
}

void EnterViewPanel::OnClickEnter() {
  // This may have destroyed the pop-up, so no member may be used after it. The message goes out in
  // either case.
  OnEnterLevel();
  Messenger::Send<Events::UiOpen>(kelvo::UIEnum::Battle);
}

void EnterViewPanel::CloseSelf() {
  engine::Animation* main = mainAni.Get();
  // Keeps a second click from scheduling a second destroy while the closing clip runs.
  if (main && main->IsPlaying("EnterLeveLdisappearAni")) return;
  float length = 0.0f;
  if (main && main->Play("EnterLeveLdisappearAni")) {
    if (engine::AnimationState* s = main->GetState("EnterLeveLdisappearAni")) length = s->GetLength();
  }
  // The object goes when the clip ends; if the clip is missing, length is still 0 and there is no
  // wait.
  engine::Tween::DelayedCall(length, engine::Action<>(GetGameObject(), [go = engine::Ref<engine::GameObject>(GetGameObject())] {
                               if (go) engine::Object::Destroy(go.Get());
                             }));
}

void EnterViewPanel::OnPlayBoxOpenAni() {
  engine::Animation* box = ani.Get();
  if (!box || !box->Play("Level_Box_bullet")) return;
  float half = 0.0f;
  if (engine::AnimationState* s = box->GetState("Level_Box_bullet")) half = s->GetLength() / 2.0f;
  // The sound falls in the middle of the clip, for example at 0.6 s of a 1.2 s clip; if the clip
  // does not play, there is no sound.
  engine::Tween::DelayedCall(half, engine::Action<>(GetGameObject(), [] {
                               KT::Sound::SoundManager::Instance().Play("SE_BINGOBOARD", KT::Sound::MuteType::SoundEff,
                                                                        false, 1.0f);
                             }));
}
