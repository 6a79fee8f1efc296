/*
 * Starts levels on the EnterLevel message and holds menu state that outlives a single screen.
 * Values that must survive a restart go through PlayerPrefs, while the cool-down, the pending
 * coroutine and the callbacks live in RunState. Only the cool-down needs the component's Update;
 * the other menu functions are static and can be called without an instance. The ad-reward
 * functions work from RewardWeaponDic and the player's owned weapons.
 */
#include "game/menus/UIManager.h"

#include <cstdio>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/core/Messenger.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/BattleEnums.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Hand.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/AdExhibitionUI.h"

BOLTMERE_REGISTER_COMPONENT(UIManager, "UIManager")

namespace {
constexpr const char* TEMP_COINS = "TEMP_COINS";
constexpr const char* TEMP_DIAMONDS = "TEMP_DIAMONDS";
constexpr const char* ARMED_WEAPON = "ARMED_WEAPON";
constexpr const char* CURRDATATIME = "CURRDATATIME";

// A missing key is stored as 0 before it is read.
std::int32_t ReadStoringZero(const char* key) {
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 0);
  return engine::PlayerPrefs::GetInt(key, 0);
}
}  // namespace

void UIManager::Awake() {
  Messenger::MarkAsPermanent<Events::EnterLevel>();
  // The listener is a static function, so OnDestroy can remove it by naming the same function
  // again.
  Messenger::AddListener<Events::EnterLevel>(&UIManager::EnterLevelListener);
}

void UIManager::OnDestroy() {
  // The bus may already be cleared when the run ends.
  if (Messenger::HasEvent<Events::EnterLevel>())
    Messenger::RemoveListener<Events::EnterLevel>(&UIManager::EnterLevelListener);
}

void UIManager::Start() {
  rewardWeaponList() = RewardWeaponsOfGroup();
  AdRewardTime() = AD_REWARD_SECONDS;
  if (kelvo::ContrastTest::persistentBanner()) AdExhibitionUI::Create();
}

void UIManager::Update() { StepAdRewardCd(engine::Time::GetDeltaTime()); }

void UIManager::OnEnterLevel(int stageId) {
  // entry() returns true while an earlier entry is running. The test comes before any state
  // changes, so a repeated message leaves the progress and the battle records of the running entry
  // alone.
  if (PrventMultipleCall::entry()) {
    engine::Log::Info("UIManager: level entry already running; ENTER_LEVEL " + std::to_string(stageId) +
                      " ignored");
    return;
  }
  GlobalDataSource& global = GlobalDataSource::Instance();
  global.loadingProgress = 0.0f;
  global.enterButtonInteractable = false;
  // Missing battle records do not stop the entry: the error is logged and the level still loads.
  if (KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy())
    proxy->create(1, 100, 100, 100, stageId, static_cast<std::int32_t>(Hand::RightHand),
                  static_cast<std::int32_t>(GameMode::Play));
  else
    engine::Log::Error("UIManager: no battle records; level " + std::to_string(stageId) +
                       " loads without them");
  // A level that cannot load releases the entry guard itself (and says why).
  StaticObjectManager::LoadBattleField(stageId);
  Global::currLevel(stageId);
}

std::int32_t UIManager::TempCoins() { return ReadStoringZero(TEMP_COINS); }
void UIManager::TempCoins(std::int32_t value) { engine::PlayerPrefs::SetInt(TEMP_COINS, value); }
std::int32_t UIManager::TempDiamonds() { return ReadStoringZero(TEMP_DIAMONDS); }
void UIManager::TempDiamonds(std::int32_t value) { engine::PlayerPrefs::SetInt(TEMP_DIAMONDS, value); }

bool UIManager::HasTempCurrency() {
  // Both keys are read (and so stored when missing).
  const bool coins = TempCoins() != 0;
  const bool diamonds = TempDiamonds() != 0;
  // Tests for non-zero, so diamonds alone are enough to make HandleTempCurrency run.
  return coins || diamonds;
}

void UIManager::HandleTempCurrency() {
  if (!HasTempCurrency()) return;
  kelvo::Player& player = kelvo::Player::Instance();
  player.SetDollars(player.GetDollars() + TempCoins(), "handle temp currency");
  // Cleared after the coins are added, so a second call finds two zeros and returns without paying
  // again. With diamonds alone the balance gets 0 added and the diamonds are still cleared.
  OnClearCurrency();
}

void UIManager::OnClearCurrency() {
  TempDiamonds(0);
  TempCoins(0);
}

std::int32_t UIManager::CurrUseWeapon() { return ReadStoringZero(ARMED_WEAPON); }
void UIManager::CurrUseWeapon(std::int32_t value) { engine::PlayerPrefs::SetInt(ARMED_WEAPON, value); }

std::string UIManager::CurrDateTime() {
  const std::int32_t day = kelvo::Player::TodayNumber();
  char text[32];
  // The day number holds year, month and day as decimal digits: 20300709 gives month 7, day 9 and
  // year 2030, so the text is "7/9/2030 00:00:00".
  std::snprintf(text, sizeof text, "%d/%d/%04d 00:00:00", day / 100 % 100, day % 100, day / 10000);
  // Written only when the text differs, so repeated calls on one day do not store it again.
  if (engine::PlayerPrefs::GetString(CURRDATATIME) != text)
    engine::PlayerPrefs::SetString(CURRDATATIME, text);
  return engine::PlayerPrefs::GetString(CURRDATATIME);
}

// The date text itself is the key, so a new day starts at 0 without a reset.
std::int32_t UIManager::RewardExhibitionCount() { return engine::PlayerPrefs::GetInt(CurrDateTime(), 0); }
void UIManager::RewardExhibitionCount(std::int32_t value) {
  engine::PlayerPrefs::SetInt(CurrDateTime(), value);
}

void UIManager::CancelCurrCoroutine() {
  if (!cor()) return;
  kelvo::Game::CancelCall(cor());
  // Emptying the handle makes a second cancel return at the test above.
  cor() = engine::Coroutine();
}

void UIManager::OnItemsGetComplete() {
  // Copied and cleared before the call, so the callback runs once and may register a successor
  // that is not wiped afterwards.
  engine::Action<> callback = OnItemGetComplete();
  OnItemGetComplete() = nullptr;
  if (callback) callback();
}

// The offer is open while at least one listed weapon is not owned. With the single entry 31,
// owning it gives 1 < 1 and closes the offer.
bool UIManager::IsOpenAdRewardFun() {
  std::size_t owned = 0;
  for (const auto& [weaponId, needed] : RewardWeaponDic)
    owned += kelvo::Player::Instance().IsOwnWeapon(weaponId);
  return owned < RewardWeaponDic.size() && kelvo::Player::Instance().GetMaxlevel() >= 0;
}

// The ids come out in ascending order, because the map is sorted by weapon id.
std::vector<std::int32_t> UIManager::GetAdRewardWeaponList() {
  std::vector<std::int32_t> list;
  for (const auto& [weaponId, needed] : RewardWeaponDic)
    if (!kelvo::Player::Instance().IsOwnWeapon(weaponId)) list.push_back(weaponId);
  return list;
}

std::int32_t UIManager::GetAdRewardUnlockCount(std::int32_t weaponId) {
  auto it = RewardWeaponDic.find(weaponId);
  // A weapon outside the offer yields 0; weapon 31 yields 5.
  return it == RewardWeaponDic.end() ? 0 : it->second;
}

// Depends on the whole offer, not on this weapon's ownership: with several entries, an owned one
// would still count while another is missing.
bool UIManager::IsAdRewardWeapon(std::int32_t weaponId) {
  return IsOpenAdRewardFun() && RewardWeaponDic.count(weaponId) > 0;
}

bool UIManager::openTargetFlash(std::int32_t) { return isGuideVersion; }
// The preparation ring guides the first three levels of the guide build.
bool UIManager::showPrepareProgress(std::int32_t level) { return isGuideVersion && level <= 3; }
bool UIManager::ExecuteGuideAni(std::int32_t) { return isGuideVersion; }

void UIManager::StepAdRewardCd(float deltaSeconds) {
  if (!IsAdRewardCd()) return;
  AdRewardTime() -= deltaSeconds;
  // The callback gets the time left before the end test, so the last value can be below zero: 0.01
  // left and a frame of 0.016 pass about -0.006.
  if (onAdRewardToComplete()) onAdRewardToComplete()(AdRewardTime());
  if (AdRewardTime() <= 0.0f) {
    IsAdRewardCd() = false;
    // Refilled on expiry, so the next cool-down only needs IsAdRewardCd set to true.
    AdRewardTime() = AD_REWARD_SECONDS;
  }
}

std::vector<std::int32_t> UIManager::RewardWeaponsOfGroup() {
  // Tested first, so the ten-weapon list wins if both switches are on; with neither, the
  // six-weapon list below applies.
  if (kelvo::ContrastTest::weaponAwardIn10_100()) return {11, 14, 27, 7, 16, 2, 28, 22, 25, 37};
  if (kelvo::ContrastTest::weaponAwardIn10_50()) return {11, 14, 27, 7, 16};
  return {11, 14, 16, 2, 28, 22};
}

