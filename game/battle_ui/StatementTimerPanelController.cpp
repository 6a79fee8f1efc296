/*
 * Runs the settlement of a timed level, where the coins can be collected as they are or multiplied
 * by four through a rewarded ad. OnEnter credits and saves the shown coins straight away, and
 * s_credited remembers how much has been paid so that later steps add only the difference. Collect
 * and the ad reward both set s_settled, so only the first of them counts, and both finish in
 * EnterBattleRewardPanel, which schedules the shared PassStep. s_entry ties an ad result to the
 * entry that asked for it.
 */
#include "game/battle_ui/StatementTimerPanelController.h"

#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/shooting/HudLookups.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"

namespace {
using Tag = Vanto::GlobalConstans::UITag;
}

void StatementTimerPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_goldText = hud::ComponentAt<engine::Text>(root, "Frame/GoldGet/Gold");
  s_quadrupleButton = hud::ComponentAt<engine::Button>(root, "Frame/SureButton");
  s_sureButton = hud::ComponentAt<engine::Button>(root, "Frame/Button");
  if (engine::Button* x4 = s_quadrupleButton.Get()) {
    // Old listeners go first, so a repeated Init does not make one tap fire twice.
    x4->onClick.RemoveAllListeners();
    x4->onClick.AddListener(Bound([this] { OnQuadrupleButtonClick(); }));
  }
  if (engine::Button* collect = s_sureButton.Get()) {
    collect->onClick.RemoveAllListeners();
    collect->onClick.AddListener(Bound([this] { OnSureButtonClick(); }));
  }
  MessageSet();
}

void StatementTimerPanelController::MessageSet() {
  p_messageEventDic[Message::UpdateTimerGoldUI] = [this] {
    // Counts on from the number now on display, so an update in the middle of a count-up does not
    // restart from 0.
    SetGold(BattleDataSource::Instance().timerGold, 1.0f, s_goldTextLT.number());
  };
}

void StatementTimerPanelController::OnEnter() {
  // A new number makes ad callbacks from earlier entries stale.
  ++s_entry;
  s_settled = false;
  kelvo::Game::CancelCall(s_passCall);
  s_passCall = {};
  BattleDataSource& battle = BattleDataSource::Instance();
  battle.SetTimerLevelData();
  // Nothing to multiply: no x4 offer.
  if (engine::Button* x4 = s_quadrupleButton.Get()) {
    hud::SetActive(x4->GetGameObject(), battle.timerGold > 0);
    x4->SetInteractable(battle.timerGold > 0);
  }
  if (engine::Button* collect = s_sureButton.Get(); collect && !collect->GetInteractable())
    collect->SetInteractable(true);
  SetGold(battle.timerGold, 1.0f, -1);
  // The coins shown are the player's from now on: credited and saved with the won level, so
  // that a process killed before the collect keeps them (collect and x4 pay only what is more).
  s_credited = 0;
  Credit(battle.timerGold);
}

void StatementTimerPanelController::Credit(std::int32_t total) {
  BattleDataSource& battle = BattleDataSource::Instance();
  // total is the full amount owed, not an increment. After 50 at entry, an x4 total of 200 adds
  // 150, while a collect at 50 adds nothing. Saving happens in either case.
  if (total > s_credited) {
    GlobalDataSource& global = GlobalDataSource::Instance();
    global.dollars(global.dollars() + (total - s_credited));
    s_credited = total;
  }
  battle.SaveSettlement();
}

void StatementTimerPanelController::OnExit() {
  s_goldTextLT.Cancel();
  // Closed before its pass step (the level left another way): the step goes with it.
  kelvo::Game::CancelCall(s_passCall);
  s_passCall = {};
}

void StatementTimerPanelController::Destroy() {
  UISubController::Destroy();
  if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
}

void StatementTimerPanelController::SetGold(std::int32_t to, float useTime, std::int32_t from) {
  s_goldTextLT.SetGold(s_goldText.Get(), to, useTime, from);
}

void StatementTimerPanelController::SetTitleText(const std::string& text) { hud::SetText(s_goldText.Get(), text); }

void StatementTimerPanelController::OnSureButtonClick() {
  if (s_settled) return;
  s_settled = true;
  // Pays only what timerGold has gained since it was last credited.
  Credit(BattleDataSource::Instance().timerGold);
  EnterBattleRewardPanel(0.0f);
}

void StatementTimerPanelController::OnQuadrupleButtonClick() {
  if (s_settled) return;
  // The entry number is copied into the callback, and s_settled stays false while the ad plays, so
  // an ad that brings no reward leaves collect usable.
  const std::uint32_t entry = s_entry;
  engine::Action<> rewarded = Bound([this, entry] { OnQuadrupleRewarded(entry); });
  BattleDataSource::Instance().PlayRewardAD(s_quadrupleButton.Get(), rewarded);
}

void StatementTimerPanelController::OnQuadrupleRewarded(std::uint32_t entry) {
  // A late success after collect, or for an earlier entry, pays nothing.
  if (entry != s_entry || s_settled || viewState() == Vanto::ViewState::Noraml) return;
  s_settled = true;
  BattleDataSource& battle = BattleDataSource::Instance();
  // timerGold itself is changed, so a second run would give ×16; the s_settled flag set above
  // prevents that. Credit must follow the multiplication to see the raised total.
  battle.timerGold *= 4;
  SetGold(battle.timerGold, 1.0f, s_goldTextLT.number());
  Credit(battle.timerGold);
  EnterBattleRewardPanel(QUADRUPLE_PASS_DELAY);
  battle.isSkinInterstitial = true;
  kelvo::GMSExt::LogRewardedAd(kelvo::GMS::instance_noneCreate(), kelvo::GMSExt::REWARDEDAD_TAG_DOUBLE,
                               kelvo::RewardedAdType::CHAPTER_CD_PARACHUTE);
}

void StatementTimerPanelController::EnterBattleRewardPanel(float delyTime) {
  // Both buttons are shut off for the wait before the pass step. The x4 button disappears, while
  // collect stays visible but no longer reacts.
  if (engine::Button* x4 = s_quadrupleButton.Get()) hud::SetActive(x4->GetGameObject(), false);
  if (engine::Button* collect = s_sureButton.Get(); collect && collect->GetInteractable())
    collect->SetInteractable(false);
  // Any earlier call is dropped, so at most one pass step is pending. The new step captures
  // nothing from this panel, as PassStep is static.
  kelvo::Game::CancelCall(s_passCall);
  engine::Action<> step([] { StatementPanelController::PassStep(Tag::StatementTimer); });
  s_passCall = kelvo::Game::DelayedCall(step, delyTime, p_root.Get());
}
