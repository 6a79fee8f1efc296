/*
 * Runs the clock of a timed battle and draws it. Messages registered in Init drive the panel: one
 * plays the countdown clip, and the delayed call at its end sets s_isStartTimer. From then on
 * Update takes frame time off the battle data source's currentBattleTime, while UpdateBattleTimer
 * redraws text and bar from that source. Another message stops the clock, plays the time-out clip
 * and then calls EndTimerGame. Both clips share s_workCoroutine, so starting either cancels the
 * other's pending step. Coin pop-ups come from the object pool and stay in s_coroutineList until
 * their clip ends or the panel exits.
 */
#include "game/battle_ui/BattleTimerPanelController.h"

#include <any>
#include <cmath>

#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/shooting/CountDownStart.h"
#include "game/shooting/HudLookups.h"
#include "game/battle_ui/SwitchWeaponPanelController.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/data/GlobalDataSource.h"
#include "game/loading/SoundManager.h"
#include "game/menus/ShootQuitPanelController.h"

namespace {

using Tag = Vanto::GlobalConstans::UITag;

void PlayEffect(const std::string& name) {
  KT::Sound::SoundManager::Instance().Play(name, KT::Sound::MuteType::SoundEff, false, 1.0f);
}

// Takes the start countdown the battle view asked for. The view's CountDownStart need not be
// the first one in the world (another copy of the battle UI root can come before it), so
// every one is asked: only the one the view marked is pending.
bool TakePendingCountDown() {
  bool pending = false;
  // The call stands left of ||, so it runs even when pending is already true. The other way round,
  // short-circuiting would skip the remaining objects and could leave a mark that starts a
  // countdown later.
  for (CountDownStart* start : engine::GameObject::FindObjectsOfType<CountDownStart>(true))
    pending = start->TakePendingCountDown() || pending;
  return pending;
}

}  // namespace

void BattleTimerPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  mMenuBtn = hud::ComponentAt<engine::Button>(root, "MenuBtn");
  mSwitchWeaponBtn = hud::ComponentAt<engine::Button>(root, "SwitchWeaponBtn");
  mCancelBtn = hud::ComponentAt<engine::EventTrigger>(root, "CancelBtn");
  s_timerText = hud::ComponentAt<engine::Text>(root, "Line/Line (1)/Content");
  s_lineRect = hud::ComponentAt<engine::RectTransform>(root, "Line/Line (1)/Line (2)");
  s_oclockPointer = hud::ComponentAt<AutoUIRotate>(root, "Line/Line (1)/Image (1)/Image (2)");
  s_buffRoot = hud::ChildAt(root, "BufferManager");
  s_goldBuffer = hud::ComponentAt<AutoLoadMiniPrefab>(root, "BufferManager/GoldBuffer");
  // Both ends of the badge's slide are read once from marker objects in the template; a missing
  // marker leaves its end at the local origin.
  if (engine::GameObject* start = hud::ChildAt(root, "BufferManager/GoldBufferPointStart"))
    goldBufferStart = start->GetTransform()->GetLocalPosition();
  if (engine::GameObject* end = hud::ChildAt(root, "BufferManager/GoldBufferPointEnd"))
    goldBufferEnd = end->GetTransform()->GetLocalPosition();
  s_countDownAnimation = hud::ComponentAt<engine::Animation>(root, "CountDownBegan");
  s_goRoot = hud::ChildAt(root, "CountDownBegan/BG");
  s_timeOutRoot = hud::ChildAt(root, "CountDownBegan/TimeOut");

  if (engine::Button* menu = mMenuBtn.Get()) {
    menu->onClick.RemoveAllListeners();
    menu->onClick.AddListener(Bound([this] { OnClickMenuBtn(); }));
  }
  if (engine::Button* weapon = mSwitchWeaponBtn.Get()) {
    weapon->onClick.RemoveAllListeners();
    weapon->onClick.AddListener(Bound([this] { OnClickSwitchWeaponBtn(); }));
  }
  if (engine::EventTrigger* cancel = mCancelBtn.Get()) {
    // The cancel itself is the shooter's (a touch that ends on "Finish"); the entries stay empty.
    cancel->triggers.clear();
    cancel->Get(engine::EventTriggerType::PointerEnter);
    cancel->Get(engine::EventTriggerType::PointerExit);
  }
  s_coroutineList.clear();

  using M = Message;
  // The message alone is reason to start, so the result is ignored. The mark is still taken, or
  // the next OnEnter would find it and start the countdown again.
  p_messageEventDic[M::OpenTimerAnimation] = [this] {
    TakePendingCountDown();
    OpenAnimation();
  };
  p_messageEventDic[M::UpdateBattleTimer] = [this] {
    SetProgress();
    SetTimerShow();
  };
  p_messageEventDic[M::AddGoldUI] = [this] { CreatGoldUI(); };
  p_messageEventDic[M::OpenEndTimerAnimation] = [this] { OpenEndAnimation(); };
  p_messageEventDic[M::OpenCancelBtn] = [this] { IsShowCancel(true); };
  p_messageEventDic[M::CloseCancelBtn] = [this] { IsShowCancel(false); };
}

// Puts the reused panel back to its state before the countdown: clock stopped, hand upright, bar
// full. The clock stays stopped until OpenAnimation's delayed call starts it.
void BattleTimerPanelController::OnEnter() {
  s_isStartTimer = false;
  SetClockHand(false);
  if (AutoUIRotate* hand = s_oclockPointer.Get())
    hand->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (engine::RectTransform* bar = s_lineRect.Get()) bar->SetOffsetMax({0.0f, bar->GetOffsetMax().y});
  SetTimerShow();
  SetGoldBuffer();
  BattleDataSource& battle = BattleDataSource::Instance();
  battle.CalculationData();
  // With a single weapon there is nothing to switch to. The flag is kept because IsShowCancel
  // needs it to decide whether the button may come back.
  s_isNeedSwitchWeapon = battle.weaponDataArray.size() > 1;
  if (engine::Button* weapon = mSwitchWeaponBtn.Get())
    hud::SetActive(weapon->GetGameObject(), s_isNeedSwitchWeapon);
  // The battle was ready before this panel opened: its countdown message found no panel.
  if (TakePendingCountDown()) OpenAnimation();
}

void BattleTimerPanelController::Update() {
  if (s_isStartTimer) {
    BattleDataSource& battle = BattleDataSource::Instance();
    battle.currentBattleTime(battle.currentBattleTime() - engine::Time::GetDeltaTime());
  }
  if (s_isGoldBuffMove) {
    // Progress is a fraction of the whole move: at a move time of 1 second, a frame of 0.02 s adds
    // 0.02, so the slide takes about 50 frames.
    s_goldBuffMoveProgress += engine::Time::GetDeltaTime() / s_goldBuffMoveUseTime;
    AutoLoadMiniPrefab* badge = s_goldBuffer.Get();
    if (s_goldBuffMoveProgress < 1.0f) {
      if (badge)
        badge->GetTransform()->SetLocalPosition(goldBufferStart +
                                                (goldBufferEnd - goldBufferStart) * s_goldBuffMoveProgress);
    } else {
      // The last frame usually overshoots 1, so the badge is set exactly on its end point instead
      // of being interpolated past it.
      if (badge) badge->GetTransform()->SetLocalPosition(goldBufferEnd);
      s_isGoldBuffMove = false;
    }
  }
}

// Each pop-up's call is cancelled before its object is parked; left pending, it would park the
// object a second time, perhaps while in use again. Cancelling s_workCoroutine keeps a closed
// panel from starting the clock or ending the game.
void BattleTimerPanelController::OnExit() {
  for (CreatUIData& popUp : s_coroutineList) {
    kelvo::Game::CancelCall(popUp.coroutine);
    hud::ParkInPool(popUp.target.Get());
  }
  s_coroutineList.clear();
  kelvo::Game::CancelCall(s_workCoroutine);
  s_workCoroutine = {};
  hud::SetActive(s_goRoot.Get(), false);
}

// Rounds down: 75.9 gives 75, split into 1 minute and 15 seconds, and anything under one second
// already shows as zero. Infinity also counts as none left.
std::string BattleTimerPanelController::TimerText(float secondsLeft) {
  // Whole seconds; a negative or not-a-number time shows as none left.
  const float whole = std::isfinite(secondsLeft) ? std::floor(std::max(secondsLeft, 0.0f)) : 0.0f;
  const auto s = static_cast<std::int32_t>(std::min(whole, 2147483647.0f));
  return BattleDataSource::NumberFormatConversion(s / 60, 2) + ":" +
         BattleDataSource::NumberFormatConversion(s % 60, 2);
}

void BattleTimerPanelController::SetTimerShow() {
  hud::SetText(s_timerText.Get(), TimerText(BattleDataSource::Instance().currentBattleTime()));
}

// Moves only the bar's right end and keeps its y offset. With a quarter of the time left, BarEnd
// gives -360 * 0.75 = -270.
void BattleTimerPanelController::SetProgress() {
  engine::RectTransform* bar = s_lineRect.Get();
  if (!bar) return;
  const float p = BattleDataSource::Instance().remainingTimePercentage();
  bar->SetOffsetMax({BarEnd(p), bar->GetOffsetMax().y});
}

// A multiplier of 1 or less hides the badge and stops its slide. From 2 up the badge goes back to
// the start point first, since an earlier battle may have left it at the end.
void BattleTimerPanelController::SetGoldBuffer() {
  const std::int32_t multiple = GlobalDataSource::Instance().goldMultiple;
  if (multiple <= 1) {
    hud::SetActive(s_buffRoot.Get(), false);
    s_isGoldBuffMove = false;
    return;
  }
  hud::SetActive(s_buffRoot.Get(), true);
  if (AutoLoadMiniPrefab* badge = s_goldBuffer.Get()) {
    badge->SetData({std::any(std::string("x") + std::to_string(multiple))});
    badge->GetTransform()->SetLocalPosition(goldBufferStart);
  }
  s_isGoldBuffMove = true;
  s_goldBuffMoveProgress = 0.0f;
}

// Switches the rotating component, not its object, so a stopped hand stays visible at its last
// angle.
void BattleTimerPanelController::SetClockHand(bool turning) {
  if (AutoUIRotate* hand = s_oclockPointer.Get()) hand->SetEnabled(turning);
}

// The clock starts when the clip ends, not when it begins. A repeated call cancels the earlier
// wait, so the clock can't start in the middle of the restarted clip.
void BattleTimerPanelController::OpenAnimation() {
  hud::SetActive(s_goRoot.Get(), true);
  hud::SetActive(s_timeOutRoot.Get(), false);
  const float length = hud::PlayClip(s_countDownAnimation.Get(), s_countDownStartAnimationName);
  kelvo::Game::CancelCall(s_workCoroutine);
  engine::Action<> started = Bound([this] {
    s_workCoroutine = {};
    s_isStartTimer = true;
    SetClockHand(true);
    hud::SetActive(s_goRoot.Get(), false);
  });
  s_workCoroutine = kelvo::Game::DelayedCall(started, length, p_root.Get());
}

void BattleTimerPanelController::OpenEndAnimation() {
  hud::SetActive(s_goRoot.Get(), false);
  hud::SetActive(s_timeOutRoot.Get(), true);
  const float length = hud::PlayClip(s_countDownAnimation.Get(), s_timeOutAnimationName);
  // The clock stops as the clip begins, so no time runs off while it plays. Cancelling the pending
  // call below matters too: a countdown still waiting would set this flag again.
  s_isStartTimer = false;
  SetClockHand(false);
  kelvo::Game::CancelCall(s_workCoroutine);
  engine::Action<> ended = Bound([this] {
    s_workCoroutine = {};
    hud::SetActive(s_timeOutRoot.Get(), false);
    BattleDataSource::Instance().EndTimerGame();
  });
  s_workCoroutine = kelvo::Game::DelayedCall(ended, length, p_root.Get());
}

void BattleTimerPanelController::CreatGoldUI() {
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  engine::GameObject* root = p_root.Get();
  if (!pool || !root) return;
  engine::GameObject* item =
      pool->Pop({Vanto::ObjectPool::PoolType::UI_Game, Vanto::GlobalConstans::Name(Tag::GoldUIItem)},
                Vanto::GlobalConstans::uiPathDic().at(Tag::GoldUIItem));
  if (!item) return;
  BattleDataSource& battle = BattleDataSource::Instance();
  // Parenting comes before SetPosition: with false the item keeps its local placement, so a world
  // position set earlier would shift with the new parent.
  item->GetTransform()->SetParent(root->GetTransform(), false);
  hud::SetText(hud::ComponentAt<engine::Text>(item, "Content"), std::to_string(battle.goldUIValue));
  item->GetTransform()->SetPosition(battle.goldUIPosition);
  const float length = BattleDataSource::AnimationPlay(item->GetComponent<engine::Animation>());
  engine::Ref<engine::GameObject> held(item);
  // The record is dropped before the object goes back to the pool, so OnExit can't park the same
  // object again. The captured reference tells which record belongs to this pop-up.
  engine::Action<> giveBack = Bound([this, held] {
    std::erase_if(s_coroutineList, [&held](const CreatUIData& d) { return d.target == held; });
    hud::ParkInPool(held.Get());
  });
  CreatUIData record;
  record.target = held;
  record.coroutine = kelvo::Game::DelayedCall(giveBack, length, root);
  s_coroutineList.push_back(std::move(record));
}

// The cancel and weapon-switch buttons take turns: showing one hides the other. With one weapon
// the switch button is left alone and stays hidden.
void BattleTimerPanelController::IsShowCancel(bool isShow) {
  if (engine::EventTrigger* cancel = mCancelBtn.Get()) hud::SetActive(cancel->GetGameObject(), isShow);
  if (s_isNeedSwitchWeapon)
    if (engine::Button* weapon = mSwitchWeaponBtn.Get()) hud::SetActive(weapon->GetGameObject(), !isShow);
}

void BattleTimerPanelController::OnClickMenuBtn() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<ShootQuitPanelController>(Tag::ShootQuit);
  PlayEffect("UI_BUTTON");
}

void BattleTimerPanelController::OnClickSwitchWeaponBtn() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<SwitchWeaponPanelController>(Tag::SwitchWeapon);
  PlayEffect("UI_BUTTON");
}
