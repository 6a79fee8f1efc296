/*
 * Keeps the values of the running battle and links the player's records and level tables with the
 * battle panels. Setters store a value first and then send a UI message without it, so a panel
 * reads the value back from here. OpenBattleUI starts a battle as a recorded loss and picks panels
 * by the level's constraint; OnGameOver reads the outcome, reports it, chooses the next level and
 * creates its records. The ad entry points meet in PlayAD, where the ad's callback and a watchdog
 * share one request. Where tables, records or the UI controller are absent, lookups give neutral
 * values and steps are skipped.
 */
#include "game/battle/BattleDataSource.h"

#include <algorithm>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Text.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/battle/BattleHooks.h"
#include "game/core/LayerHooks.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Global.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"

namespace {

using Msg = Vanto::GlobalConstans::UIMessageContent;
using Tag = Vanto::GlobalConstans::UITag;
using KT::Data::ShootPhase;
using KT::Data::WinOrLose;

// A message sent while no UI controller exists is dropped, not queued; a panel opened later must
// read the current values itself.
void SendMessage(Msg message) {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->SendControllerMessage(message);
}

void OpenPanel(Tag tag) { CallHook(&BattleHooks::openPanel, tag); }

// Null as long as no table data is held, which is why the row lookups below can return null for a
// valid id too.
kelvo::TableData* Tables() { return DataManager::Instance().csvData.get(); }

const kelvo::LevelDefine* LevelRow(std::int32_t id) {
  kelvo::TableData* t = Tables();
  return t ? t->GetLevelByID(id) : nullptr;
}

const kelvo::ChallengeDataDefine* ChallengeRow(std::int32_t id) {
  kelvo::TableData* t = Tables();
  return t ? t->GetChallengeDataByID(id) : nullptr;
}

// Counts separators and adds one: "a|b|c" has two bars and gives 3. An empty text also gives 1, so
// the result is never zero.
std::size_t RoundCount(const std::string& roundTargetIds) {
  return static_cast<std::size_t>(std::count(roundTargetIds.begin(), roundTargetIds.end(), '|')) + 1;
}

// An ad can outlast its panel, so a button that is gone or no longer active in the scene is left
// alone.
void Unlock(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.Get();
  if (b && b->GetGameObject()->GetActiveInHierarchy()) b->SetInteractable(true);
}

}  // namespace

// --- battle values -------------------------------------------------------------------------

KT::Data::PlayerProxy* BattleDataSource::playerProxy() {
  // Asked of the data core every time: it owns the records and may be rebuilt with a run.
  return KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
}

// Built on first use from the chosen level's parameters and challenge row, then kept: as long as
// s_curplayer is set, later changes to the records are not read again. Missing records or a
// missing row fall back to default values, so a caller gets an object in any case.
PlayerInfo& BattleDataSource::curPlayer() {
  if (!s_curplayer) {
    KT::Data::PlayerProxy* proxy = playerProxy();
    const KT::Data::PlayerParameter param = proxy ? proxy->param() : KT::Data::PlayerParameter{};
    const kelvo::ChallengeDataDefine* row = ChallengeRow(param.choosenFieldID);
    s_curplayer = PlayerInfo::CreateSimulate(param, row ? *row : kelvo::ChallengeDataDefine{});
  }
  return *s_curplayer;
}

std::int32_t BattleDataSource::currentScore() { return curPlayer().curScore; }

// The value is stored before the message goes out, because a listener that redraws at once reads
// it back through the getter.
void BattleDataSource::currentScore(std::int32_t value) {
  curPlayer().curScore = value;
  SendMessage(Msg::UpdateBattleScore);
}

std::int32_t BattleDataSource::curArrow() { return curPlayer().curArrow(); }

void BattleDataSource::curArrow(std::int32_t value) {
  curPlayer().curArrow(value);
  SendMessage(Msg::UpdateBattleButtle);
}

std::vector<std::int32_t> BattleDataSource::starScoreArray() {
  const kelvo::ChallengeDataDefine* row = ChallengeRow(GlobalDataSource::currentLevelID());
  return row ? std::vector<std::int32_t>(row->Condition.begin(), row->Condition.end())
             : std::vector<std::int32_t>{};
}

// curArrow counts shots used, not shots left: with 10 arrows at the start and 4 used, 6 remain.
// Lowering curArrow therefore gives bullets back.
std::int32_t BattleDataSource::remainingBulletCount() {
  PlayerInfo& p = curPlayer();
  return p.initedArrowCnt - p.curArrow();
}

// Relies on thresholds in ascending order and returns the index of the first one not reached. With
// 100, 200 and 300 a score of 200 passes two and gives 2, since reaching a threshold exactly
// counts. Without thresholds the result is 0.
std::uint8_t BattleDataSource::GetStarNumber() {
  const std::vector<std::int32_t> thresholds = starScoreArray();
  const std::int32_t score = currentScore();
  for (std::size_t i = 0; i < thresholds.size(); ++i)
    if (score < thresholds[i]) return static_cast<std::uint8_t>(i);
  return static_cast<std::uint8_t>(thresholds.size());
}

ShootPhase BattleDataSource::shootPhase() {
  KT::Data::PlayerProxy* proxy = playerProxy();
  return proxy ? proxy->shootParam().phase : ShootPhase::None;
}

std::int32_t BattleDataSource::endScore() {
  KT::Data::PlayerProxy* proxy = playerProxy();
  return proxy ? proxy->shootParam().score : 0;
}

// Star rewards add up. With 10, 20 and 30 coins for the three stars, Copper pays 10, Silver 30,
// Gold and Crown 60; a multiplier of 2 turns 60 into 120. Other phases pay nothing, nor does a
// level without a row.
std::int32_t BattleDataSource::GetDollar() {
  KT::Data::PlayerProxy* proxy = playerProxy();
  const kelvo::LevelDefine* level = proxy ? LevelRow(proxy->param().choosenFieldID) : nullptr;
  if (!level) return 0;
  std::int32_t coins = 0;
  switch (proxy->shootParam().phase) {
    case ShootPhase::Copper:
      coins = level->coinsStar1;
      break;
    case ShootPhase::Silver:
      coins = level->coinsStar1 + level->coinsStar2;
      break;
    case ShootPhase::Gold:
    case ShootPhase::Crown:
      coins = level->coinsStar1 + level->coinsStar2 + level->coinsStar3;
      break;
    default:
      break;
  }
  return coins * GlobalDataSource::Instance().goldMultiple;
}

// Listeners get the timer update before the end animation message. Any call with zero or less
// sends the second message, so the caller decides how often it is sent.
void BattleDataSource::currentBattleTime(float value) {
  s_currentBattleTime = value;
  SendMessage(Msg::UpdateBattleTimer);
  if (value <= 0.0f) SendMessage(Msg::OpenEndTimerAnimation);
}

// The checks on both values prevent a division by zero before a timed battle has set its maximum,
// and keep an overrun timer at 0. With 30 of 60 seconds left the result is 0.5.
float BattleDataSource::remainingTimePercentage() const {
  return s_currentBattleTime > 0.0f && s_maxBattleTime > 0.0f ? s_currentBattleTime / s_maxBattleTime : 0.0f;
}

// The timeUp listeners run before the statement panel is requested, so the panel shows what they
// have settled. The opening itself is handed to the game's delayed calls.
void BattleDataSource::EndTimerGame() {
  if (timeUp) timeUp();
  engine::Action<> open = [] { OpenPanel(Tag::StatementTimer); };
  kelvo::Game::DelayedCall(open, 0.0f);
}

void BattleDataSource::wave(std::int32_t value) {
  s_wave = value;
  OnWaveChange(value);
}

// The message has no number in it; the wave setter has already stored the value, and listeners
// take it from there.
void BattleDataSource::OnWaveChange(std::int32_t) { SendMessage(Msg::ShowWaveUI); }

// List and both counters are rebuilt before the message. With three real targets in the round,
// both counts start at 3; afterwards only the remaining count goes down.
void BattleDataSource::OnWaveInit(const TargetManager& targets, std::int32_t round) {
  frisbeeObjList.clear();
  for (TargetObject* t : targets.foundRealTarget(round)) frisbeeObjList.emplace_back(t);
  currRoundTargetCount = residueTargetCount = static_cast<std::int32_t>(frisbeeObjList.size());
  SendMessage(Msg::InitFrisbeeData);
}

// Only the counter changes; the list keeps its entry. There is no lower limit here, so this must
// be called once for each target lost.
void BattleDataSource::UpdateFrisbeeObjListData() {
  --residueTargetCount;
  SendMessage(Msg::UpdateFrisbeeData);
}

void BattleDataSource::HitTarget(std::int32_t coins, glm::vec3 worldPosition) {
  // The roller's coin multiplier of this battle, which the timer HUD shows by the coins, pays
  // on the timed level's coins as it does on a score level's (GetDollar).
  coins *= std::max(1, GlobalDataSource::Instance().goldMultiple);
  // Total and popup both use the multiplied amount: 5 coins at multiplier 2 add 10 to timerGold
  // and show 10. A multiplier below 1 counts as 1.
  timerGold += coins;
  goldUIValue = coins;
  // Without a camera the popup position keeps its previous value, while the coins are still
  // counted and the message is still sent.
  if (engine::Camera* camera = mainCamera.Get()) goldUIPosition = camera->WorldToScreenPoint(worldPosition);
  SendMessage(Msg::AddGoldUI);
}

// A timed level is won by earning at least some coins. With none, the loss recorded by
// OpenBattleUI stands.
void BattleDataSource::SetTimerLevelData() {
  if (timerGold == 0) return;
  KT::Data::PlayerProxy* proxy = playerProxy();
  if (!proxy) return;
  // Reads the whole shot record, changes one field and writes it back, so phase and score survive.
  auto shot = proxy->shootParam();
  shot.winLose = WinOrLose::Win;
  proxy->shootParam(shot);
  kelvo::Player& player = kelvo::Player::Instance();
  const std::int32_t level = GlobalDataSource::currentLevelID();
  // Each call raises the level's reward count by one, so this must run once per finished battle.
  player.SetLevelRewardGainCount(level, player.GetLevelRewardGainCount(level) + 1);
}

// Pads with zeros on the left: 7 with three digits becomes "007". A number already longer than the
// width is kept whole, so 1234 with two digits stays "1234".
std::string BattleDataSource::NumberFormatConversion(std::int32_t number, std::uint8_t digit) {
  std::string text = std::to_string(number);
  if (text.size() < digit) text.insert(0, digit - text.size(), '0');
  return text;
}

// Returns the clip's length so that callers can schedule what follows. Rewinding first lets an
// item reused from the pool start at the beginning; no animation or clip gives 0.
float BattleDataSource::AnimationPlay(engine::Animation* animation) {
  engine::AnimationClip* clip = animation ? animation->GetClip() : nullptr;
  if (!clip) return 0.0f;
  animation->Rewind();
  animation->Play();
  return clip->length;
}

// Takes a text item from the pool, plays its animation and schedules its return for when the clip
// ends. The caller gets both the item and the pending call; if no pool or item is available, the
// returned data stays at its defaults.
CreatUIData BattleDataSource::CreatTextUI(const std::string& text) {
  CreatUIData data;
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  if (!pool) return data;
  engine::GameObject* item =
      pool->Pop({Vanto::ObjectPool::PoolType::UI_Game, Vanto::GlobalConstans::Name(Tag::TextUI)},
                Vanto::GlobalConstans::uiPathDic().at(Tag::TextUI));
  if (!item) return data;
  if (engine::Transform* content = item->GetTransform()->Find("Content"))
    if (auto* label = content->GetGameObject()->GetComponent<engine::Text>()) label->SetText(text);
  const float length = AnimationPlay(item->GetComponent<engine::Animation>());
  data.target = item;
  // The delayed call holds a Ref and asks for the pool again, because item and pool may both be
  // gone by the time the clip has ended.
  engine::Ref<engine::GameObject> held = item;
  engine::Action<> giveBack = [held] {
    Vanto::ObjectPool* p = Vanto::ObjectPool::Instance();
    if (p && held) p->Push(held.Get());
  };
  data.coroutine = kelvo::Game::DelayedCall(giveBack, length, item);
  return data;
}


// --- panels --------------------------------------------------------------------------------

void BattleDataSource::OpenBattleUI() {
  // HitTarget uses this camera to place the coin popup, so it is fetched anew for each battle.
  mainCamera = engine::Camera::GetMain();
  if (KT::Data::PlayerProxy* proxy = playerProxy()) {
    auto shot = proxy->shootParam();
    // The battle counts as lost until something records a win, so one that is left early also ends
    // as a loss.
    shot.winLose = WinOrLose::Lose;
    proxy->shootParam(shot);
  }
  const std::int32_t levelId = GlobalDataSource::currentLevelID();
  const kelvo::ChallengeDataDefine* challenge = ChallengeRow(levelId);
  if (!challenge) {
    engine::Log::Error("BattleDataSource: level " + std::to_string(levelId) +
                       " has no challenge row; no battle panels");
    return;
  }
  if (challenge->ConstraintType == static_cast<std::int32_t>(Global::Enum_ConstraintType::Count)) {
    OpenPanel(Tag::BattleNormal);
    const kelvo::LevelDefine* level = LevelRow(levelId);
    // The wave panel comes on top of the normal one, and only for levels that pass HasWaveHud.
    if (HasWaveHud(level)) {
      OpenPanel(Tag::FrisbeeUI);
      wave(0);  // after the open: the wave HUD shows the first wave's banner
    }
  } else if (challenge->ConstraintType == static_cast<std::int32_t>(Global::Enum_ConstraintType::Time)) {
    // The maximum is set before the current time, whose setter notifies the HUD: a listener asking
    // for the percentage then divides by this battle's maximum and not the last one's.
    s_maxBattleTime = static_cast<float>(challenge->ConstraintValue);
    currentBattleTime(static_cast<float>(challenge->ConstraintValue));
    // SetTimerLevelData takes any coins here as a win, so coins left from an earlier battle must
    // not carry over.
    timerGold = 0;
    OpenPanel(Tag::BattleTimer);
  }
}

void BattleDataSource::CloseBattleUI() {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui) return;
  // Covers the panels of both constraint kinds, so the caller need not know which kind of battle
  // was running.
  for (Tag tag : {Tag::BattleTimer, Tag::BattleNormal, Tag::FrisbeeUI, Tag::SwitchWeapon})
    ui->CloseController(tag);
}

// Values below 2 clear the sprite, 2 and 3 have their own, and 4 or more share the last. The names
// are lookup keys and must match the atlas letter for letter.
void BattleDataSource::SetAttShowSprite() {
  const char* name = attIsMultiple < 2    ? nullptr
                     : attIsMultiple == 2 ? "BattleGreat_ui"
                     : attIsMultiple == 3 ? "BattleWonderful_ui"
                                          : "BattlePerfrct_ui";
  engine::SpriteAtlas* atlas = name ? battleAtlas() : nullptr;
  attShowSprite = atlas ? atlas->GetSprite(name) : nullptr;
}

// Loaded on first need and then reused. If loading yields nothing, the reference stays empty and
// the next call tries again.
engine::SpriteAtlas* BattleDataSource::battleAtlas() {
  if (!s_battleAtlas)
    s_battleAtlas = GlobalDataSource::GetAsset(Vanto::ObjectPool::PoolType::UI_Game,
                                               Vanto::GlobalConstans::UIAtlas::Battle);
  return s_battleAtlas.Get();
}

// Shotguns use one picture for both slots, the four listed single-shot types a different one for
// each. Other weapon types, or a missing atlas, leave both entries empty.
std::array<engine::Ref<engine::Sprite>, 2> BattleDataSource::GetBulletSpriteGroup() {
  using W = Global::WeaponType;
  const auto type = static_cast<W>(GlobalDataSource::weaponType());
  const char* first = nullptr;
  const char* second = nullptr;
  if (type == W::Riflt || type == W::Sniper || type == W::Bow || type == W::Crossbow) {
    first = "BattleBullet";
    second = "CommonBulletIcon02_ui";
  } else if (type == W::Shotgun) {
    first = second = "BattleBulletShotGun";
  }
  std::array<engine::Ref<engine::Sprite>, 2> sprites;
  engine::SpriteAtlas* atlas = first ? battleAtlas() : nullptr;
  if (atlas) {
    sprites[0] = atlas->GetSprite(first);
    sprites[1] = atlas->GetSprite(second);
  }
  return sprites;
}

// --- weapons -------------------------------------------------------------------------------

void BattleDataSource::CalculationData() {
  const kelvo::LevelDefine* level = LevelRow(GlobalDataSource::currentLevelID());
  if (!level) {
    engine::Log::Error("BattleDataSource: level " + std::to_string(GlobalDataSource::currentLevelID()) +
                       " has no Level row; no weapon switch list");
    return;
  }
  SetExhibitionInfo(level->fittedWeapon);
}

void BattleDataSource::SetExhibitionInfo(std::int32_t weaponType) {
  kelvo::Player& player = kelvo::Player::Instance();
  useWeaponID = player.GetWeaponInUse(weaponType);
  // Has to be set before the loop, since ToWeaponData takes its icons from this atlas and not from
  // an argument.
  s_currentSpriteAtlas = GetGunSprite(weaponType);
  const std::vector<kelvo::WeaponBaseData> owned = player.GetOwnWeaponArray(weaponType);
  weaponDataArray.clear();
  bool inUseOwned = false;
  for (const auto& w : owned) {
    weaponDataArray.push_back(ToWeaponData(w.weaponID, w.state));
    inUseOwned = inUseOwned || w.weaponID == useWeaponID;
  }
  // A weapon lent for this battle comes last.
  if (!inUseOwned) {
    // With weapons 3 and 5 owned and 9 in use, the list becomes 3, 5, 9, so the weapon in use is
    // on it either way.
    const kelvo::WeaponBaseData lent = player.GetWeaponData(useWeaponID);
    weaponDataArray.push_back(ToWeaponData(lent.weaponID, lent.state));
  }
}

engine::SpriteAtlas* BattleDataSource::GetGunSprite(std::int32_t weaponType) {
  return GlobalDataSource::GetGunSprite(weaponType);
}

// Icons are found by the id written as text, "12" for weapon 12. Without a table row, grade and
// name keep their defaults while id and state are still filled.
BattleDataSource::WeaponData BattleDataSource::ToWeaponData(std::int32_t weaponId, kelvo::WeaponState state) {
  WeaponData data;
  data.id = weaponId;
  data.state = state;
  if (engine::SpriteAtlas* icons = s_currentSpriteAtlas.Get())
    data.sprite = icons->GetSprite(std::to_string(weaponId));
  kelvo::TableData* t = Tables();
  if (const kelvo::WeaponDefine* row = t ? t->GetWeaponByid(weaponId) : nullptr) {
    data.grade = GlobalDataSource::Instance().GetWeaponGrade(row->grade);
    data.name = row->name;
  }
  return data;
}

void BattleDataSource::SetUseWeapon(std::int32_t id) { kelvo::Player::Instance().SetWeaponInUse(id); }

bool BattleDataSource::IsUseWeapon(std::int32_t id) { return kelvo::Player::Instance().IsWeaponInUse(id); }

void BattleDataSource::SwitchWeapon(std::int32_t id) {
  // No weapon of the type in use (none owned yet): there is nothing to swap to.
  if (id < 0) {
    engine::Log::Info("BattleDataSource: no weapon of this type is in use; the weapon stays");
    return;
  }
  // The choice is stored here and with the player before the hook swaps the weapon, so code run by
  // the swap already sees the new id.
  useWeaponID = id;
  SetUseWeapon(id);
  CallHook(&BattleHooks::swapWeapon, id);
}

// --- ads -----------------------------------------------------------------------------------

// One ad call: answered once, by the ad or by the watchdog, whichever comes first.
struct BattleDataSource::AdRequest {
  AdKind kind = AdKind::Rewarded;
  engine::Ref<engine::Button> button;
  engine::Action<> action;
  // Only consulted for FakeReward; a failed rewarded ad shows the tip regardless, and a plain
  // interstitial does not.
  bool needTip = false;
  bool answered = false;
  // Kept so that an answer from the ad can cancel the pending timeout.
  engine::Coroutine watchdog;
};

void BattleDataSource::PlayRewardAD(engine::Button* button, engine::Action<> action) {
  PlayAD(AdKind::Rewarded, button, std::move(action), true);
}

void BattleDataSource::PlayInterstitialAD(engine::Button* button, engine::Action<> action, bool needTip) {
  PlayAD(AdKind::FakeReward, button, std::move(action), needTip);
}

void BattleDataSource::PlayInterstitialADNormal(engine::Button* button, engine::Action<> action) {
  PlayAD(AdKind::Interstitial, button, std::move(action), false);
}

// Both callbacks share one request, which keeps it alive after this function returns. The button
// is locked and the watchdog started before the ad is asked for, so even an ad that answers at
// once, from inside the call, finds a complete request. The action runs only on success; failure
// leads to a tip where the kind calls for one.
void BattleDataSource::PlayAD(AdKind kind, engine::Button* button, engine::Action<> action, bool needTip) {
  auto request = std::make_shared<AdRequest>();
  request->kind = kind;
  request->button = button;
  request->action = std::move(action);
  request->needTip = needTip;
  if (button) button->SetInteractable(false);

  engine::Action<> onWatchdog = [request] {
    if (request->answered) return;
    // A plain interstitial is not cancelled: its close still runs the action later.
    if (request->kind == AdKind::Interstitial) {
      Unlock(request->button);
      return;
    }
    // Marked before the cancel calls, so a callback that cancelling might trigger finds the
    // request answered and does nothing.
    request->answered = true;
    kelvo::AdManager* ads = kelvo::AdManager::instance();
    if (request->kind == AdKind::Rewarded) {
      if (ads) ads->CancelRewardedAdLoadAndPlay();
      GlobalDataSource::Instance().OpenTip(Vanto::GlobalConstans::noADTip);
    } else if (request->kind == AdKind::FakeReward) {
      if (ads) ads->CancelFakeRwdAdLoadAndPlay();
      if (request->needTip) GlobalDataSource::Instance().OpenTip(Vanto::GlobalConstans::noADTip);
    }
    Unlock(request->button);
  };
  request->watchdog = kelvo::Game::DelayedCall(onWatchdog, AD_WATCHDOG_SECONDS);

  // The ad's answer: ignored once the request has been answered (a second answer, or one
  // after the watchdog gave up).
  auto answer = [request](bool success) {
    if (request->answered) return;
    // Set before the action runs, so a second callback arriving during the action cannot run it
    // again.
    request->answered = true;
    kelvo::Game::CancelCall(request->watchdog);
    // The button is released before the action, which leaves the action free to lock it again.
    Unlock(request->button);
    const bool tip =
        request->kind == AdKind::Rewarded || (request->kind == AdKind::FakeReward && request->needTip);
    if (success) {
      if (request->action) request->action();
    } else if (tip) {
      GlobalDataSource::Instance().OpenTip(Vanto::GlobalConstans::noADTip);
    }
  };

  kelvo::AdManager* ads = kelvo::AdManager::instance();
  // Without a ready ad manager no ad is requested and the watchdog is left to finish: after its
  // delay it unlocks the button and, for the reward kinds, marks the request answered with its tip
  // rules.
  if (!ads || !kelvo::AdManager::IsInitialized()) return;
  switch (kind) {
    case AdKind::Rewarded: {
      // Only the success flag matters here; the other two callback arguments are dropped.
      kelvo::AdManager::RewardCallback onReward = [answer](bool ok, std::string, std::int32_t) {
        answer(ok);
      };
      ads->LoadAndShowRewardedAd(onReward, AD_WATCHDOG_SECONDS);
      break;
    }
    case AdKind::FakeReward: {
      kelvo::AdManager::FakeRwdCallback onFake = [answer](bool ok) { answer(ok); };
      ads->LoadAndShowFakeRwdAd(onFake, AD_WATCHDOG_SECONDS);
      break;
    }
    case AdKind::Interstitial: {
      // Closing carries no success flag, so it counts as success and runs the action.
      kelvo::AdManager::CloseHandler onClose = [answer] { answer(true); };
      ads->ShowInterstitialAd(onClose);
      break;
    }
  }
}

void BattleDataSource::PassLevelAD() {
  KT::Data::PlayerProxy* proxy = playerProxy();
  // Players whose highest level is 2 or less see no ad here; from 3 on they do, unless
  // isSkinInterstitial is set.
  if (!proxy || proxy->GetMaxlevel() <= 2 || isSkinInterstitial) return;
  engine::Action<> report = [] {
    kelvo::GMSExt::LogInterstitialAd(kelvo::GMS::instance_noneCreate(), kelvo::InterstitialAdType::LEVEL_END);
  };
  // There is no button to lock, and the report is the action, so it is logged when the ad closes
  // and not when it is requested.
  PlayInterstitialAD(nullptr, report, false);
}

void BattleDataSource::ReplenishBulletAction() {
  // Takes three shots off the used count: with 10 of 10 fired it drops to 7, leaving 3. The new
  // round starts last, after the count is updated and the panel closed.
  curArrow(curArrow() - 3);
  kelvo::GMSExt::LogRewardedAd(kelvo::GMS::instance_noneCreate(),
                               kelvo::GMSExt::REWARDEDAD_TAG_FAILURE_BULLETS, kelvo::RewardedAdType::REVIVE);
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->CloseController(Tag::ReplenishBullet);
  if (newRoundStart) newRoundStart();
}

// A shotgun level needs at least two rounds: "a|b" qualifies, "a" does not. A null level gives
// false, so callers can pass a failed lookup straight in.
bool BattleDataSource::HasWaveHud(const kelvo::LevelDefine* level) {
  return level && level->fittedWeapon == static_cast<std::int32_t>(Global::WeaponType::Shotgun) &&
         RoundCount(level->roundTargetIds) >= 2;
}

void BattleDataSource::SaveSettlement() {
  KT::Data::PlayerProxy* proxy = playerProxy();
  // A battle that ended without a phase has no result to store, but the player data and
  // preferences are saved all the same.
  if (proxy && proxy->shootParam().phase != ShootPhase::None) proxy->storeResult();
  if (!kelvo::Player::Instance().SaveData()) engine::Log::Error("BattleDataSource: the settled level was not saved");
  engine::PlayerPrefs::Save();
}

// changeParam clears the stored result, so anything that needs win or loss must read it before
// this call.
void BattleDataSource::PassLevelChangeParam() {
  Global::NextIsMachine(true);
  if (KT::Data::PlayerProxy* proxy = playerProxy()) proxy->changeParam();
}

// --- level end -----------------------------------------------------------------------------

void BattleDataSource::OnGameOver(bool isReplace) {
  engine::Tween::KillAll();
  isPass = false;
  KT::Data::PlayerProxy* proxy = playerProxy();
  if (!proxy) {
    engine::Log::Error("BattleDataSource: no battle records; the level end is skipped");
    return;
  }
  // Kept in a local because the current level and the records both move on further down, while the
  // win event and the weapon lookup still need the level just played.
  const std::int32_t played = proxy->param().choosenFieldID;
  Global::currLevel(played);
  Global::NextIsMachine(true);
  // Read before changeParam, which clears the stored result.
  const bool won = proxy->shootParam().winLose == WinOrLose::Win;
  proxy->changeParam();
  // Reported before the current level can advance, so the event names the level that was played.
  kelvo::GMSExt::LogLevelEnd(kelvo::GMS::instance_noneCreate(), GlobalDataSource::currentLevelID(), won);
  // The ad pacing hears of every won battle here, where the level's end leads on.
  if (won) Messenger::Send<Events::BattleEnd>(played);

  const kelvo::LevelDefine* level = LevelRow(played);
  // A negative answer from InspectUseWeapon leaves the weapon as it is; SwitchWeapon handles that
  // case.
  if (level) SwitchWeapon(kelvo::Player::Instance().InspectUseWeapon(level->fittedWeapon));
  isSkinInterstitial = false;

  // Moves on only after a win that is not a replay, and only if the played level is within the
  // highest one reached. Winning level 7 with a highest level of 7 makes 8 current and sets
  // isPass, provided level 8 has a row.
  if (!isReplace && won && proxy->GetMaxlevel() >= Global::currLevel()) {
    // After the last level there is no next row: stay on the last one.
    if (LevelRow(played + 1)) {
      Global::currLevel(played + 1);
      isPass = true;
    } else {
      engine::Log::Warning("BattleDataSource: level " + std::to_string(played) +
                           " is the last level; the next battle stays on it");
    }
  }
  // Fresh records are made once the level is decided, so they belong to the battle to come; the
  // hand setting is read from the old ones and carried over.
  proxy->create(1, 100, 100, 100, Global::currLevel(), static_cast<std::int32_t>(proxy->curHand()),
                static_cast<std::int32_t>(GameMode::Play));
  CallHook(&BattleHooks::clearDrags);
  CallHook(&BattleHooks::reuseKeptObjects);
  // Sent after the records exist, so listeners that look them up find those of the level they are
  // told about.
  Messenger::Send<Events::EnterLevel>(Global::currLevel());
  kelvo::Player::Instance().SaveData();
  // A replay restarts the level through the hook and then closes the battle panels here; the other
  // path leaves them to its caller.
  if (isReplace) {
    CallHook(&BattleHooks::replayLevel);
    CloseBattleUI();
  }
}
