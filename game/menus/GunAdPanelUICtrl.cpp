/*
 * Drives the panel on which rewarded ads are watched to earn a weapon. Init finds the widgets and
 * registers two message handlers; these and OnEnter redraw through SetUI, which picks the entry to
 * show and leaves the choice of ad button, countdown or lock to UpdateButtonState. A successful ad
 * reaches OnAdWatched, which pays and saves first and then starts ADEndAction for the visible
 * fill. unlockPending_ carries an owed unlock to Unlock, whether the fill ends by itself or
 * StopProgress cuts it short. The entries and the selected index live in the shared ADRewardData,
 * so the page buttons write the index there instead of redrawing themselves.
 */
#include "game/menus/GunAdPanelUICtrl.h"
#include "game/menus/PanelChild.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Awaitables.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/menus/LevelSelecter.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/Utils.h"
#include "game/battle/BattleDataSource.h"
#include "game/menus/ADRewardData.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/loading/SoundManager.h"
#include "game/menus/IconButton.h"

namespace kelvo {

namespace {

using Msg = Vanto::GlobalConstans::UIMessageContent;
using Tag = Vanto::GlobalConstans::UITag;

template <class T>
engine::Ref<T> Child(engine::GameObject* root, const char* path) {
  return menus::PanelChild<T>(root, path, "GunAdPanelUICtrl");
}

// Objects already in the wanted state are left alone, so the frequent refreshes do not activate
// them again.
void Show(engine::GameObject* go, bool shown) {
  if (go && go->GetActiveSelf() != shown) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) { Show(c ? c->GetGameObject() : nullptr, shown); }

// The countdown calls this every frame although its text changes once a second; equal text is not
// set again.
void Write(engine::Text* text, const std::string& value) {
  if (text && text->GetText() != value) text->SetText(value);
}

void PlayButtonSound() {
  KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f);
}

// Old listeners are removed first, so binding the same button twice does not make one click act
// twice.
void Bind(engine::Button* button, engine::Action<> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

ADRewardData& Data() { return BattleDataSource::Instance().adRewardData(); }

}  // namespace

std::int32_t GunAdPanelUICtrl::IntervalFor(std::int32_t watched) {
  return watched == 0 ? s_IntervalTimeArray[1] : s_IntervalTimeArray[0];
}

std::string GunAdPanelUICtrl::TimerText(float seconds) {
  // Rounding up keeps 00:00:01 on display until the time is used up, and negative input counts as
  // 0. For example 3725.2 becomes 3726, which splits into 1 h, 2 min and 6 s: "01:02:06".
  const auto secs = static_cast<std::int32_t>(std::max(0.0f, std::ceil(seconds)));
  return BattleDataSource::NumberFormatConversion(secs / 3600, 2) + ":" +
         BattleDataSource::NumberFormatConversion(secs % 3600 / 60, 2) + ":" +
         BattleDataSource::NumberFormatConversion(secs % 60, 2);
}

void GunAdPanelUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  rawImage = Child<engine::GameObject>(root, "RawImage");
  adforGun = Child<engine::GameObject>(root, "AdforGun");
  nameContent = Child<engine::Text>(root, "nameContent");
  aImg = Child<engine::Image>(root, "aImg");
  leaveBtn = Child<engine::Button>(root, "LeaveBtn");
  pageUpBtn = Child<engine::Button>(root, "PageUpBtn");
  pageDownBtn = Child<engine::Button>(root, "PageDownBtn");
  sureBtn = Child<engine::Button>(root, "SureBtn");
  noClickBtn = Child<engine::GameObject>(root, "NoClickBtn");
  lockIcon = Child<engine::GameObject>(root, "NoClickBtn/IconImg");
  countdownText = Child<engine::Text>(root, "NoClickBtn/Text");
  slider = Child<engine::Slider>(root, "GunMessage/Slider");
  sliderText = Child<engine::Text>(root, "GunMessage/Slider/Text");
  globContent = Child<engine::Text>(root, "GunMessage/GunGlobContent");
  mesContent = Child<engine::Text>(root, "GunMessage/GunMesContent");

  Bind(leaveBtn.Get(), Bound([this] { OnClickLeaveBtn(); }));
  Bind(pageUpBtn.Get(), Bound([this] { OnClickPageUpBtn(); }));
  Bind(pageDownBtn.Get(), Bound([this] { OnClickPageDownBtn(); }));
  Bind(sureBtn.Get(), Bound([this] { OnClickSureBtn(); }));

  // A changed selection keeps the icon row and moves only the highlight; the reset message below
  // rebuilds the row, which is needed when the list itself has changed.
  p_messageEventDic[Msg::UpdateShowRewardWeaponToArrow] = [this] {
    SetIconButtonSelectState();
    SetUI();
  };
  p_messageEventDic[Msg::ResetShowRewardWeapon] = [this] {
    InitIconButtonArray();
    SetUI();
  };
}

void GunAdPanelUICtrl::OnEnter() {
  UISubController::OnEnter();
  InitIconButtonArray();
  SetUI();
}

void GunAdPanelUICtrl::Update() {
  UISubController::Update();
  engine::Text* text = countdownText.Get();
  // Time is counted only while the text is visible. What is missed meanwhile is made up when
  // UpdateButtonState works out the rest from the saved timestamp.
  if (!text || !text->GetGameObject()->GetActiveInHierarchy()) return;
  if (s_remainingTime > 0.1f) {
    s_remainingTime -= engine::Time::GetDeltaTime();
    SetTimerShow();
  } else {
    // The local count only serves the display; the saved timestamp decides. With 600 of 600 s
    // elapsed the rest is 0 but the wait is not yet over, so this branch runs each frame until the
    // clock gives 601.
    s_remainingTime = 0.0f;
    UpdateButtonState();
  }
}

void GunAdPanelUICtrl::OnExit() {
  // An earned weapon whose fill is still running is unlocked on the way out too, but with showCase
  // false.
  StopProgress(false);
  UISubController::OnExit();
}

void GunAdPanelUICtrl::Destroy() {
  UISubController::Destroy();
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  for (auto& icon : s_iconButtonArray)
    if (IconButton* b = icon.Get(); b && pool) pool->Push(b->GetGameObject());
  s_iconButtonArray.clear();
  // This pointer is borrowed from the list in ADRewardData, so it is dropped when the panel goes.
  s_localRewardWeaponUIData = nullptr;
  Data().ClearMode();
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) {
    ui->SendControllerMessage(Msg::OpenTitleUseShow);
    ui->SendControllerMessage(Msg::OpenMainButton);
  }
  LevelSelecter::ShowLevelSelecter();
  if (AdManager* ads = AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
}

// Rebuilds the row from the current list. The old icons go back to the pool first and may be
// handed out again below, so parent, transform and all three display states are set anew for each
// one.
void GunAdPanelUICtrl::InitIconButtonArray() {
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  for (auto& icon : s_iconButtonArray)
    if (IconButton* b = icon.Get(); b && pool) pool->Push(b->GetGameObject());
  s_iconButtonArray.clear();
  if (!pool) return;
  ADRewardData& data = Data();
  const std::int32_t n = data.rewardWeaponCount();
  for (std::int32_t i = 0; i < n; ++i) {
    engine::GameObject* go = pool->Pop({Vanto::ObjectPool::PoolType::UI_Main, Vanto::GlobalConstans::Name(Tag::IconButton)},
                                       Vanto::GlobalConstans::uiPathDic().at(Tag::IconButton));
    IconButton* icon = go ? go->GetComponent<IconButton>() : nullptr;
    if (!icon) {
      engine::Log::Error("GunAdPanelUICtrl: the icon button template does not load; no icon row");
      return;
    }
    engine::Transform* t = go->GetTransform();
    if (adforGun) t->SetParent(adforGun->GetTransform(), false);
    // Centres the row on x = 0 with 100 units between icons: three icons stand at -100, 0 and 100,
    // a single one at 0.
    t->SetLocalPosition({(100.0f - 100.0f * static_cast<float>(n) + 200.0f * static_cast<float>(i)) / 2.0f, 2.767456f, 0.0f});
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    icon->isNormalState(i == 0);
    icon->isSelect(i == data.rewardWeaponIndex());
    // The arrow leads to the next icon, so the last one has none.
    icon->isNeedArrow(i != n - 1);
    go->SetActive(true);
    s_iconButtonArray.push_back(icon);
  }
}

void GunAdPanelUICtrl::SetIconButtonSelectState() {
  const std::int32_t selected = Data().rewardWeaponIndex();
  for (std::size_t i = 0; i < s_iconButtonArray.size(); ++i)
    if (IconButton* b = s_iconButtonArray[i].Get()) b->isSelect(static_cast<std::int32_t>(i) == selected);
}

void GunAdPanelUICtrl::SetUI() {
  ADRewardData& data = Data();
  // The previous entry is looked for in the live list instead of being used directly, since it may
  // have been removed meanwhile. Its model has to be hidden before the new one is shown, or both
  // would be visible.
  for (auto& entry : data.s_rewardWeaponArray)
    if (entry.get() == s_localRewardWeaponUIData && entry->mode && entry->mode->GetActiveSelf()) entry->mode->SetActive(false);
  s_localRewardWeaponUIData = data.GetShowRewardWeaponUIData();
  RewardWeaponUIData* entry = s_localRewardWeaponUIData;
  if (!entry) return;
  Show(rawImage.Get(), true);
  Show(entry->mode.Get(), true);
  if (engine::Image* img = aImg.Get(); img && img->sprite != entry->grad) img->sprite = entry->grad;
  Write(nameContent.Get(), entry->name);
  SetContentUI();
  Write(globContent.Get(), std::to_string(CoinsPerAd));
  // A total of 0 gives an empty bar instead of a division by zero; 3 of 5 ads gives 0.6.
  if (engine::Slider* s = slider.Get())
    s->SetValue(entry->totalCount ? static_cast<float>(entry->currentCount()) / entry->totalCount : 0.0f);
  const std::int32_t index = data.rewardWeaponIndex();
  // Hiding the buttons at both ends of the list matters, because the page handlers add or subtract
  // 1 without checking the range.
  Show(pageUpBtn.Get(), index != 0);
  Show(pageDownBtn.Get(), index + 1 != data.rewardWeaponCount());
  UpdateButtonState();
}

void GunAdPanelUICtrl::SetContentUI() {
  RewardWeaponUIData* entry = s_localRewardWeaponUIData;
  if (!entry) return;
  Write(sliderText.Get(), std::to_string(entry->currentCount()) + "/" + std::to_string(entry->totalCount));
  std::string line = RemainingText;
  // RemainingText must keep its "{0}": without it find returns npos and replace throws. With 5 ads
  // needed and 2 watched the line says 3.
  line.replace(line.find("{0}"), 3, std::to_string(entry->totalCount - entry->currentCount()));
  Write(mesContent.Get(), line);
}

void GunAdPanelUICtrl::UpdateButtonState() {
  if (Data().rewardWeaponIndex() != 0) {
    // Only the first weapon of the list can be earned.
    Show(sureBtn.Get(), false);
    Show(noClickBtn.Get(), true);
    Show(lockIcon.Get(), true);
    Show(countdownText.Get(), false);
    return;
  }
  RewardWeaponUIData* entry = s_localRewardWeaponUIData;
  const std::int32_t interval = IntervalFor(entry ? entry->currentCount() : 0);
  // One timestamp serves all weapons, so the last ad for one weapon also starts the wait for the
  // next. With no ad watched for the entry and 150 s elapsed, 450 s remain.
  const std::int64_t elapsed = static_cast<std::int64_t>(kelvo::Utils::timestamp()) -
                               Player::Instance().GetTimeStampData(Player::TimeStampType::RewardWeaponAD);
  if (elapsed > interval) {
    Show(sureBtn.Get(), true);
    Show(noClickBtn.Get(), false);
    return;
  }
  s_remainingTime = static_cast<float>(interval - elapsed);
  Show(sureBtn.Get(), false);
  Show(noClickBtn.Get(), true);
  Show(lockIcon.Get(), false);
  Show(countdownText.Get(), true);
  SetTimerShow();
}

void GunAdPanelUICtrl::SetTimerShow() { Write(countdownText.Get(), TimerText(s_remainingTime)); }

void GunAdPanelUICtrl::OnClickSureBtn() {
  RewardWeaponUIData* entry = s_localRewardWeaponUIData;
  if (!entry || entry->currentCount() >= entry->totalCount) return;
  BattleDataSource::Instance().PlayRewardAD(sureBtn.Get(), Bound([this] { OnAdWatched(); }));
  PlayButtonSound();
}

void GunAdPanelUICtrl::OnAdWatched() {
  RewardWeaponUIData* entry = s_localRewardWeaponUIData;
  // Checked again although the click checked it, because the entry can change or be cleared while
  // the ad plays.
  if (!entry || entry->currentCount() >= entry->totalCount) return;
  GMSExt::LogRewardedAd(GMS::instance_noneCreate(), "WEAPON", RewardedAdType::AD_2_WEAPON);
  Player& player = Player::Instance();
  // Timestamp and count are both stored before UpdateButtonState reads them. After the first ad
  // the count is 1, so the next wait is 2 s and not 600.
  player.SetTimeStampData(Player::TimeStampType::RewardWeaponAD, kelvo::Utils::timestamp());
  entry->currentCount(static_cast<std::uint8_t>(entry->currentCount() + 1));
  // A fill still running belongs to the previous ad, which is paid already.
  StopProgress(true);
  // Paid now, not when the fill ends: leaving or paging during the fill loses nothing.
  GlobalDataSource& global = GlobalDataSource::Instance();
  global.dollars(global.dollars() + CoinsPerAd);
  engine::Action<> completion;
  if (entry->currentCount() < entry->totalCount) {
    UpdateButtonState();
  } else {
    if (!player.IsOwnWeapon(entry->weaponID)) {
      player.GetWeaponSaveInfo(entry->weaponID);  // a weapon without a saved record would not become owned
      player.SetWeaponOwn(entry->weaponID);
    }
    // Set before the fill starts, so that stopping it at any point still leads to Unlock.
    // Ownership is already recorded by then; only the unlock step is owed.
    unlockPending_ = true;
    completion = Bound([this] { Unlock(true); });
  }
  if (Game* host = Game::instance()) s_workCoro = host->StartCoroutine(ADEndAction(std::move(completion)));
  GMSExt::LogAd2Weapon(GMS::instance_noneCreate(), entry->weaponID, entry->currentCount(), entry->totalCount);
}

engine::Routine GunAdPanelUICtrl::ADEndAction(engine::Action<> completion) {
  // The controller outlives the routine: OnExit and every new ad stop it, and the panel
  // manager that owns the controller is checked at each step.
  engine::Ref<Vanto::UIBaseController> owner(Vanto::UIBaseController::Instance());
  RewardWeaponUIData* entry = s_localRewardWeaponUIData;
  const float target = entry && entry->totalCount ? static_cast<float>(entry->currentCount()) / entry->totalCount : 1.0f;
  engine::Slider* s = slider.Get();
  // The whole distance is fixed at the start, which makes the fill linear and about 0.5 s long
  // whatever its size: from 0.2 to 0.4 each frame adds 0.2 * dt / 0.5. A bar already at or past
  // the target skips the loop.
  const float offset = target - (s ? s->GetValue() : target);
  while (owner && slider && slider->GetValue() < target && offset > 0.0f) {
    co_await engine::EndOfFrame{};
    if (!owner || !slider) co_return;
    slider->SetValue(std::min(target, slider->GetValue() + offset * engine::Time::GetDeltaTime() / s_sliderAniTime));
  }
  if (!owner) co_return;
  SetContentUI();
  // Cleared before the completion runs, so that a StopProgress reached from there does not try to
  // stop the routine it is running in.
  s_workCoro = {};
  if (completion) completion();
}

void GunAdPanelUICtrl::StopProgress(bool showCase) {
  if (Game* host = Game::instance_noneCreate()) host->StopCoroutine(s_workCoro);
  s_workCoro = {};
  if (unlockPending_) Unlock(showCase);
}

void GunAdPanelUICtrl::Unlock(bool showCase) {
  if (!unlockPending_) return;
  // The flag is cleared before the unlock call, so a nested Unlock returns at once and the weapon
  // is unlocked a single time. The entry pointer is dropped first as well, because the call may
  // change the list it points into.
  unlockPending_ = false;
  s_localRewardWeaponUIData = nullptr;
  Data().UnlockingRewardWeapon(showCase);
  Show(rawImage.Get(), false);
}

void GunAdPanelUICtrl::OnClickPageUpBtn() {
  // An owed unlock has to run before the index is read, as it may change the list and the
  // selection.
  StopProgress(true);
  ADRewardData& data = Data();
  data.rewardWeaponIndex(data.rewardWeaponIndex() - 1);
  PlayButtonSound();
}

void GunAdPanelUICtrl::OnClickPageDownBtn() {
  StopProgress(true);
  ADRewardData& data = Data();
  data.rewardWeaponIndex(data.rewardWeaponIndex() + 1);
  PlayButtonSound();
}

void GunAdPanelUICtrl::OnClickLeaveBtn() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::GunAdPanel);
  PlayButtonSound();
}

}  // namespace kelvo
