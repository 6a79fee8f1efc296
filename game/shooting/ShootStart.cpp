// The battle's start and flow on the view side: the battle scene's Init (UI root, "sready"),
// the round setup the mediator asks for (target group, field, targets, wind, the shooter's
// rig), round and wave starts, the wind cadence, reload and fill between shots and waves, the
// level timer and the settlement.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/battle/BattleHooks.h"
#include "game/core/LayerHooks.h"
#include "game/shooting/ShootingHooks.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/OrrinUtils.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/Global.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "game/data/RewardRandomInfo.h"
#include "game/data/ShootData.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/TouchTipsManager.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/InputManager.h"
#include "game/shooting/RoundFactorGCfg.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/targets/RoundTarget.h"
#include "game/core/Vanto/ArabicFixer.h"

namespace {

using Tag = Vanto::GlobalConstans::UITag;
using Message = Vanto::GlobalConstans::UIMessageContent;
using Drag = KT::Util::DragProcessor;

constexpr std::int32_t kShotgun = static_cast<std::int32_t>(Global::WeaponType::Shotgun);
constexpr float kStatementDelay = 1.0f;
// Added to the reward delay before a timed level's clock runs: after a weapon reward that is 2 + 3
// = 5 seconds from the moment the shooter is ready.
constexpr float kTimerStartDelay = 3.0f;
constexpr float kWeaponRewardDelay = 2.0f;

kelvo::TableData* Tables() { return DataManager::Instance().csvData.get(); }

// Null when the tables are not there, so test the result before reading a column.
const kelvo::LevelDefine* LevelRow(std::int32_t id) {
  kelvo::TableData* tables = Tables();
  return tables ? tables->GetLevelByID(id) : nullptr;
}

void SendUI(Message message) {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->SendControllerMessage(message);
}

// The statement panels are opened by the run's battle panel hook.
void OpenPanel(Tag tag) { CallHook(&BattleHooks::openPanel, tag); }

// An empty handle is skipped, so a pause may come before the tween was ever made.
void SetPaused(const engine::TweenHandle& tween, bool paused) {
  if (!tween) return;
  if (paused)
    tween->Pause();
  else
    tween->Play();
}

}  // namespace

// --- the battle scene ----------------------------------------------------------------------

void Shoot::Init() {
  ++initCalls;
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(UI_ROOT, "", ShootView::TEMPLATE_MODE);
  // Returning here also skips the SReady event, which ShootMediator listens for, so no round setup
  // follows a failed load.
  if (!tmpl) {
    engine::Log::Error(std::string("Shoot: the battle UI root \"") + UI_ROOT + "\" did not load; the battle cannot start");
    return;
  }
  LoadFinished(tmpl);
}

// The UI root is instantiated without a parent, so it has to be destroyed explicitly together with
// the battle scene.
void Shoot::OnDestroy() {
  if (engine::GameObject* root = uiRoot.Get()) engine::Object::Destroy(root);
  uiRoot = nullptr;
}

// A repeated load replaces the earlier root. The camera and the shooter's transform are put in
// place before SReady goes out, because the setup that follows reads mTransShooter in LoadScene.
void Shoot::LoadFinished(engine::GameObject* tmpl) {
  if (engine::GameObject* old = uiRoot.Get()) engine::Object::Destroy(old);
  engine::GameObject* root = engine::Instantiate(tmpl);
  uiRoot = root;
  ShootView* view = root->GetComponentInChildren<ShootView>();
  if (engine::Canvas* canvas = root->GetComponentInChildren<engine::Canvas>()) {
    canvas->worldCamera = uiCamera.Get();
    canvas->planeDistance = 1.0f;
  }
  if (view) view->mTransShooter = mTranShooter;
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::SReady>();
}

// --- loading -------------------------------------------------------------------------------

engine::Action<> ShootView::Bound(void (ShootView::*method)()) { return engine::Action<>(this, method); }

// Without a mediator the view falls back to the player record of the shared battle data.
PlayerInfo* ShootView::CurPlayer() const { return mMediator ? mMediator->CurPlayer() : &BattleDataSource::Instance().curPlayer(); }

// The flow treats 0 as a level without waves: rounds start directly and OnWaveChange returns at
// once.
std::int32_t ShootView::MaxRound() const { return mMediator ? mMediator->MaxRound() : 0; }

bool ShootView::IsTimeLevel() const {
  return proChallengData.ConstraintType == static_cast<std::int32_t>(Global::Enum_ConstraintType::Time);
}

bool ShootView::IsShotgunLevel() const { return CurPlayer()->weaponType() == kShotgun; }

// initedArrowCnt 0 means no limit.
std::int32_t ShootView::BulletsLeft() const {
  // With initedArrowCnt 20 and curArrow 14 the answer is 6.
  const PlayerInfo* p = CurPlayer();
  return p->initedArrowCnt > 0 ? p->initedArrowCnt - BattleDataSource::Instance().curArrow() : PlayerInfo::UNLIMITED_CLIP;
}

// The order matters: the managers and the target group must exist before LoadScene uses them, and
// sceneDone must be stored before LoadScene calls it. The finished callback therefore runs before
// loadUI has set up the magazine, the score bar and the stage text.
void ShootView::StartLoad(engine::Action<> finished, const kelvo::ChallengeDataDefine& challenge,
                          const kelvo::FieldDataDefine& field, const kelvo::FieldShapeDataDefine& shape) {
  proChallengData = challenge;
  fieldMgr = std::make_unique<FieldManager>();
  windMgr = &WindManager::Instance();
  windMgr->Init(50);
  targetMgr = TargetManager::Instance(mMediator);
  sceneDone = std::move(finished);

  // One target group per battle: a view loaded again replaces its own, and the view's end
  // takes it along (ShootView::OnDestroy).
  if (engine::Transform* old = transTarget.Get()) engine::Object::Destroy(old->GetGameObject());
  engine::GameObject* group = engine::GameObject::Create("TargetGroup");
  transTarget = group->GetTransform();
  // The group stands at the level's position plus its offset, so posX 2 with offsetX 0.5 puts it
  // at 2.5. Without a level row neither the transform nor weaponType is set here.
  if (const kelvo::LevelDefine* level = LevelRow(challenge.ID)) {
    weaponType = level->fittedWeapon;
    transTarget->SetPosition(
        glm::vec3(level->posX + level->offsetX, level->posY + level->offsetY, level->posZ + level->offsetZ));
    transTarget->SetLocalEulerAngles(glm::vec3(level->rotX, level->rotY, level->rotZ));
  }
  std::string name = shape.ResourceName;
  // The parameter is an unsigned char because tolower is undefined for negative values. A
  // ResourceName "Desert" is looked up as "BG/desert".
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  LoadScene("BG/" + name, field, shape);
  loadUI(challenge);
  PrventMultipleCall::reset();
}

void ShootView::LoadScene(const std::string& name, const kelvo::FieldDataDefine& field,
                          const kelvo::FieldShapeDataDefine& shape) {
  // When no asset matches, the camera setup below receives an empty scene name and loading goes
  // on.
  const std::string sceneName = OrrinUtils::findAssetName(name, '@').value_or(std::string());
  if (UIWind_Indicator* wind = windUI.Get()) wind->OnInit();
  // The rig's own Shooter wins; if the rig or the component is missing, a shooter that was already
  // set is kept.
  if (engine::Transform* rig = mTransShooter.Get())
    if (Shooter* s = rig->GetGameObject()->GetComponent<Shooter>()) shooter = s;
  if (Shooter* s = shooter.Get()) {
    s->adjustCamera(sceneName, field);
    if (engine::Transform* track = s->camTrack.Get())
      if (auto* cam = track->GetGameObject()->GetComponent<LocalMoveCamera>()) cam->CameraTrackFinished = trackCameraEvent;
  }
  // The field loads before the targets because the target manager is handed mField as it stands
  // after this call.
  fieldMgr->Load(field, shape);
  targetMgr->load(field.RoundFactorGroupID, field.Mark, fieldMgr->mField.Get());

  // The battle loader hands the shooter its weapon arm only after the scene's Init returned.
  engine::Ref<ShootView> self(this);
  // Runs later on the main thread, so it holds a Ref and does nothing if the view or the shooter
  // has gone meanwhile. SetPlayer also receives OnShootReady, the step that leads to the countdown
  // or the first wave.
  auto setPlayer = [self] {
    ShootView* v = self.Get();
    Shooter* s = v ? v->shooter.Get() : nullptr;
    if (!s) return;
    s->SetPlayer(v->CurPlayer(), v->fieldMgr.get(), v, engine::Action<>(v, &ShootView::OnShootReady));
  };
  if (KT::Util::MonoAsyncTask* task = KT::Util::MonoAsyncTask::Instance())
    task->QueueOnMainThread(engine::Action<>(this, std::move(setPlayer)));

  if (sceneDone) sceneDone();

  // Wave and timed levels only prepare here: targets without isRealTarget are activated now, and
  // the round itself starts from the delayed calls of OnShootReady. Other levels start their round
  // at once.
  if (MaxRound() > 0 || IsTimeLevel()) {
    const std::int32_t round = CurPlayer()->curRound;
    for (TargetObject* t : targetMgr->GetRoundTargets(round))
      if (!t->isRealTarget) t->Activate();
    if (NewCrownSettle()) targetMgr->ActiveCoadjutress(0);
    if (MaxRound() > 0)
      if (TargetStateContrlUI* state = targetStateContrlUI.Get()) {
        state->GetGameObject()->SetActive(true);
        state->SetTargetCount(targetMgr.get(), round);
      }
  } else {
    RoundStart();
  }
  // Comes last because it attaches its handlers to the shooter found above.
  RegisterUI();
}

void ShootView::loadUI(const kelvo::ChallengeDataDefine& challenge) {
  const std::vector<std::int32_t>& c = challenge.Condition;
  if (MagazineClipController* clip = clipController.Get()) {
    const kelvo::LevelDefine* level = LevelRow(challenge.ID);
    clip->OnInit(challenge, level ? level->fittedWeapon : 0, CurPlayer());
  }
  // With MaxLevel 10 the levels 4 to 10 have a crown, while 3 and 11 do not.
  hasCrown = challenge.ID > 3 && Global::MaxLevel >= challenge.ID;
  if (!IsTimeLevel() && TargetScoreStar) {
    // The ScoreInfo is expected on the first child of the score bar; with any other layout
    // scoreView stays null and the thresholds are not shown.
    engine::Transform* first = TargetScoreStar->GetTransform()->GetChildCount() > 0
                                   ? TargetScoreStar->GetTransform()->GetChild(0)
                                   : nullptr;
    scoreView = first ? first->GetGameObject()->GetComponent<ScoreInfo>() : nullptr;
    // A row with fewer than three thresholds was logged by the mediator; the missing ones
    // show as never reached.
    auto at = [&c](std::size_t i) { return i < c.size() ? c[i] : ShootMediator::UNREACHED; };
    // Takes the copper and gold thresholds first, then copper, silver and gold in order: a row of
    // 60, 80, 100 is passed as 60, 100, 60, 80, 100.
    if (ScoreInfo* score = scoreView.Get()) score->Init(at(0), at(2), at(0), at(1), at(2), challenge.ID, hasCrown);
  }
  if (engine::Text* stage = textStage.Get())
    Vanto::ArabicFixer::FixText(stage, Global::GetLanguage(50001, "Stage") + ' ' + std::to_string(challenge.ID));
}

void ShootView::RegisterUI() {
  if (mMediator) {
    engine::Ref<ShootView> self(this);
    // The mediator keeps this function, so it holds a Ref instead of a bare pointer and answers
    // false once the view is gone.
    mMediator->doQuitWork = [self] {
      ShootView* view = self.Get();
      return view && view->ForceQuitWork();
    };
  }
  if (TouchTipsManager* tips = tipsMgr.Get()) {
    PauseManager* pause = pauseMgr.Get();
    // The slot is also written without a pause manager, so that no earlier action stays in it.
    tips->doQuitWork = pause ? engine::Action<>(pause, &PauseManager::QuitGame) : engine::Action<>();
  }
  Shooter* s = shooter.Get();
  if (!s) return;
  s->OnAssistant = engine::Action<float>(this, &ShootView::showAssistantView);
  s->OnAssistantPos = engine::Action<engine::Transform*>(this, &ShootView::setAssistantViewPos);
  // Kept in a member so that ForceQuitWork can compare the shooter's slot with it and clear the
  // slot only while it still holds this view's handler.
  aimHook_ = engine::Action<Shooter::Aiming_Status>(this, &ShootView::OnShooterAimStatusChanged);
  s->OnAimStatusChanged = aimHook_;
}

// Stops the battle's running parts before leaving: touch tips, input, aim handler, arrows and
// sounds. Missing objects are skipped, and the answer is true either way.
bool ShootView::ForceQuitWork() {
  ++quitWorks;
  if (TouchTipsManager* tips = tipsMgr.Get()) tips->interrupt();
  if (Shooter* s = shooter.Get()) {
    if (KT::Util::InputManager* in = s->input.Get()) in->Clear();
    if (s->OnAimStatusChanged == aimHook_) s->OnAimStatusChanged = nullptr;
    if (s->arrowManager) s->arrowManager->SafeClearAll();
  }
  KT::Sound::SoundManager::Instance().StopAll();
  return true;
}

// --- rounds and waves ----------------------------------------------------------------------

void ShootView::OnShootReady() {
  // Continues the start once the shooter has its player. A timed level runs its countdown first, a
  // wave level arms readyForRoundStart and schedules OnWaveChange, and a level with neither starts
  // its round now.
  const std::int32_t reward = RewardRandomInfo::CheckReward(proChallengData.ID);
  float delay = 0.0f;
  if (reward != RewardNone)
    if (BattleRewardWidget* ctrl = rewardCtrl.Get()) ctrl->OnObtainsTheReward();
  // Only a weapon reward holds up the start; after other rewards the delay stays 0.
  if (reward == RewardWeapon) delay = kWeaponRewardDelay;
  if (IsTimeLevel()) {
    if (CountDownStart* start = countDownstart.Get()) m_ani = start->PlayCountDownAni(delay);
    SendUI(Message::OpenTimerAnimation);
    engine::Ref<ShootView> self(this);
    auto startTimer = [self] {
      if (ShootView* v = self.Get()) {
        // The clock and the round start together, so no time is lost to the countdown.
        v->timerEnable = true;
        v->RoundStart();
      }
    };
    // The handle is kept so that OnPause can hold the start and OnDestroy can cancel it.
    m_ctrlDelayCall = engine::Tween::DelayedCall(delay + kTimerStartDelay, engine::Action<>(this, std::move(startTimer)));
  } else if (MaxRound() != 0) {
    readyForRoundStart = true;
  } else {
    RoundStart();
  }
  // readyForRoundStart is already set at this point; without it OnWaveChange would return without
  // doing anything.
  if (MaxRound() > 0) m_ctrlDelayCall = engine::Tween::DelayedCall(delay, Bound(&ShootView::OnWaveChange));
}

void ShootView::RoundStart() {
  const std::int32_t round = CurPlayer()->curRound;
  if (targetMgr) targetMgr->showRoundTarget(round);
  InitWind();
  // The entrance animation belongs to the battle's opening: once curArrow is above 0, later round
  // starts show their targets without it.
  if (BattleDataSource::Instance().curArrow() != 0 || !targetMgr) return;
  for (TargetObject* t : targetMgr->GetRoundTargets(round))
    if (engine::Animator* animator = t->animator.Get()) animator->SetBool("PlayAdmission", true);
}

void ShootView::InitWind() {
  // Starts skipped here are not counted, so the cadence below runs only over starts with wind
  // open.
  if (!kelvo::ContrastTest::OpenWind() || !IsOpenWindScrene()) return;
  const std::int32_t old = reCalcWindCount;
  reCalcWindCount = old + 1;
  if (old == -1) return;  // the round start at loading only counts
  PlayerInfo* player = CurPlayer();
  // These defaults hold without a level row: every counted start then draws, with both limits 0.
  float windMin = 0.0f, windMax = 0.0f;
  std::int32_t windChange = 1;
  if (const kelvo::LevelDefine* level = LevelRow(player->choosenFieldID)) {
    windMin = level->windMin;
    windMax = level->windMax;
    windChange = level->windChange;
  }
  // windChange 0: only the first counted start draws.
  const bool due = windChange == 0 ? reCalcWindCount == 1 : (reCalcWindCount - 1) % windChange == 0;
  // With windChange 3 the counts 1, 4 and 7 draw, since (4 - 1) % 3 is 0; with 1 each counted
  // start draws. On the other starts the wind is left as it is.
  if (!due) return;
  // The record is filled in by hand from the level's limits and the current round, in the form
  // CalcWind takes.
  RoundFactorGCfg record;
  record.ID = record.GroupID = player->curRound;
  record.Round = 0;
  record.WindRate = 90;
  // The casts drop the fraction: limits of 1.8 and 3.9 become 1 and 3.
  record.MinWindPower = static_cast<std::int32_t>(windMin);
  record.MaxWindPower = static_cast<std::int32_t>(windMax);
  record.TargetGroupID = std::to_string(player->curRound);
  WindManager& wind = windMgr ? *windMgr : WindManager::Instance();
  // The draw comes first because the indicator and the field below both read the activated wind
  // from the manager.
  wind.CalcWind(record);
  wind.currPlayRate = player->WindPowerRate();
  if (UIWind_Indicator* ui = windUI.Get()) ui->showWindUI(wind.getActivatedWind(), wind.getActivatedWindWithBuff());
  if (fieldMgr) fieldMgr->windTakeEffect(wind.getActivatedWind());
}

void ShootView::OnWaveChange() {
  // Both conditions are needed: the level has waves, and a shot, a refill or the battle's start
  // has left one waiting.
  if (MaxRound() <= 0 || !readyForRoundStart) return;
  const std::int32_t round = CurPlayer()->curRound;
  ShowWaveTips(round);
  BattleDataSource::Instance().wave(round);
  engine::Ref<ShootView> self(this);
  // The round is captured so that the HUD is set up for the same wave the tip announced, even
  // though this runs after the ready time.
  auto start = [self, round] {
    ShootView* v = self.Get();
    if (!v) return;
    // Cleared only now, so during the ready time the view still counts as waiting for a wave.
    v->readyForRoundStart = false;
    v->RoundStart();
    // Follows RoundStart, so the HUD and the battle data are set up after this wave's targets have
    // been shown.
    if (v->CurPlayer()->maxRoundIndex > 0 && v->targetMgr) {
      if (TargetStateContrlUI* state = v->targetStateContrlUI.Get()) state->OnWaveInit(*v->targetMgr, round);
      BattleDataSource::Instance().OnWaveInit(*v->targetMgr, round);
    }
  };
  const TargetStateContrlUI* state = targetStateContrlUI.Get();
  // Waits for the ready animation of the target counter, or 0 seconds without one. The handle lets
  // OnPause hold the wave and OnDestroy cancel it.
  ltdAniStart = engine::Tween::DelayedCall(state ? state->ReadyTime() : 0.0f, engine::Action<>(this, std::move(start)));
}

void ShootView::ShowWaveTips(std::int32_t round) {
  engine::GameObject* count = Global::isCnVersion ? waveCount_cn.Get() : waveCount_en.Get();
  engine::Text* text = Global::isCnVersion ? waveText_cn.Get() : waveText_en.Get();
  if (count) count->SetActive(true);
  // Rounds count from 0, so round 0 is shown as wave 1.
  if (text) text->text = std::to_string(round + 1);
  if (engine::Button* depot = weaponDepot.Get()) depot->SetInteractable(true);
  // The first wave's target count was already set in LoadScene.
  if (round != 0)
    if (TargetStateContrlUI* state = targetStateContrlUI.Get()) state->SetTargetCount(targetMgr.get(), round);
}

// The arm fills the clip; without an arm the fill is over at once.
void ShootView::StartFill(std::int32_t bullets) {
  Shooter* s = shooter.Get();
  ArmController* arm = s ? s->armCtrl.Get() : nullptr;
  // OnFillBulletsEnd has to be reached either way: for a shotgun it is the step that leads on to
  // the waiting wave.
  if (arm)
    arm->OnWeaponFill(bullets, nullptr, Bound(&ShootView::OnFillBulletsEnd));
  else
    OnFillBulletsEnd();
}

// Brings the shooter back to ready after a shot. The arrow is renewed or set back first; then a
// changed wave only readies the shooter, a clip with bullets reloads, and an empty clip is
// refilled. A pending rifle wave takes the reload or refill path and starts at its end.
void ShootView::NewRoundStart() {
  ++newRoundStarts;
  PlayerInfo* player = CurPlayer();
  Shooter* s = shooter.Get();
  const std::shared_ptr<ShootData> shot = player->curShoot();
  // No current shot counts as a changed wave, as does a shot from another round: one fired in
  // round 1 while curRound is already 2.
  bool waveChanged = !shot;
  if (shot) {
    if (s) {
      if (s->getNewOrResetArrow(!shot->listResults.empty(), 0, static_cast<std::int32_t>(shot->targetType)))
        s->resetPreArrow();
      else
        s->getNewArrow();
    }
    waveChanged = shot->round != player->curRound;
  } else if (s) {
    s->resetPreArrow();
  }
  // A rifle's next wave: back to ready as after any shot (reloading an empty clip), then the
  // wave starts.
  const bool rifleWave = rifleWavePending && waveChanged && readyForRoundStart;
  // Cleared even when the wave does not start now, so that a later shot cannot start it from a
  // leftover flag.
  rifleWavePending = false;
  if (waveChanged && !rifleWave) {
    // Sets the flag OnWaveChange asks for. A shotgun's wave is then started from the end of the
    // refill that OnRoundChanged began.
    if (MaxRound() > 0) readyForRoundStart = true;
    if (s) s->PlayerOnReady(false, readyForRoundStart, false);
    return;
  }
  // Without waves each return to ready with a finished shot is a new round start, which also
  // advances the wind count.
  if (MaxRound() == 0) RoundStart();
  ArmController* arm = s ? s->armCtrl.Get() : nullptr;
  if (player->bulletsInClip > 0) {
    if (arm) arm->OnReload();
    if (s) s->PlayerOnReady(false, readyForRoundStart, false);
    // The wave starts after the shooter is ready, not before, so that its tip and ready time
    // follow the reload.
    if (rifleWave) OnWaveChange();
    return;
  }
  // The clip is empty: refill it with what is left, up to its capacity.
  Drag::IsActivated() = false;
  const bool shotgun = IsShotgunLevel();
  if (shotgun && s) {
    s->isFillingBullet = true;
    s->SetWeaponsDepotState(Shooter::WeaponsDepotState::Disable);
  }
  // A capacity of 5 with 3 bullets left gives 3. It is set before StartFill because without an arm
  // OnFillBulletsEnd runs inside that call and already reads it.
  player->bulletsInClip = std::min(player->weapon().clipCapcity, BulletsLeft());
  StartFill(player->bulletsInClip);
  // An arm without an animator model is idle at once; the ready step below must not take
  // the input it gave back away again.
  auto idled = std::make_shared<bool>(false);
  // Other weapons get the drag input back when the arm reports idle; the shotgun has no idle step
  // here and goes on through OnFillBulletsEnd.
  if (!shotgun) {
    engine::Ref<Shooter> rig(s);
    auto idle = [rig, idled] {
      Shooter* sh = rig.Get();
      if (sh && sh->mCurPlayer) sh->InitScopeCam(sh->mCurPlayer->weapon().id);
      Drag::IsActivated() = true;
      *idled = true;
      // Despite its name this event is raised here for weapons other than the shotgun.
      if (sh && sh->OnShotgunIdle) sh->OnShotgunIdle();
    };
    // Without an arm nothing would ever report idle, so the step runs directly and the input does
    // not stay off.
    if (arm)
      arm->OnIdle(engine::Action<>(this, std::move(idle)));
    else
      idle();
  }
  if (s) s->PlayerOnReady(false, readyForRoundStart, true);
  if (*idled) Drag::IsActivated() = true;
  if (rifleWave) OnWaveChange();
}

void ShootView::OnRoundChanged(std::int32_t round) {
  changedRounds.push_back(round);
  // Round 0 is the battle's opening, which OnShootReady starts; only later rounds need a refill or
  // a pending wave.
  if (round <= 0) return;
  if (readyForRoundStart) Drag::IsActivated() = false;
  if (!IsShotgunLevel()) {
    // A rifle has no wave refill: its wave waits for the return to ready after this shot.
    readyForRoundStart = true;
    rifleWavePending = true;
    return;
  }
  PlayerInfo* player = CurPlayer();
  // With a capacity of 6, 4 in the clip and 20 left, full is 6 and need is 2. With only 3 left and
  // those 3 in the clip, need is 0.
  const std::int32_t full = std::min(player->weapon().clipCapcity, BulletsLeft());
  const std::int32_t need = full - player->bulletsInClip;
  // With nothing to add there is no fill whose end could start the wave, so it is started here,
  // with the flag set first because OnWaveChange tests it.
  if (need <= 0) {
    readyForRoundStart = true;
    OnWaveChange();
    return;
  }
  if (Shooter* s = shooter.Get()) {
    s->isFillingBullet = true;
    s->SetWeaponsDepotState(Shooter::WeaponsDepotState::Disable);
  }
  player->bulletsInClip = full;
  // Only the missing bullets are animated, while the clip count is already the full one that
  // OnFillBulletsEnd shows.
  StartFill(need);
}

void ShootView::OnFillBulletsEnd() {
  PlayerInfo* player = CurPlayer();
  if (MagazineClipController* clip = clipController.Get()) clip->OnFillBullets(player->bulletsInClip, player);
  if (!IsShotgunLevel()) return;
  // The wave waits for the shooter's ready state. OnWaveChange still needs readyForRoundStart,
  // which on this path comes from NewRoundStart.
  if (Shooter* s = shooter.Get())
    s->SetRedayState(Bound(&ShootView::OnWaveChange));
  else
    OnWaveChange();
}

void ShootView::OnShooterAimStatusChanged(Shooter::Aiming_Status status) {
  // Only the start of an aim matters here; other aim states change nothing.
  if (status != Shooter::Aiming_Status::Aim_Start) return;
  Shooter* s = shooter.Get();
  if (!s) return;
  if (ArmController* arm = s->armCtrl.Get()) arm->OnAim();
  if (s->OnShotgunAim) s->OnShotgunAim();
  s->isShootReady = true;
}

void ShootView::ShowCurrBullets(const PlayerInfo& player) {
  shownBulletsUsed.push_back(player.curArrow());
  if (MagazineClipController* clip = clipController.Get())
    clip->ShowCurrBullets(BattleDataSource::Instance().curArrow(), player.bulletsInClip);
}

// The gold threshold is entry 2: a row of 60, 80, 100 gives 100, while a missing row or one with
// fewer than three entries gives 0.
std::int32_t ShootView::AttributeCapScore(const kelvo::ChallengeDataDefine* row) {
  // Also on a level with a crown threshold beyond the gold: the weapon's attribute alone never
  // earns the gold.
  return row && row->Condition.size() >= 3 ? row->Condition[2] : 0;
}

void ShootView::InitGunAttribute() {
  ++gunAttributeShows;
  // A bonus of an earlier show that no score HUD took up is not this one's.
  BattleDataSource::Instance().goldScore = 0;
  BattleDataSource::Instance().gunAttributeLv = 0;
  PlayerInfo* player = CurPlayer();
  kelvo::Player& saved = kelvo::Player::Instance();
  const kelvo::WeaponSaveInfo save = saved.GetWeaponSaveInfo(player->weapon().id);
  if (!save.attributeList || save.attributeList->empty()) return;
  // Only the first attribute of the saved weapon is shown and scored.
  const kelvo::AttributeUpdateInfo& first = save.attributeList->front();
  const std::int32_t v = saved.GetAttributeInfo(first.attributeID, first.attributeLevel).value;
  Shooter* s = shooter.Get();
  ArmController* arm = s ? s->armCtrl.Get() : nullptr;
  // No part animation is played for a value below 1, so the arm's finished flag is set by hand.
  if (v < 1) {
    if (arm) arm->IsFinishShowGun = true;
    return;
  }
  kelvo::TableData* tables = Tables();
  // Worked out now and captured by value, since the callback runs only when the arm's animation
  // calls it.
  const std::int32_t gold = AttributeCapScore(tables ? tables->GetChallengeDataByID(player->choosenFieldID) : nullptr);
  // Taken up by the score HUD now when it is open, else when it opens (a first attempt's HUD
  // opens after the rig is ready): either way the battle scores it once.
  // A timed level has no score to add it to (the weapon swap shows the attribute there too).
  auto show = [gold, v, timed = IsTimeLevel()] {
    if (timed) return;
    BattleDataSource& battle = BattleDataSource::Instance();
    // Both values are stored before the message goes out, so a HUD that reacts to it at once finds
    // them.
    battle.goldScore = gold;
    battle.gunAttributeLv = v;
    SendUI(Message::GunAttributeFlyUI);
  };
  // The bonus is handed over through this animation, so without an arm none is stored.
  if (arm) arm->PlayShowPartAnim(engine::Action<>(this, std::move(show)));
}

// Gives the highest round number, not a count: rounds 0, 1 and 2 give 2, which means three waves.
// A level with round 0 only gives 0, the same as a missing row or target list, and is played
// without waves.
std::int32_t ShootView::GetMaxRound(std::int32_t challengeId) {
  std::int32_t most = 0;
  if (const kelvo::LevelDefine* level = LevelRow(challengeId))
    if (const auto rounds = RoundTarget::GetRoundTargetDict(level->roundTargetIds))
      for (const auto& [group, round] : *rounds) most = std::max(most, round);
  return most;
}

void ShootView::OnPause(bool paused) {
  if (IsTimeLevel()) {
    // The animation and the delayed start are held together, so the clock still starts in step
    // with the countdown after a pause.
    SetPaused(m_ani, paused);
    SetPaused(m_ctrlDelayCall, paused);
    if (CountDownStart* start = countDownstart.Get()) start->PauseAni(paused);
    return;
  }
  if (TargetStateContrlUI* state = targetStateContrlUI.Get()) state->PauseReadyAni(paused);
  if (!ltdAniStart) return;
  SetPaused(ltdAniStart, paused);
  SetPaused(m_ctrlDelayCall, paused);
}

// --- the level timer and the end -----------------------------------------------------------

void ShootView::Update() {
  // The clock stands still until the delayed start in OnShootReady sets timerEnable.
  if (!timerEnable) return;
  elapsedTime += engine::Time::GetDeltaTime();
  SetCountDown(elapsedTime);
  if (OnElapsedTimeUpdate) OnElapsedTimeUpdate(elapsedTime);
}

void ShootView::SetCountDown(float t) {
  if (!IsTimeLevel()) return;
  GameCountDown* count = countDown.Get();
  if (!count) return;
  // The timed HUD shows the battle's clock: this bar is driven only while something shows it.
  if (TargetScoreStar && TargetScoreStar->GetActiveSelf()) TargetScoreStar->SetActive(false);
  if (!count->GetGameObject()->GetActiveInHierarchy()) return;
  // A level without seconds shows an empty bar rather than dividing by zero.
  const float total = static_cast<float>(CurPlayer()->initedSecord);
  // The number falls in whole seconds while the bar moves smoothly: with 60 seconds and t at 12.4
  // the call gets 48 and about 0.79.
  count->OnCountDown(total - static_cast<float>(static_cast<int>(t)), total > 0.0f ? 1.0f - t / total : 0.0f);
}

void ShootView::OnLevelEnd(std::int32_t n) {
  levelEnds.push_back(n);
  // The input goes off before the arm is looked up, so this holds even without one.
  Drag::IsActivated() = false;
  Shooter* s = shooter.Get();
  ArmController* arm = s ? s->armCtrl.Get() : nullptr;
  if (!arm) return;
  // At most one clip is shown: a capacity of 6 with n at 10 fills 6. No callbacks are passed, so
  // this fill cannot start another wave.
  arm->OnWeaponFill(std::min(CurPlayer()->weapon().clipCapcity, n), nullptr, nullptr);
  arm->OnExit();
}

// Settles along one of two ways. A timed level opens its timer statement, plays the time-out,
// slides the weapon button aside and then calls CountdownLevelSettle; other levels open the
// statement after a second.
void ShootView::QuitBattleAni(const KT::Data::PlayerShootParam& result, bool, engine::Action<>) {
  settled.push_back(result);
  if (gobuff) gobuff->SetActive(false);
  if (BattleRewardWidget* ctrl = rewardCtrl.Get()) ctrl->OnSettle();
  if (goHand) goHand->SetActive(false);
  if (IsTimeLevel()) {
    kelvo::Game::DelayedCall(engine::Action<>([] { OpenPanel(Tag::StatementTimer); }),
                             0.0f, this);
    engine::Ref<ShootView> self(this);
    // The steps run after animations, so each checks the view again through the Ref, and the
    // result is captured by value to outlast this call.
    auto timeOut = [self, result] {
      ShootView* v = self.Get();
      if (!v) return;
      auto settle = [self, result] {
        ShootView* view = self.Get();
        if (!view) return;
        if (CountDownStart* start = view->countDownstart.Get()) start->OnSettle();
        view->CountdownLevelSettle(result);
      };
      if (engine::RectTransform* weapon = v->btn_weapon.Get()) {
        const glm::vec2 at = weapon->GetAnchoredPosition();
        // Only x changes, to 150 within half a second; without the button the settlement follows
        // at once.
        engine::Tween::AnchoredMove(weapon, glm::vec2(150.0f, at.y), 0.5f)->OnComplete(engine::Action<>(v, settle));
      } else {
        settle();
      }
    };
    if (CountDownStart* start = countDownstart.Get())
      start->OnTimeOut(engine::Action<>(this, std::move(timeOut)));
    return;
  }
  kelvo::Game::DelayedCall(engine::Action<>([] { OpenPanel(Tag::Statement); }),
                           kStatementDelay, this);
}

void ShootView::CountdownLevelSettle(const KT::Data::PlayerShootParam& result) {
  CallHook(&ShootingHooks::countdownSettle, *this, result);
}

// Answers LevelUIOpen, which shows the view that Start hid. The duplicates are hidden each time,
// even when the view was already active.
void ShootView::SetActiveTrue() {
  if (!GetGameObject()->GetActiveSelf()) GetGameObject()->SetActive(true);
  HideHudDuplicates();
}

void ShootView::HideHudDuplicates() {
  // The battle panels show the score (score HUD), the wave's target count (wave HUD) and the
  // clock (timed HUD); the root's own bar, counter and clock never move with play and would
  // stand over them. Wind, magazine and weapon system stay.
  auto hide = [](engine::GameObject* go) {
    if (go && go->GetActiveSelf()) go->SetActive(false);
  };
  hide(TargetScoreStar.Get());
  if (GameCountDown* clock = countDown.Get(); clock && IsTimeLevel()) hide(clock->GetGameObject());
  // The target counter is hidden only where HasWaveHud says the level has a wave HUD to take its
  // place; elsewhere it stays.
  const PlayerInfo* player = CurPlayer();
  if (TargetStateContrlUI* state = targetStateContrlUI.Get();
      state && player && !IsTimeLevel() && BattleDataSource::HasWaveHud(LevelRow(player->choosenFieldID)))
    hide(state->GetGameObject());
}
