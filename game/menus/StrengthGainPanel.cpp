/*
 * Offers a rewarded ad for a stamina refill and shows the countdown meanwhile. Awake subscribes to
 * the stamina component and OnDestroy removes that subscription. A press on play starts a 5 second
 * timer beside the ad request: OnAdTimeout cancels the ad, OnAdResult cancels the timer, and both
 * return the panel to idle. A successful result also stores the refill and closes the panel.
 */
#include "game/menus/StrengthGainPanel.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/core/KT/Util/Utils.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/Game.h"
#include "game/data/Player.h"

BOLTMERE_REGISTER_COMPONENT(StrengthGainPanel, "StrengthGainPanel")

namespace {

using ChangeAction = engine::Action<std::int32_t, std::string, bool>;

}  // namespace

void StrengthGainPanel::Awake() {
  engine::GameObject* global = engine::GameObject::Find("Global");
  physicalContrl = global ? global->GetComponent<PhysicalContrl>() : nullptr;
  if (PhysicalContrl* stamina = physicalContrl.Get()) {
    stamina->OnChange.push_back(ChangeAction(this, &StrengthGainPanel::OnCountDown));
  } else {
    engine::Log::Error("StrengthGainPanel: no stamina component on \"Global\"; the panel shows no countdown");
  }
}

void StrengthGainPanel::Start() {
  if (closeBtn) closeBtn->onClick.AddListener(engine::Action<>(this, &StrengthGainPanel::OnClickClose));
  if (playBtn) playBtn->onClick.AddListener(engine::Action<>(this, &StrengthGainPanel::OnClickPLay));
  ShowIdle();
}

void StrengthGainPanel::OnDestroy() {
  kelvo::Game::CancelCall(timeout_);
  if (PhysicalContrl* stamina = physicalContrl.Get()) {
    auto& list = stamina->OnChange;
    // Removal goes by equality: an action built from the same object and method stands for the one
    // added in Awake, so other listeners stay in the list.
    ChangeAction mine(this, &StrengthGainPanel::OnCountDown);
    list.erase(std::remove(list.begin(), list.end(), mine), list.end());
  }
}

void StrengthGainPanel::ShowIdle() {
  if (btnFlagLoading) {
    // The spin is a 100 s tween, so it is ended here rather than left turning a hidden object.
    engine::Tween::Kill(btnFlagLoading->GetTransform());
    btnFlagLoading->SetActive(false);
  }
  if (btnFlagPlay) btnFlagPlay->SetActive(true);
}

void StrengthGainPanel::OnCountDown(std::int32_t phyVaule, std::string countDown, bool isShow) {
  if (countDownText) {
    countDownText->SetText(countDown);
    countDownText->SetEnabled(isShow);
  }
  if (physicalVaule) physicalVaule->SetText(std::to_string(phyVaule));
  // This call comes from the OnChange list, and OnDestroy erases from that list, so an immediate
  // destroy here would alter it while it is being walked.
  if (phyVaule > 0) engine::Object::Destroy(GetGameObject());
}

void StrengthGainPanel::OnClickPLay() {
  if (playBtn) playBtn->SetInteractable(false);
  // An active loading flag marks a request in progress, so a repeated call starts no second timer
  // or ad.
  if (btnFlagLoading && btnFlagLoading->GetActiveSelf()) return;
  if (btnFlagPlay) btnFlagPlay->SetActive(false);
  if (btnFlagLoading) {
    btnFlagLoading->SetActive(true);
    // -36000 degrees over 100 s is one full turn per second, and it lasts well past the 5 s timer.
    engine::Tween::LocalRotate(btnFlagLoading->GetTransform(), {0.0f, 0.0f, -36000.0f}, 100.0f);
  }
  kelvo::Game::CancelCall(timeout_);
  timeout_ = kelvo::Game::DelayedCall(this, &StrengthGainPanel::OnAdTimeout, 5.0f);
  // Without initialized ads no request goes out, and the timer alone brings the play button back.
  if (kelvo::AdManager::IsInitialized())
    kelvo::AdManager::instance()->LoadAndShowRewardedAd(
        kelvo::AdManager::RewardCallback(this, &StrengthGainPanel::OnAdResult), 5.0f);
}

void StrengthGainPanel::OnAdTimeout() {
  timeout_ = engine::Coroutine();
  if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
  ShowIdle();
  if (playBtn) playBtn->SetInteractable(true);
}

void StrengthGainPanel::OnAdResult(bool success, std::string, std::int32_t) {
  kelvo::Game::CancelCall(timeout_);
  timeout_ = engine::Coroutine();
  ShowIdle();
  if (!success) {
    if (playBtn) playBtn->SetInteractable(true);
    return;
  }
  // The value is written first because SetHp reads it back on the next line. The time stamp moves
  // to now along with the refill and is also stored in PlayerPrefs.
  PhysicalContrl::physicalVaule() = Global::physicalStandard;
  if (kelvo::Player::HasInstance()) kelvo::Player::Instance().SetHp(PhysicalContrl::physicalVaule());
  PhysicalContrl::preTimeStamp() = KT::Util::Utils::GetCurrentTimeUnix();
  engine::PlayerPrefs::SetInt(Global::timeStampChange, PhysicalContrl::preTimeStamp());
  OnClickClose();
}

void StrengthGainPanel::OnClickClose() {
  // An ad still loading would report to a panel that is gone, so it is cancelled before the object
  // is destroyed.
  if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
  // The panel does not outlive this call, so nothing after it, here or in OnAdResult, may touch a
  // member.
  engine::Object::DestroyImmediate(GetGameObject());
}
