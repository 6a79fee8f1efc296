/*
 * Keeps menu state shared between panels and passes changes on. Coins, mute flags and owned
 * weapons live in kelvo::Player, so the setters here compare, forward and then notify through UI
 * messages or the game-play state machine. For the roller, SetExhibitionInfo picks a reward table
 * by the level's weapon and lets rewarddraw draw from the row for s_count; SetItemSortOrder then
 * turns displayItemId and rewardItemId into seven slots. Weapon slots take their icons from the
 * atlas that SetExhibitionInfo chose, so it has to run first.
 */
#include "game/data/GlobalDataSource.h"

#include <algorithm>
#include <any>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Global.h"
#include "game/core/LayerHooks.h"
#include "game/data/DataCore.h"
#include "game/data/DataHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RewardDraw.h"
#include "game/data/WeaponAttributeData.h"
#include "game/data/MuteType.h"
#include "game/data/PlayerProxy.h"

namespace {

using Msg = Vanto::GlobalConstans::UIMessageContent;
using Tag = Vanto::GlobalConstans::UITag;

void SendMessage(Msg message) {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->SendControllerMessage(message);
}

RewardInfo Row(std::vector<std::int32_t> high, float pHigh, std::vector<std::int32_t> middle, float pMiddle,
               float pHighCurrency, float pLowCurrency) {
  return rewarddraw::Entry(std::move(high), pHigh, std::move(middle), pMiddle, pHighCurrency, pLowCurrency);
}

// Weapons and coin multipliers share one range of ids: the weapon ids in the roller tables are
// below 100, and ids from 100 up are multipliers.
bool IsMultiplier(std::int32_t id) { return id >= 100; }

}  // namespace

GlobalDataSource::GlobalDataSource() {
  // Keys 1 to 5 cover the whole range of s_count, which picks the row through at(). The four
  // chances in a row add up to 1: row 2 has 0.2 + 0.63 + 0.02 + 0.15. Keep both rules when editing
  // either table.
  randomInfoShotGun = {{1, Row({2}, 1.0f, {2}, 0.0f, 0.0f, 0.0f)},
                       {2, Row({2}, 0.2f, {2}, 0.63f, 0.02f, 0.15f)},
                       {3, Row({2}, 0.43f, {2}, 0.4f, 0.02f, 0.15f)},
                       {4, Row({2}, 0.38f, {2}, 0.4f, 0.02f, 0.2f)},
                       {5, Row({2}, 0.37f, {2}, 0.36f, 0.02f, 0.25f)}};
  randomInfoRifle = {{1, Row({30}, 1.0f, {22}, 0.0f, 0.0f, 0.0f)},
                     {2, Row({30, 31, 17}, 0.2f, {22}, 0.63f, 0.02f, 0.15f)},
                     {3, Row({30, 31, 17}, 0.43f, {21}, 0.4f, 0.02f, 0.15f)},
                     {4, Row({30, 31, 22}, 0.38f, {21}, 0.4f, 0.02f, 0.2f)},
                     {5, Row({30, 31, 21}, 0.37f, {16}, 0.36f, 0.02f, 0.25f)}};
}

// --- user game state and music -------------------------------------------------------------

void GlobalDataSource::gameState(UserGameState value) {
  if (value == s_gameState) return;
  // Runs before the assignment because it reads s_gameState as the state being left; with the new
  // value already stored, leaving Game would not call playMusic with false.
  OnUserGameStateChange(value);
  s_gameState = value;
}

void GlobalDataSource::OnUserGameStateChange(UserGameState next) {
  if (next == UserGameState::Game) {
    CallHook(&DataHooks::playMusic, true);
  } else if (s_gameState == UserGameState::Game) {
    CallHook(&DataHooks::playMusic, false);
  }
}

// --- mute flags ----------------------------------------------------------------------------

std::int16_t GlobalDataSource::muteType() const { return kelvo::Player::Instance().GetMuteType(); }

void GlobalDataSource::muteType(std::int16_t value) {
  kelvo::Player& player = kelvo::Player::Instance();
  if (player.GetMuteType() != value) player.SetMuteType(value);
}

void GlobalDataSource::SetMuteType(std::int16_t flag, bool isClear) {
  using KT::Sound::MuteType;
  using KT::Sound::MuteTypeCls;
  const MuteType test = static_cast<MuteType>(flag);
  const bool isSet = MuteTypeCls::check(muteType(), test);
  // Writes only when the flag differs from what is asked, so repeating a call leaves the stored
  // value alone.
  if (isClear && !isSet) {
    muteType(MuteTypeCls::set(muteType(), test));
  } else if (!isClear && isSet) {
    muteType(MuteTypeCls::clear(muteType(), test));
  }
  // For BG even a call that changed nothing is reported below; the parameter carries the whole
  // flag value after the update, not the BG bit alone.
  if (test != MuteType::BG) return;
  KT::FSM::StateParam<KT::FSM::GameState> param;
  param.obj = muteType();
  KT::FSM::GamePlayFSM::Instance().handleStateChg(param, KT::FSM::GameState::MuteChanged);
}

// --- level, stamina, coins -----------------------------------------------------------------

std::int32_t GlobalDataSource::currentLevelID() { return Global::currLevel(); }

std::int32_t GlobalDataSource::weaponType() {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(currentLevelID()) : nullptr;
  return level ? level->fittedWeapon : -1;
}

std::int32_t GlobalDataSource::hp() const { return kelvo::Player::Instance().GetHp(); }

std::int32_t GlobalDataSource::hpMax() { return Global::physicalStandard; }

std::int32_t GlobalDataSource::dollars() const { return kelvo::Player::Instance().GetDollars(); }

void GlobalDataSource::dollars(std::int32_t value) {
  kelvo::Player& player = kelvo::Player::Instance();
  if (value == player.GetDollars()) return;
  // Stored before the message, which carries no amount, so a receiver that asks for dollars() gets
  // the new balance.
  player.SetDollars(std::max(value, 0), "");
  SendMessage(Msg::UpdateGoldShow);
}

// --- start-battle event and splash ---------------------------------------------------------

void GlobalDataSource::AddEnterGameEvent(const engine::Action<>& callback) {
  // Duplicates are kept: a callback added twice runs twice and needs two removals.
  EnterGameEvent.push_back(callback);
}

void GlobalDataSource::RemoveEnterGameEvent(const engine::Action<>& callback) {
  auto it = std::find(EnterGameEvent.begin(), EnterGameEvent.end(), callback);
  if (it != EnterGameEvent.end()) EnterGameEvent.erase(it);
}

void GlobalDataSource::EnterGame() {
  // A copy: a subscriber may unsubscribe while the event runs.
  const std::vector<engine::Action<>> subscribers = EnterGameEvent;
  // A subscriber removed during the loop is still called this time, and one added during it waits
  // for the next EnterGame.
  for (const auto& callback : subscribers) callback();
}

void GlobalDataSource::SplashEnterAction() {
  KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  // Without a proxy the highest level counts as 0, so level 1 is sent; a highest level of 12 sends
  // 13.
  const int maxLevel = proxy ? proxy->GetMaxlevel() : 0;
  Messenger::Send<Events::EnterLevel>(maxLevel + 1);
  CallHook(&DataHooks::openLoading);
}

void GlobalDataSource::LoadingAssetOver() {
  SendMessage(Msg::LoadingAssetOver);
  kelvo::Player::Instance().InitWeaponData();
}

// --- atlases and sprites -------------------------------------------------------------------

engine::SpriteAtlas* GlobalDataSource::GetAsset(PoolType poolType, UIAtlas atlas) {
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  if (!pool) return nullptr;
  return pool->GetAsset<engine::SpriteAtlas>({poolType, Vanto::GlobalConstans::Name(atlas)},
                                             Vanto::GlobalConstans::uiAtlasPathDic().at(atlas));
}

engine::SpriteAtlas* GlobalDataSource::Cached(engine::Ref<engine::SpriteAtlas>& slot, PoolType poolType,
                                              UIAtlas atlas) {
  // A failed load leaves the slot empty, so the next call tries again.
  if (!slot) slot = GetAsset(poolType, atlas);
  return slot.Get();
}

engine::SpriteAtlas* GlobalDataSource::commonlyAtlas() {
  return Cached(s_commonlyAtlas, PoolType::UI_permanent, UIAtlas::Commonly);
}
engine::SpriteAtlas* GlobalDataSource::battleAtlas() {
  return Cached(mBattleAtlas, PoolType::UI_permanent, UIAtlas::Battle);
}
engine::SpriteAtlas* GlobalDataSource::statement() {
  return Cached(mstatementAtlas, PoolType::UI_permanent, UIAtlas::Statement);
}
engine::SpriteAtlas* GlobalDataSource::mainSpriteAtlas() {
  return Cached(s_mainSpriteAtlas, PoolType::UI_Main, UIAtlas::Roller);
}

engine::Sprite* GlobalDataSource::GetWeaponGrade(std::int32_t grade) {
  static constexpr const char* names[] = {"WeaponC_ui", "WeaponB_ui",  "WeaponA_ui",
                                          "WeaponS_ui", "WeaponSs_ui", "WeaponSSS_ui"};
  // Valid grades are 0 to 5: 3 gives WeaponS_ui, while 6 or -1 gives null before the atlas is
  // asked for.
  if (grade < 0 || grade >= static_cast<std::int32_t>(std::size(names))) return nullptr;
  engine::SpriteAtlas* atlas = commonlyAtlas();
  return atlas ? atlas->GetSprite(names[grade]) : nullptr;
}

engine::SpriteAtlas* GlobalDataSource::GetGunSprite(std::int32_t weaponType) {
  if (weaponType < 0 || weaponType > 2) return nullptr;
  return GetAsset(PoolType::UI_Main, UIAtlas::NewQuillfenWeaponIcon);
}

// --- weapons, tip, counters ----------------------------------------------------------------

void GlobalDataSource::ShowWeaponModelInfo(std::int32_t weaponId) {
  kelvo::Player& player = kelvo::Player::Instance();
  // Showing a weapon also changes the player's record: it is set as owned, then as in use, even if
  // the weapon table has no row for it.
  player.SetWeaponOwn(weaponId);
  player.SetWeaponInUse(weaponId);
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(weaponId) : nullptr;
  ModelShowWeaponName = row ? row->name : std::string();
}

std::int32_t GlobalDataSource::InspectUseWeapon(std::int32_t weaponType) {
  return kelvo::Player::Instance().InspectUseWeapon(weaponType);
}

void GlobalDataSource::OpenTip(const std::string& text) {
  // Set before the checks, so tipContent holds the latest text even when no panel can show it.
  tipContent = text;
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!pool || !ui) {
    engine::Log::Warning("GlobalDataSource: no panel framework; tip not shown: " + text);
    return;
  }
  engine::GameObject* tip = pool->Pop({PoolType::UI_permanent, Vanto::GlobalConstans::Name(Tag::TipUI)},
                                      Vanto::GlobalConstans::uiPathDic().at(Tag::TipUI));
  if (!tip) return;
  if (engine::RectTransform* layer = ui->GetLayerTransform(Vanto::UILayer::Tip))
    tip->GetTransform()->SetParent(layer, true);
  CallHook(&DataHooks::showTip, tip, tipContent);
}

std::uint8_t GlobalDataSource::GetDayUseCount(kelvo::Player::DayUseType kind) {
  return kelvo::Player::Instance().GetDayUseCount(kind);
}

void GlobalDataSource::SetDayUseCount(kelvo::Player::DayUseType kind, std::uint8_t count) {
  kelvo::Player::Instance().SetDayUseCount(kind, count);
}

std::string GlobalDataSource::userName() const { return kelvo::Player::Instance().GetUserName(); }
std::uint16_t GlobalDataSource::userNumber() const { return kelvo::Player::Instance().GetUserNumber(); }

// --- roller --------------------------------------------------------------------------------

void GlobalDataSource::rollerCount(std::int32_t value) { s_count = std::clamp(value, 1, 5); }

void GlobalDataSource::CalculationData() { SetExhibitionInfo(currentLevelID()); }

void GlobalDataSource::SetExhibitionInfo(std::int32_t levelId) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(levelId) : nullptr;
  // Cleared before any return, so a level without a roller leaves no slots from the previous one.
  itemDataArray.clear();
  const std::map<std::int32_t, RewardInfo>* table = nullptr;
  const std::int32_t type = level ? level->fittedWeapon : -1;
  // Comes before the unlock check, so a rifle or shotgun level 12 still gets its atlas and
  // bgWeapon, though no slots. Other weapon types leave the earlier bgWeapon in place.
  if (type == 2 || type == 0) {
    table = type == 2 ? &randomInfoShotGun : &randomInfoRifle;
    s_currentSpriteAtlas = GetAsset(PoolType::UI_Main, UIAtlas::NewQuillfenWeaponIcon);
    engine::SpriteAtlas* roller = mainSpriteAtlas();
    bgWeapon = roller ? roller->GetSprite(type == 2 ? "Shotgun" : "Riflt") : nullptr;
  }
  if (levelId < unlockLevel) return;
  // Only rifle and shotgun levels have a roller: other weapons leave the slots empty.
  if (!table) {
    engine::Log::Warning("GlobalDataSource: level " + std::to_string(levelId) + " has no roller table");
    return;
  }
  itemDataArray.assign(7, ItemData{});
  // s_count stays within 1 to 5, so at() finds its row as long as the public maps keep the keys
  // set in the constructor.
  const RewardInfo& row = table->at(s_count);
  rewarddraw::Draw(*this, row);
  // Must follow the draw: it builds the slots from displayItemId and rewardItemId as they stand at
  // this moment.
  SetItemSortOrder();
}

std::int32_t GlobalDataSource::RandomExhibition(const RewardInfo& info, std::size_t index) {
  return rewarddraw::RandomExhibition(*this, info, index);
}

float GlobalDataSource::GetProbability(const RewardInfo& info, RewardType type) {
  return rewarddraw::GetProbability(info, type);
}

void GlobalDataSource::GetRewardItem(const RewardInfo& info) { rewarddraw::GetRewardItem(*this, info); }

void GlobalDataSource::GetRewardWeapon(const RewardInfo& info, std::size_t index) {
  rewarddraw::GetRewardWeapon(*this, info, index);
}

// Fills slots 0 to 2, then repeats them in the order 0, 1, 2, 0, 1, 2, 0. In each of the four
// cases slot 0 is the reward, so the reward stands in slots 0, 3 and 6; a new case has to keep
// that.
void GlobalDataSource::SetItemSortOrder() {
  if (itemDataArray.size() < 7) itemDataArray.resize(7);
  // Integer division turns an id into its multiplier: 100 to 199 give 2, 200 to 299 give 3.
  const auto worth = [](std::int32_t id) { return id / 100 + 1; };
  auto& s = itemDataArray;
  if (!IsMultiplier(displayItemId) && !IsMultiplier(rewardItemId)) {
    s[0] = GetWeaponItem(rewardItemId);
    s[1] = GetWeaponItem(displayItemId);
    s[2] = GetGoldItem(3);
  } else if (!IsMultiplier(displayItemId)) {
    s[0] = GetGoldItem(worth(rewardItemId));
    // The filler coin differs from the reward: reward 250 is worth 3 and gets a 2 beside it,
    // reward 150 is worth 2 and gets a 3.
    s[1] = GetGoldItem(rewardItemId >= 200 && rewardItemId <= 299 ? 2 : 3);
    s[2] = GetWeaponItem(displayItemId);
  } else if (!IsMultiplier(rewardItemId)) {
    s[0] = GetWeaponItem(rewardItemId);
    s[1] = GetGoldItem(2);
    s[2] = GetGoldItem(3);
  } else {
    s[0] = GetGoldItem(worth(rewardItemId));
    s[1] = GetGoldItem(worth(displayItemId));
    // The reward fills this slot too: reward 100 with display 200 gives the seven values 2, 3, 2,
    // 2, 3, 2, 2.
    s[2] = s[0];
  }
  s[3] = s[0];
  s[4] = s[1];
  s[5] = s[2];
  s[6] = s[0];
}

GlobalDataSource::ItemData GlobalDataSource::GetWeaponItem(std::int32_t weaponId) {
  ItemData item;
  item.type = RewardItemKind::weapon;
  // The atlas is empty until SetExhibitionInfo has run for a rifle or shotgun level; the slot then
  // keeps no sprite. Icons are looked up by the weapon id as text, such as "30".
  if (engine::SpriteAtlas* icons = s_currentSpriteAtlas.Get())
    item.sprite = icons->GetSprite(std::to_string(weaponId));
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  if (const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(weaponId) : nullptr)
    item.grade = GetWeaponGrade(row->grade);
  item.value = WeaponAttributeData::instance().GetWeaponAttributeValue(weaponId, 6);
  return item;
}

GlobalDataSource::ItemData GlobalDataSource::GetGoldItem(std::int32_t value) {
  ItemData item;
  item.type = RewardItemKind::gold;
  if (engine::SpriteAtlas* roller = mainSpriteAtlas()) item.sprite = roller->GetSprite("CommonLcon03");
  // For a coin slot this is the multiplier itself, not an amount of coins.
  item.value = value;
  return item;
}
