/*
 * Presents a finished level's result and leads the player on. Awake reads the chosen and highest
 * level and Start wires the buttons; showWinOrLose then plays the fail side or the win side, where
 * delayed calls step the progress bar after 1.0 s and open the rewards after 1.3 s. RewardItems
 * hides the win buttons and sets isUnlock, itemType and the sums, which UnlockShow reads later
 * before it brings the buttons back. LevelSwitch destroys the panel, so what follows runs in
 * static functions from a delayed call whose handle UIManager keeps.
 */
#include "game/menus/WinOrLosePanel.h"

#include <numeric>

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/GivingWeaponsPanel.h"
#include "game/menus/CountdownSettlement.h"
#include "game/menus/RewardedItem.h"
#include "game/menus/StageWrapperData.h"
#include "game/menus/UnlockPanel3D.h"
#include "game/menus/UnlockProgressInfo.h"

BOLTMERE_REGISTER_COMPONENT(WinOrLosePanel, "WinOrLosePanel")

namespace {
// Calls SetActive only on a real change and ignores null, so callers can pass unset references.
void Show(engine::GameObject* go, bool shown) {
  if (go && go->GetActiveSelf() != shown) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) { Show(c ? c->GetGameObject() : nullptr, shown); }

void PlaySound(const char* name, bool loop = false) {
  KT::Sound::SoundManager::Instance().Play(name, KT::Sound::MuteType::SoundEff, loop, 1.0f);
}

kelvo::TableData* Tables() { return DataManager::Instance().csvData.get(); }

// Returns the state's length without correcting it for the speed set here, and 0 when the
// animation or the named state is missing.
float PlayClip(engine::Animation* animation, const std::string& clip, float speed = 1.0f) {
  if (!animation) return 0.0f;
  animation->Play(clip);
  engine::AnimationState* state = animation->GetState(clip);
  if (!state) return 0.0f;
  state->speed = speed;
  return state->GetLength();
}
}  // namespace

// --- set-up ----------------------------------------------------------------------------------

void WinOrLosePanel::Awake() {
  if (engine::Canvas* c = canvas.Get()) {
    engine::GameObject* shop = engine::GameObject::Find("CameraShop");
    if (engine::Camera* camera = shop ? shop->GetComponent<engine::Camera>() : nullptr) c->worldCamera = camera;
  }
  if (KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>())
    currLevel = proxy->param().choosenFieldID;
  // A snapshot: the win branch compares it with currLevel to decide which level the bar shows and
  // whether it gets its step animation.
  MaxLevel = kelvo::Player::Instance().GetMaxlevel();
  Show(go_curr_EN.Get(), true);
  Show(go_next_EN.Get(), true);
  Show(go_countdown_EN.Get(), true);
}

void WinOrLosePanel::Start() {
  auto bind = [this](engine::Button* b, void (WinOrLosePanel::*method)()) {
    if (b) b->onClick.AddListener(engine::Action<>(this, method));
  };
  bind(btnBack.Get(), &WinOrLosePanel::BackBtnOnClick);
  bind(fail_Home.Get(), &WinOrLosePanel::BackBtnOnClick);
  // These three buttons share one handler, which picks next level or retry from param_ and not
  // from the button pressed.
  bind(CurrentLevelBtn.Get(), &WinOrLosePanel::enterLevelOnClick);
  bind(NextLevelBtn.Get(), &WinOrLosePanel::enterLevelOnClick);
  bind(nextLevelBtnCountDown.Get(), &WinOrLosePanel::enterLevelOnClick);
  bind(replay_Win.Get(), &WinOrLosePanel::Replay);
  kelvo::TableData* tables = Tables();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(currLevel) : nullptr;
  if (row && row->ConstraintType == 1) {
    Show(NextLevelBtn.Get(), false);
    Show(replay_Win.Get(), false);
    Show(nextLevelBtnCountDown.Get(), true);
  }
  bind(btnReward.Get(), &WinOrLosePanel::OnClickReward);
  SetCurrency();
}

// Runs inside DestroyImmediate, which is why the leaving handlers call ShowMapRoot first: the map
// is then active when its clip starts.
void WinOrLosePanel::OnDestroy() {
  if (engine::GameObject* map = MapRoot())
    PlayClip(map->GetComponent<engine::Animation>(), "EnterMapViewAni", 0.7f);
}

// The map root is the first child of the panel's parent. Null without a parent, or when the panel
// itself is that first child, so the panel never takes itself for the map.
engine::GameObject* WinOrLosePanel::MapRoot() const {
  engine::Transform* parent = GetTransform()->GetParent();
  if (!parent || parent->GetChildCount() == 0) return nullptr;
  engine::GameObject* first = parent->GetChild(0)->GetGameObject();
  return first == GetGameObject() ? nullptr : first;
}

void WinOrLosePanel::ShowMapRoot() { Show(MapRoot(), true); }

void WinOrLosePanel::SendReady() {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Ready>();
}

void WinOrLosePanel::SetCurrency() {
  if (engine::Text* t = CoinTxt.Get()) t->SetText(Global::CurrencyScaleConversion(kelvo::Player::Instance().GetDollars()));
}

void WinOrLosePanel::SetScrollViewActive(bool on) {
  if (UnlockPanel3D* view = unlockPanel3D.Get()) view->SetscrollView3DActive(on);
}

// --- the result ------------------------------------------------------------------------------

void WinOrLosePanel::showWinOrLose(const KT::Data::PlayerShootParam& results, engine::Action<> job) {
  // Kept as a copy because the button handlers read winLose long after this call has returned.
  param_ = results;
  auto music = [] { KT::Sound::SoundManager::Instance().Play("BGM_LOBBY", KT::Sound::MuteType::BG, true, 1.0f); };
  if (results.winLose != KT::Data::WinOrLose::Win) {
    if (engine::Text* t = txtScoreFail.Get()) t->SetText(std::to_string(results.score));
    PlaySound("SE_RESULT_LOSE");
    kelvo::Game::DelayedCall(engine::Action<>(music), 1.5f, this);
    PlayClip(animation.Get(), "FailAnimationNew");
  } else {
    PlaySound("SE_CLASSIC_RESULT_WIN");
    kelvo::Game::DelayedCall(engine::Action<>(music), 1.0f, this);
    ParachuteCheck(currLevel);
    // RewardItems must run before the 1.3 s call, which does nothing unless isUnlock is set, and
    // InitSliderVaule before the 1.0 s call, which needs the sliderAnimation it stores.
    RewardItems(currLevel);
    // Winning level 12 with MaxLevel 12 sets the bar to 12 and lets the 1.0 s call animate that
    // step. Replaying level 5 with MaxLevel 12 sets it to 13, and no step follows.
    InitSliderVaule(currLevel == MaxLevel ? currLevel : MaxLevel + 1);
    PlayClip(winAni.Get(), "WinRewardAni");
    kelvo::Game::DelayedCall(engine::Action<>(this, [this] {
                               if (currLevel == MaxLevel) CurrCuttingAniPlay(currLevel);
                             }),
                             1.0f);
    kelvo::Game::DelayedCall(engine::Action<>(this, &WinOrLosePanel::UnlockShow), 1.3f);
  }
  // After a win Replay runs this job; after a loss enterLevelOnClick does, provided physicalVaule
  // is above zero.
  doJob = std::move(job);
}

void WinOrLosePanel::ParachuteCheck(std::int32_t level) {
  Show(btnReward.Get(), false);
  kelvo::AdManager* ads = kelvo::AdManager::instance();
  // The shared count may still be 5 here; that showing raises it to 6, which blocks the next one.
  if (level < 15 || !ads || !ads->HasLoadedRewardedAd() || UIManager::RewardExhibitionCount() > 5) return;
  const std::string digits = std::to_string(level);
  const char last = digits.back();
  // Level 15 is certain to show the offer while it is also the highest level. Otherwise levels
  // ending in 6 or 0 are left out, and the rest need a draw of at most 2.5 between 1 and 10.01,
  // about one in six if the draw is even.
  const bool show = (level == 15 && MaxLevel == 15) ||
                    (last != '6' && last != '0' && engine::Random::Range(1.0f, 10.01f) <= 2.5f);
  if (!show) return;
  UIManager::RewardExhibitionCount(UIManager::RewardExhibitionCount() + 1);
  Show(btnReward.Get(), true);
  PlayClip(animation.Get(), "WinRewardParachute", 0.2f);
}

void WinOrLosePanel::RewardItems(std::int32_t level) {
  kelvo::TableData* tables = Tables();
  const kelvo::LevelDefine* row = tables ? tables->GetLevelByID(level) : nullptr;
  // A missing row is parsed as an empty string. With no items the function returns early, so
  // isUnlock stays unset and the win buttons are not hidden.
  const std::vector<RewardedItem> items = RewardedItem::GetRewardedItem(row ? row->rewardedItems : std::string());
  if (items.empty()) return;
  // The first item decides how the whole list is treated.
  if (items.front().type == static_cast<std::int32_t>(Global::RewardedItemType::CurrencyItem)) {
    itemType = 1;
    dollarsReward = diamondReward = 0;
    // Sums by subType: items of 100 and 50 with subType 1 and 5 with subType 2 give 150 dollars
    // and 5 diamonds. Other subTypes are logged and add nothing.
    for (const RewardedItem& item : items) {
      if (item.subType == 1) dollarsReward += item.num;
      else if (item.subType == 2) diamondReward += item.num;
      else engine::Log::Error("can not found this type of reward");
    }
  } else if (items.front().type == static_cast<std::int32_t>(Global::RewardedItemType::WeaponItem)) {
    itemType = 0;
    std::vector<std::int32_t> ids;
    // Weapons that IsAdRewardWeapon reports are left out, so the carousel can be handed an empty
    // list.
    for (const RewardedItem& item : items)
      if (item.type == static_cast<std::int32_t>(Global::RewardedItemType::WeaponItem) &&
          !UIManager::IsAdRewardWeapon(item.subType))
        ids.push_back(item.subType);
    if (UnlockPanel3D* view = unlockPanel3D.Get()) view->BatchActive(ids);
  }
  // From here the player has no win buttons until UnlockShow shows them again, so the two must
  // stay paired.
  isUnlock = true;
  ShowWinButtons(false);
}

void WinOrLosePanel::ShowWinButtons(bool shown) {
  Show(replay_Win.Get(), shown);
  Show(NextLevelBtn.Get(), shown);
  Show(btnBack.Get(), shown);
}

void WinOrLosePanel::UnlockShow() {
  if (!isUnlock) return;
  UnlockProgressInfo* bar = currLevel <= 20 ? sliderOne.Get() : sliderSecond.Get();
  const TreasureBoxAni open = currLevel > 80 ? TreasureBoxAni::BoxOpen : TreasureBoxAni::CoverOpen;
  // All later steps are timed from this length: with 3 s the sounds come at 1.0 s and 1.5 s and
  // the rewards at 3.1 s. Without a bar it is 0, and the rewards still appear after 0.1 s.
  const float t = bar ? bar->PlayAni(open) : 0.0f;
  kelvo::Game::DelayedCall(engine::Action<>([] { PlaySound("SE_OPEN_BOX"); }), t / 3.0f, this);
  kelvo::Game::DelayedCall(engine::Action<>([] { PlaySound("SE_MISSION_BRONZE"); }), t * 0.5f, this);
  kelvo::Game::DelayedCall(engine::Action<>(this, [this] {
                             if (UnlockPanel3D* view = unlockPanel3D.Get()) {
                               view->GetGameObject()->SetActive(true);
                               // itemType 0 means weapons, which RewardItems has already given to
                               // the view; any other value pays out the sums.
                               if (itemType != 0) view->RewardCurrency(dollarsReward, diamondReward);
                               else view->PopupAni();
                             }
                             // Outside the view check, so the buttons return even when there is no
                             // unlock view.
                             ShowWinButtons(true);
                           }),
                           t + 0.1f);
}

// --- progress bar ----------------------------------------------------------------------------

void WinOrLosePanel::InitSliderVaule(std::int32_t level) {
  // Level 20 still belongs to the first bar and 21 starts the second. The level may be MaxLevel +
  // 1, not the one just played.
  UnlockProgressInfo* bar = level > 20 ? sliderSecond.Get() : sliderOne.Get();
  if (!bar) return;
  const std::int32_t frame = bar->SetButtonInfo(level);
  ComputeInitialvalue(bar->GetGameObject(), frame);
  bar->GetGameObject()->SetActive(true);
}

void WinOrLosePanel::ComputeInitialvalue(engine::GameObject* bar, std::int32_t frame) {
  engine::Animation* anim = bar ? bar->GetComponent<engine::Animation>() : nullptr;
  // Stored before the clip check, so it can refer to an animation without a clip;
  // PlayCuttingAnimation therefore checks again.
  sliderAnimation = anim;
  if (!anim || !anim->GetClip()) return;
  // Cuts the clip from its start to the wanted frame; played at a huge speed, the cut reaches its
  // end almost at once and leaves the bar there.
  anim->AddClip(anim->GetClip(), "cutClip_", 0, frame);
  PlayClip(anim, "cutClip_", 10000.0f);  // jumps to the frame
}

// Zero-based place of a level in its block: with block 20, level 41 gives 0 and level 40 gives 19,
// because a remainder of 0 counts as the block's last level.
std::int32_t WinOrLosePanel::CalculateStartFram(std::int32_t block, std::int32_t level) {
  const std::int32_t s = level % block;
  return (s == 0 ? block : s) - 1;
}

void WinOrLosePanel::CurrCuttingAniPlay(std::int32_t level) {
  if (!sliderAnimation) return;
  const std::int32_t block = level <= 20 ? 10 : 20;
  // Each level takes seven frames of the bar clip, counted anew in each block. Level 13 is third
  // in its block of 10 and plays frames 14 to 21; level 45 is fifth in its block of 20 and plays
  // 28 to 35.
  const std::int32_t s = level % block == 0 ? block : level % block;
  PlayCuttingAnimation(7 * s - 7, 7 * s);
}

void WinOrLosePanel::PlayCuttingAnimation(std::int32_t startFrame, std::int32_t endFrame) {
  engine::Animation* anim = sliderAnimation.Get();
  if (!anim || !anim->GetClip()) return;
  // Uses a different name from the "cutClip_" that set the starting frame, so that cut is not
  // replaced.
  anim->AddClip(anim->GetClip(), "cutClip", startFrame, endFrame);
  PlayClip(anim, "cutClip", 0.2f);
}

// Tests only whether a saved key with the weapon's table name exists, not what is stored under it;
// an unknown id gives false.
bool WinOrLosePanel::getWeaponState(std::int32_t weaponId) {
  kelvo::TableData* tables = Tables();
  const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(weaponId) : nullptr;
  return row && engine::PlayerPrefs::HasKey(row->name);
}

// --- buttons and the way on ------------------------------------------------------------------

void WinOrLosePanel::enterLevelOnClick() {
  ShowMapRoot();
  if (param_.winLose == KT::Data::WinOrLose::Win) {
    LevelSwitch(currLevel + 1);
  } else if (PhysicalContrl::physicalVaule() <= 0) {
    LevelSwitch(currLevel);
  } else if (doJob) {
    doJob();
  }
}

void WinOrLosePanel::Replay() {
  ShowMapRoot();
  if (param_.winLose == KT::Data::WinOrLose::Win && doJob) doJob();
}

void WinOrLosePanel::BackBtnOnClick() {
  // While this flag is set, back closes just the unlock view and the panel stays.
  if (isUnlockWeapon) {
    if (UnlockPanel3D* view = unlockPanel3D.Get()) engine::Object::Destroy(view->GetGameObject());
    return;
  }
  ShowMapRoot();
  // The panel is gone after this line, so nothing below may touch a member; SendReady is static
  // for that reason.
  engine::Object::DestroyImmediate(GetGameObject());
  SendReady();
}

void WinOrLosePanel::LevelSwitch(std::int32_t level) {
  // Must come before the destroy, being a member call. The work it queues captures the level by
  // value and calls static functions.
  OnPhysicalVauleNone(level);
  engine::Object::DestroyImmediate(GetGameObject());
  SendReady();
}

void WinOrLosePanel::OnPhysicalVauleNone(std::int32_t level) {
  kelvo::TableData* tables = Tables();
  const auto rows = static_cast<std::int32_t>(tables ? tables->ChallengeData.size() : 0);
  // With 100 rows, level 99 passes and 100 becomes 99; a missing or empty table leaves the level
  // as it is.
  if (rows > 0 && level >= rows) level = rows - 1;
  // The handle is shared through UIManager, so an earlier delay is cancelled before cor() is
  // overwritten.
  UIManager::CancelCurrCoroutine();
  // Not bound to the panel: it is gone by the time the delay runs out.
  UIManager::cor() = kelvo::Game::DelayedCall(engine::Action<>([level] {
                                              AfterEntryDelay(level);
                                              UIManager::CancelCurrCoroutine();
                                            }),
                                            EntryDelay);
}

void WinOrLosePanel::AfterEntryDelay(std::int32_t level) {
  kelvo::TableData* tables = Tables();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(level) : nullptr;
  kelvo::Player& player = kelvo::Player::Instance();
  // Tested first, so it wins over the fixed gifts: if the assessment level is 25,
  // OnPromptEvaluation offers weapon 16 with free false, while the branch below would pass true.
  if (row && player.GetAssessmentLevel() == row->ID) {
    OnPromptEvaluation(level);
  } else if (level == 25 && player.GetWeaponState(16) == kelvo::WeaponState::Lock) {
    GiftPanel(level, 16, true);
  } else if (level == 38 && player.GetWeaponState(2) == kelvo::WeaponState::Lock) {
    GiftPanel(level, 2, true);
  } else {
    CreatEnterPanel(level);
  }
}

void WinOrLosePanel::GiftPanel(std::int32_t level, std::int32_t weapon, bool free) {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(GiftPanelPath, "", KT::Loader::ResCacheMode(5));
  GivingWeaponsPanel* panel = tmpl ? engine::Instantiate(tmpl)->GetComponent<GivingWeaponsPanel>() : nullptr;
  if (!panel) {
    engine::Log::Error(std::string("WinOrLosePanel: the gift panel \"") + GiftPanelPath + "\" does not load");
    return;
  }
  panel->level = level;
  // A weapon of 0 selects the currency gift, and free is then ignored. The level is set on the
  // panel beforehand in both cases.
  if (weapon > 0) {
    panel->OnGiveWeapon(weapon, free);
  } else {
    panel->isWeapon = false;
    panel->OnGiveCurrency();
  }
}

void WinOrLosePanel::OnPromptEvaluation(std::int32_t level) {
  kelvo::Player& player = kelvo::Player::Instance();
  // The currency gift needs level 7 to be the first one not yet passed and no "AlreadyReceived"
  // key; otherwise level 7 falls through to the rating prompt.
  if (level == 7 && player.GetMaxlevel() == 6 && !engine::PlayerPrefs::HasKey("AlreadyReceived"))
    GiftPanel(level, 0, false);
  else if (level == 25 && player.GetWeaponState(16) == kelvo::WeaponState::Lock)
    GiftPanel(level, 16, false);
  else
    EvaluatePromptView::Show(nullptr, level);
}

void WinOrLosePanel::CreatEnterPanel(std::int32_t level) {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(EnterPanelPath, "", KT::Loader::ResCacheMode(5));
  EnterViewPanel* view = tmpl ? engine::Instantiate(tmpl)->GetComponent<EnterViewPanel>() : nullptr;
  if (!view) {
    engine::Log::Error(std::string("WinOrLosePanel: the entry panel \"") + EnterPanelPath + "\" does not load");
    return;
  }
  kelvo::TableData* tables = Tables();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(level) : nullptr;
  // A timed level already passed pays once: its entry shows the next level.
  if (row && row->ConstraintType == 1 && kelvo::Player::Instance().GetMaxlevel() >= level)
    if (const kelvo::ChallengeDataDefine* next = tables->GetChallengeDataByID(level + 1)) row = next;
  // Keeps its default challenge data when the level has no row; the entry view is opened all the
  // same.
  StageWrapperData wrapper;
  if (row) wrapper.challengeData = *row;
  // The callback is a static function because the result panel that led here may already be
  // destroyed.
  view->showEnterView(wrapper, engine::Action<StageWrapperData*>(&WinOrLosePanel::worker));
}

void WinOrLosePanel::worker(StageWrapperData* wrapper) { GivingWeaponsPanel::worker(wrapper); }

void WinOrLosePanel::OnClickReward() {
  Show(settle.Get(), true);
  // Hidden on the first click, so the button cannot start the settlement twice.
  Show(btnReward.Get(), false);
  if (CountdownSettlement* s = settle.Get()) {
    s->isWinPanel = true;
    // Flag and currency are set before the entry animation starts.
    s->ThreeStarCurrency(currLevel);
    s->PalyEnterAni();
  }
}
