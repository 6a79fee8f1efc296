#include "app/AutoPlayer.h"

#include "app/MapRoad.h"
#include "app/SwitchWeaponVisit.h"
#include "app/MenuTour.h"
#include "app/SettlementRoad.h"
#include "app/UiReading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Seed.h"
#include "engine/Sdk/IronSource.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TreeChanges.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/App/Application.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Text.h"
#include "game/battle_ui/BattleNormalPanelUICtrl.h"
#include "game/battle_ui/BattleTimerPanelController.h"
#include "game/shooting/GameCountDown.h"
#include "game/menus/LevelHelper.h"
#include "game/menus/LevelSelecter.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/Startup/Global.h"
#include "game/startup/SplashView.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/PlayerInfo.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/AimController.h"
#include "game/shooting/InputHelper.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/DragProcessor.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/WindManager.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TambroDropArmController.h"
#include "game/targets/TargetExplodEffect.h"
#include "game/targets/TargetHoneyFlyingEffect.h"
#include "game/targets/ExplodingFruit.h"
#include "game/targets/FenceObstacleContrl.h"
#include "game/targets/HaemalStrandInfo.h"
#include "game/targets/RoleHaemalStrandCtrl.h"
#include "game/targets/TargetRendererGather.h"
#include "game/targets/destruction.h"
#include "engine/UI/Image.h"
#include "game/targets/TargetController.h"

namespace boltmere {

namespace {
using Status = Shooter::Shoot_Status;
using Drag = KT::Util::DragProcessor;
using KT::Data::ShootPhase;

constexpr int kShotgun = 2;
constexpr double kRifleHold = 0.75;           // seconds held before a rifle shot
constexpr double kStartWithoutOverlay = 0.5;  // seconds after the battle appears without a menu
constexpr int kHudFrames = 3;                // frames the HUD takes to take a counted shot
constexpr int kTries = 3;                     // drags in a row that may end without a shot
constexpr int kRigLoaded = 31;                // every load bit of the rig set
constexpr double kTimedResultWait = 2.0;      // seconds a timed level's result may lag its settlement
constexpr double kBonusWait = 3.0;            // seconds the first shot waits for the attribute bonus to land
// Steering: the share of the on-screen error closed per frame, its cap, and the finger's step cap.
constexpr float kClose = 0.25f, kMaxStepPx = 6.0f, kMaxDeltaPx = 25.0f;
// Aimed: within this share of the target's on-screen radius, and nearly still (px a frame),
// for this many frames in a row.
constexpr float kOnTarget = 0.2f, kStill = 0.3f;
constexpr int kSettledFrames = 3;
// The radius (m) a limb is aimed within: the aim settles within a fifth of it.
constexpr float kLimbRadius = 0.3f;
// A shotgun: within this share of the plate's on-screen radius, now and as the shot leaves,
// moving at most this share of it a frame; the frames from the lift until the shot leaves.
constexpr float kShotgunOnTarget = 0.5f, kShotgunStill = 0.1f, kReleaseFrames = 3.0f;

const char* PhaseName(ShootPhase p) {
  switch (p) {
    case ShootPhase::None: return "none";
    case ShootPhase::Fail: return "fail";
    case ShootPhase::Copper: return "copper";
    case ShootPhase::Silver: return "silver";
    case ShootPhase::Gold: return "gold";
    case ShootPhase::Crown: return "crown";
  }
  return "?";
}

const char* StatusName(Status s) {
  switch (s) {
    case Status::Disable: return "Disable";
    case Status::Idle: return "Idle";
    case Status::Drawing: return "Drawing";
    case Status::Aiming: return "Aiming";
    case Status::Loosing: return "Loosing";
  }
  return "?";
}

std::string Seconds(double s) {
  std::ostringstream o;
  o << s << " s";
  return o.str();
}

const char* WeaponTypeName(int type) {
  switch (type) {
    case 0: return "rifle";
    case 1: return "sniper";
    case 2: return "shotgun";
    case 20000: return "bow";
    case 30000: return "crossbow";
  }
  return "weapon";
}

std::string WeaponLabel(const PlayerInfo& p) { return p.weapon().name + " (" + WeaponTypeName(p.weaponType()) + ")"; }

// The level's kind and rounds from its rows: timed, counted shots with a crown threshold, or
// counted shots.
void DescribeLevel(int level, LevelRecord& r) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  kelvo::ChallengeDataDefine* challenge = tables ? tables->GetChallengeDataByID(level) : nullptr;
  kelvo::LevelDefine* row = tables ? tables->GetLevelByID(level) : nullptr;
  r.kind = !challenge ? "?" : challenge->ConstraintType == 1 ? "timed" : challenge->Condition.size() >= 4 ? "crown" : "shots";
  r.rounds = row ? 1 + static_cast<int>(std::count(row->roundTargetIds.begin(), row->roundTargetIds.end(), '|')) : 0;
}

int Coins() { return kelvo::Player::Instance().GetDollars(); }

bool IsShotgun(const Shooter* s) { return s->mCurPlayer && s->mCurPlayer->weaponType() == kShotgun; }

ShootMediator* MediatorOf(const Shooter* s) {
  BaseShootView* view = s ? s->baseView.Get() : nullptr;
  return view ? view->mMediator : nullptr;
}

// The text of a tip the tip layer shows now; empty when none.
std::string TipShown() {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  engine::RectTransform* layer = ui ? ui->GetLayerTransform(Vanto::UILayer::Tip) : nullptr;
  for (int i = 0; layer && i < layer->GetChildCount(); ++i) {
    engine::GameObject* tip = layer->GetChild(i)->GetGameObject();
    engine::Transform* t = tip->GetActiveInHierarchy() ? tip->GetTransform()->Find("Text") : nullptr;
    const engine::Text* text = t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    if (text && !text->GetText().empty()) return text->GetText();
  }
  return {};
}

// splitmix64: the aim error's own generator, so the game's generators draw as without it.
std::uint64_t NextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// In [0, 1), from the top 53 bits.
double NextUnit(std::uint64_t& state) { return static_cast<double>(NextRandom(state) >> 11) * 0x1.0p-53; }

LocalMoveCamera* ShotCameraOf(const Shooter* s) {
  engine::Transform* track = s ? s->camTrack.Get() : nullptr;
  return track ? track->GetGameObject()->GetComponentInChildren<LocalMoveCamera>() : nullptr;
}
}  // namespace

AutoPlayer::AutoPlayer(std::ostream& out, int levels, int firstLevel)
    : AutoPlayer(out, levels, Limits{}, firstLevel) {}

AutoPlayer::AutoPlayer(std::ostream& out, int levels, Limits limits, int firstLevel)
    : out_(out),
      source_(std::make_shared<engine::ScriptedInputSource>()),
      levels_(levels),
      firstLevel_(firstLevel),
      limits_(limits) {
  engine::Input::SetSource(source_);
  if (levels_ != 0 && firstLevel_ == 0) tour_ = std::make_unique<MenuTour>(out_, *source_);
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::SetAimError(double px) {
  aimError_ = std::max(0.0, px);
  if (aimError_ <= 0.0) return;
  // From the run's seed (its own stream: the game's draws stay as they were).
  const std::optional<std::uint64_t> fixed = engine::Seed::Fixed();
  aimState_ = (fixed ? *fixed : engine::Seed::Next()) ^ 0x61696D2D6572726Full;
}

double AutoPlayer::Now() const { return engine::Time::GetUnscaledTimeAsDouble(); }

void AutoPlayer::To(Stage s) {
  stage_ = s;
  stageStart_ = Now();
}

std::string AutoPlayer::Line() const {
  std::string line = "autoplayer: level " + std::to_string(levelId_);
  if (stage_ >= Stage::Dragging && stage_ <= Stage::Flying) line += " shot " + std::to_string(shots_ + 1);
  return line;
}

void AutoPlayer::Fail(const std::string& what) {
  out_ << Line() << ": " << what << "; stopping\n";
  source_->Clear();
  To(Stage::Failed);
  engine::Application::Quit();
}

std::string AutoPlayer::Where() const {
  switch (stage_) {
    case Stage::Splash: return "waiting for the splash's enter button";
    case Stage::WaitBattle: return "waiting for the battle of level " + std::to_string(levelIndex_) + " to load";
    case Stage::WaitReady: return "waiting for the rig to be ready";
    case Stage::Dragging: return "steering a drag";
    case Stage::Released: return "waiting for the shot to leave";
    case Stage::Flying: return "waiting for the shot camera to finish";
    case Stage::Ending: return "waiting for the match result and its settlement";
    case Stage::Settling: return "going through the settlement";
    case Stage::Done: return "done";
    case Stage::Failed: return "stopped";
  }
  return "?";
}

void AutoPlayer::AfterFrame() {
  // Asked for no levels, the autoplayer touches nothing: the run is the player's.
  if (levels_ == 0) return;
  if (stage_ == Stage::Done || stage_ == Stage::Failed) return;
  if (stage_ == Stage::Splash) {
    TapSplash();
    return;
  }
  ++levelFrames_;
  if (Now() - levelStart_ > limits_.level) {
    Fail("the level did not end within " + Seconds(limits_.level) + " (" + Where() + ")");
    return;
  }
  if (stage_ == Stage::Settling) {
    Settle();
    return;
  }
  if (mapRoad_) {
    FollowMapRoad();
    return;
  }
  if (switch_) {
    FollowSwitch();
    return;
  }
  if (stage_ != Stage::WaitBattle && !shooter_) {
    Fail("the battle rig went away (" + Where() + ")");
    return;
  }
  if (shooter_) camera_.Watch(ShotCameraOf(shooter_.Get()));
  if (shooter_) WatchReactions();
  if (stage_ == Stage::WaitReady && AnswerOffer()) return;
  // A timed level's clock can run out at any moment: its settlement ends the level.
  if (stage_ >= Stage::WaitReady && stage_ <= Stage::Flying && SettlementOpen()) {
    if (stage_ == Stage::Dragging) source_->TouchUp(0);
    // A shot that ended the level (its last wave cleared) still gets its line.
    if (stage_ == Stage::Flying) ReportShot();
    out_ << "autoplayer: level " << levelId_ << ": the settlement opens\n";
    To(Stage::Ending);
  }
  if (stage_ == Stage::WaitReady && MatchEnded()) To(Stage::Ending);
  switch (stage_) {
    case Stage::WaitBattle: WaitBattle(); break;
    case Stage::WaitReady: WaitReady(); break;
    case Stage::Dragging: Steer(); break;
    case Stage::Released: WaitFired(); break;
    case Stage::Flying: WaitShotEnd(); break;
    case Stage::Ending: WaitResult(); break;
    default: break;
  }
}

// The special targets' reactions, one line each the first time a level's battle shows it.
void AutoPlayer::WatchReactions() {
  const auto targets = shooter_->Targets();
  if (!targets) return;
  const auto note = [&](const TargetObject* t, const std::string& what) {
    if (!reactionsSeen_.insert(std::to_string(t->row().ID) + " " + what).second) return;
    out_ << "autoplayer: level " << levelId_ << ": target " << t->row().ID << " " << what << "\n";
  };
  for (const TargetObject* t : targets->GetAllTargets()) {
    if (!t) continue;
    AnimationPlayer* player = t->aniPlayer.Get();
    const int life = t->row().Life;
    if (life > 1 && !t->IsDead() && t->Life() < life)
      note(t, "was hit: life " + std::to_string(t->Life()) + " of " + std::to_string(life));
    if (const RoleHaemalStrandCtrl* bar = t->roleHaemalStrandCtrl.Get())
      if (const HaemalStrandInfo* info = bar->haemalStrandInfo.Get()) {
        int emptied = 0;
        for (int i = 0; i < info->currHP && i < static_cast<int>(info->mTrans.size()); ++i) {
          const engine::Transform* segment = info->mTrans[static_cast<std::size_t>(i)].Get();
          const engine::Image* fill =
              segment && segment->GetChildCount() > 0 ? segment->GetChild(0)->GetGameObject()->GetComponent<engine::Image>() : nullptr;
          if (fill && fill->GetFillAmount() <= 0.0f) ++emptied;
        }
        note(t, "health bar: " + std::to_string(info->currHP - emptied) + " of " + std::to_string(info->currHP) + " segments full");
      }
    const kelvo::TargetController* ctrl = t->targetCtrl.Get();
    if (ctrl && ctrl->TcType == kelvo::TargetController::ObstacleType::OilDrum && t->IsDead())
      note(t, "(an oil drum) blew up");
    if (t->m_objShape && t->m_objShape->GetComponent<TargetShadow>() && t->m_objShape->GetActiveInHierarchy())
      note(t, "casts its shadow");
    if (const FenceObstacleContrl* fence = t->m_objShape ? t->m_objShape->GetComponent<FenceObstacleContrl>() : nullptr)
      if (engine::Animation* clips = fence->mAnimation.Get()) {
        if (clips->IsPlaying("Door_Hit")) note(t, "(the fence) shakes: \"Door_Hit\"");
        if (clips->IsPlaying("Door_Die")) note(t, "(the fence) breaks: \"Door_Die\"");
      }
    if (t->row().DieRule == 4 && t->IsDead()) {
      note(t, "died; row " + std::to_string(t->row().ReID) + " replaces it at the next round start");
      pendingReplacements_.insert(t->row().ReID);
    }
    if (pendingReplacements_.count(t->row().ID) && t->m_objShape && t->m_objShape->GetActiveInHierarchy())
      note(t, "came in as the replacement");
    if (const auto* hive = dynamic_cast<const TargetHoneyFlyingEffect*>(player)) {
      if (hive->hasExploded) note(t, "(the bee hive) burst");
      if (hive->Flying && hive->woman) note(t, "(the bee hive) sent its swarm to target " + std::to_string(hive->woman->row().ID));
    } else if (const auto* human = dynamic_cast<const TargetExplodEffect*>(player)) {
      if (human->hitHumanField) note(t, "(a human) was hit: her shield flashes");
      if (t->IsDead()) note(t, "(a human) died");
      if (const engine::RagdollManager* rag = human->RagdollMgr.Get()) {
        if (rag->IsFullRagdoll()) note(t, "(a human) fell as a ragdoll");
        if (rag->IsGettingUp()) note(t, "(a human) gets up");
      }
    } else if (const auto* fruit = dynamic_cast<const ExplodingFruit*>(player)) {
      const engine::Rigidbody* body = fruit->ExtraBody.Get();
      if (body && !body->GetIsKinematic() && !t->IsDead()) note(t, "(a fruit) fell from its carrier");
    } else if (dynamic_cast<const destruction*>(player)) {
      if (t->IsDead()) note(t, "(a crate) was crushed");
    } else if (const TambroDropArmController* drop = t->GetTambroDrop()) {
      const engine::Collider* arm = drop->dropLeftArmCol.Get();
      if (arm && !arm->GetGameObject()->GetActiveSelf()) note(t, "(the gunman) lost his left arm");
    }
  }
}

void AutoPlayer::TapSplash() {
  if (pressedEnter_) return;
  auto* splash = engine::GameObject::FindObjectOfType<SplashView>();
  engine::Button* button = splash ? splash->btn.Get() : nullptr;
  // A battle already under way (a harness entered it): play it.
  if (engine::GameObject::FindObjectOfType<Shooter>()) {
    levelIndex_ = 1;
    levelStart_ = Now();
    To(Stage::WaitBattle);
    return;
  }
  if (!button || !splash->btnEnabled || !button->GetInteractable() ||
      !button->GetGameObject()->GetActiveInHierarchy())
    return;
  const std::string path = PathOf(button->GetGameObject());
  out_ << "autoplayer: the splash shows its enter button; tapping " << path << "\n";
  source_->TapOn(path);
  pressedEnter_ = true;
  levelIndex_ = 1;
  levelStart_ = Now();
  levelFrames_ = 0;
  To(Stage::WaitBattle);
}

// The battle is there once a rig other than the last level's stands in the scene; play starts
// as the menu overlay's start would start it (the roller that leads there is not played).
void AutoPlayer::WaitBattle() {
  if (InStage() > limits_.battleLoad) {
    Fail("no battle was loaded within " + Seconds(limits_.battleLoad));
    return;
  }
  if (tour_ && levelIndex_ == 1) tour_->WhileLoading();
  if (!shooter_) {
    if (rigsAt_ != engine::detail::TreeChanges()) {
      rigs_.clear();
      for (Shooter* s : engine::GameObject::FindObjectsOfType<Shooter>()) rigs_.emplace_back(s);
      rigsAt_ = engine::detail::TreeChanges();
    }
    for (const engine::Ref<Shooter>& ref : rigs_) {
      Shooter* s = ref.Get();
      if (!s) continue;
      engine::GameObject* rig = s->GetGameObject();
      if (rig != previousRig_.Get() && s->eyeCamera) {
        shooter_ = s;
        break;
      }
    }
    if (!shooter_) return;
    battleSeen_ = Now();
    levelId_ = Global::currLevel();
  }
  // Another first level is picked once the game's own first battle has set its rig up (the
  // rig takes the kept crosshair while it sets up).
  if (levelIndex_ == 1 && firstLevel_ > 0 && levelId_ != firstLevel_) {
    if (!Shoot_ResCls::check(shooter_->loadStatus, Shoot_Res_Status::Crosshair_Loaded)) return;
    out_ << "autoplayer: the game entered level " << levelId_ << "; picking level " << firstLevel_ << "\n";
    levelStart_ = Now();
    EnterLevel(firstLevel_);
    return;
  }
  // The overlay can show before the rig is set up and listens for the start: give the set-up
  // its moment either way, as a player's first tap would.
  if (Now() - battleSeen_ < kStartWithoutOverlay) return;
  StartPlay();
}

void AutoPlayer::StartPlay() {
  // Later levels: the menu over the field is left through its start button too.
  if (!tour_ && (levelIndex_ > 1 || firstLevel_ > 0) && levels_ != 0) {
    // Once a run has passed the second tenth level (the reward panels granted two rifles), the menu's
    // weapon screen is visited once: a strengthen step when the coins allow, the other rifle equipped.
    const bool weaponVisit = !weaponsVisited_ && levelIndex_ > 1 && levelId_ > weaponVisitAfter_;
    if (weaponVisit) weaponsVisited_ = true;
    tour_ = std::make_unique<MenuTour>(out_, *source_, 10.0, true, firstLevel_ > 0 && levelIndex_ == 1, weaponVisit);
  }
  if (tour_ && !tour_->Done()) {
    tour_->AfterLoad();
    if (tour_->Failed()) Fail(tour_->Why());
    if (!tour_->Done()) return;
  }
  const bool overlay = LevelSelecter::gameObject() && LevelSelecter::gameObject()->GetActiveInHierarchy();
  // A replay (play again) enters play by itself, without the menu: it is not started twice.
  const bool underWay = !(tour_ && tour_->EnteredGame()) &&
                        GlobalDataSource::Instance().gameState() == GlobalDataSource::UserGameState::Game;
  out_ << "autoplayer: level " << levelId_ << ": the battle is loaded; "
       << (underWay ? "play is under way (played again)" : "starting play") << "\n";
  if ((tour_ && tour_->EnteredGame()) || underWay) {
    // The menu's start, or the replay's own entry, led there.
  } else if (overlay && LevelSelecter::instance()) {
    GlobalDataSource::Instance().EnterGame();  // what the roller's start does: overlay away, play on
  } else {
    LevelHelper::ShowPlayer();
  }
  shots_ = 0;
  tries_ = 0;
  current_ = LevelRecord{};
  current_.level = levelId_;
  if (const PlayerInfo* p = shooter_->mCurPlayer) current_.weapon = WeaponLabel(*p);
  DescribeLevel(levelId_, current_);
  coinsBefore_ = Coins();
  To(Stage::WaitReady);
}

bool AutoPlayer::MatchEnded() const {
  const ShootMediator* m = MediatorOf(shooter_.Get());
  return m && m->isMatchEnd;
}

// Out of shots below gold the battle offers more shots for an ad. The run's offers are answered
// in turn: declined (its decline button; an offer without one is closed as the decline closes
// it: the offer away and the match ended), or its ad button taken with the rewarded ad
// succeeding (three more shots, the battle goes on), failing or never answering (the tip, the
// ad button usable again once the ad gave nothing; then declined).
bool AutoPlayer::AnswerOffer() {
  using Tag = Vanto::GlobalConstans::UITag;
  using Show = engine::sdk::IronSource::Script::RewardedShow;
  auto& script = engine::sdk::IronSource::Agent().GetScript();
  if (!PanelOpen(Tag::ReplenishBullet)) {
    if (offerMode_ > 0) {
      const PlayerInfo* p = shooter_ ? shooter_->mCurPlayer : nullptr;
      out_ << "autoplayer: level " << levelId_ << ": the ad gave more shots";
      if (p) out_ << "; " << p->initedArrowCnt - p->curArrow() << " left";
      out_ << "\n";
      script.rewardedShow = Show::Rewarded;
      offerMode_ = -1;
    }
    return false;
  }
  auto decline = [&] {
    script.rewardedShow = Show::Rewarded;
    offerMode_ = -1;
    if (engine::GameObject* button = ButtonOf(PanelNamed(Tag::ReplenishBullet, "UnderlineButton"))) {
      out_ << "autoplayer: level " << levelId_ << ": out of shots; tapping decline on the offer of more\n";
      source_->TapOn(PathOf(button));
    } else if (PanelNamed(Tag::ReplenishBullet, "UnderlineButton")) {
      return false;  // its decline button is still coming in
    } else {
      out_ << "autoplayer: level " << levelId_ << ": out of shots; declining the offer of more\n";
      Vanto::UIBaseController::Instance()->CloseController(Tag::ReplenishBullet);
      if (BattleDataSource::Instance().matchEnd) BattleDataSource::Instance().matchEnd();
    }
    To(Stage::Ending);
    return true;
  };
  if (offerMode_ < 0) {
    const int mode = offers_ % 4;
    engine::GameObject* sure = ButtonOf(PanelNamed(Tag::ReplenishBullet, "SureButton"));
    if (mode == 0 || !PanelNamed(Tag::ReplenishBullet, "SureButton")) {
      if (decline()) ++offers_;
      return true;
    }
    if (!sure) return true;  // its ad button is still coming in
    static const char* const kAnswers[] = {"", "succeeds", "fails", "never answers"};
    script.rewardedShow = mode == 1 ? Show::Rewarded : mode == 2 ? Show::Failed : Show::Silent;
    out_ << "autoplayer: level " << levelId_ << ": out of shots; tapping the ad for more shots (the rewarded ad "
         << kAnswers[mode] << ")\n";
    source_->TapOn(PathOf(sure));
    ++offers_;
    offerMode_ = mode;
    offerFrames_ = 0;
    return true;
  }
  // The ad runs: the panel closes when it paid; its button comes back when it gave nothing.
  if (++offerFrames_ < kHudFrames * 2) return true;
  if (ButtonOf(PanelNamed(Tag::ReplenishBullet, "SureButton"))) {
    out_ << "autoplayer: level " << levelId_ << ": the ad gave nothing";
    if (const std::string tip = TipShown(); !tip.empty()) out_ << " (the tip \"" << tip << "\")";
    out_ << "\n";
    decline();
    return true;
  }
  if (InStage() > limits_.ready) Fail("the offer's ad never ended");
  return true;
}

void AutoPlayer::WaitReady() {
  Shooter* s = shooter_.Get();
  // A shotgun stays aiming between its shots of a round; a rifle goes back to idle.
  const bool idle = s->GetStatus() == Status::Idle || (IsShotgun(s) && s->GetStatus() == Status::Aiming);
  // A weapon swap (the weapon screen's equip, a trial weapon) first lands its new arm.
  // The weapon's attribute bonus flies into the score first, so a shot's line shows only the shot.
  const bool bonusFlying = BattleDataSource::Instance().gunAttributeLv > 0;
  const bool ready = s->loadStatus == kRigLoaded && idle && Drag::IsActivated() && !Drag::IsWatchMode() &&
                     !s->bulletFlying && !s->isFillingBullet && !StaticObjectManager::Data().isSwaping &&
                     (!bonusFlying || InStage() > kBonusWait);
  if (!ready) {
    if (InStage() > limits_.ready)
      Fail("the rig was not ready within " + Seconds(limits_.ready) + " (loadStatus " + std::to_string(s->loadStatus) +
           ", status " + StatusName(s->GetStatus()) + ", input " + (Drag::IsActivated() ? "on" : "off") +
           (Drag::IsWatchMode() ? ", watching" : "") + (s->bulletFlying ? ", a shot in flight" : "") +
           (s->isFillingBullet ? ", filling" : "") + ")");
    return;
  }
  // Before a level's first shot, the battle may be left for the level map and entered again.
  MapRoad::Way way;
  if (shots_ == 0 && firstLevel_ == 0 && !mapVisited_.count(levelId_) && MapRoad::WayFor(levelId_, way)) {
    mapVisited_.insert(levelId_);
    mapRoad_ = std::make_unique<MapRoad>(out_, *source_, levelId_, way, limits_.battleLoad);
    return;
  }
  // Once in a run, before the first shot the battle HUD shows its weapon button for, the
  // button opens the switch panel (the button can come up after the level's first shot).
  if (firstLevel_ == 0 && !switchVisited_ && SwitchWeaponVisit::Offered()) {
    switchVisited_ = true;
    switch_ = std::make_unique<SwitchWeaponVisit>(out_, *source_, levelId_, limits_.ready);
    return;
  }
  TargetObject* t = PickTarget();
  if (!t) {
    // A timed level with nothing left in view ends on its clock.
    const bool timed = s->mCurPlayer && s->mCurPlayer->ConstraintType == PlayerInfo::CONSTRAINT_TIME;
    if (InStage() > limits_.ready && !timed) Fail("no target came into view within " + Seconds(limits_.ready));
    return;
  }
  target_ = t;
  targetId_ = t->row().ID;  // the table id: node ids differ from run to run
  // The weapon this shot is fired with: the level's record names the one fired last.
  if (const PlayerInfo* p = s->mCurPlayer) current_.weapon = WeaponLabel(*p);
  BeginDrag();
}

// The live real target of the round nearest to the crosshair on screen; a standing bee hive of
// the round comes first (its swarm is what the level shows).
TargetObject* AutoPlayer::PickTarget() const {
  Shooter* s = shooter_.Get();
  auto targets = s->Targets();
  if (!targets) return nullptr;
  const int round = s->mCurPlayer ? s->mCurPlayer->curRound : 0;
  for (TargetObject* t : targets->FoundObstacleTarget(round)) {
    const kelvo::TargetController* c = t ? t->targetCtrl.Get() : nullptr;
    glm::vec2 e;
    float r = 0.0f;
    if (c && c->TcType == kelvo::TargetController::ObstacleType::Bee && !t->IsDead() && ScreenError(t, e, r)) return t;
  }
  // So does a standing fence: it shakes at a hit and breaks at its death.
  for (TargetObject* t : targets->GetRoundTargets(round)) {
    glm::vec2 e;
    float r = 0.0f;
    if (t && !t->IsDead() && t->m_objShape && t->m_objShape->GetComponent<FenceObstacleContrl>() && ScreenError(t, e, r))
      return t;
  }
  TargetObject* best = nullptr;
  float bestDist = 0.0f;
  for (TargetObject* t : targets->foundRealTarget(round)) {
    glm::vec2 e;
    float r = 0.0f;
    if (!t || t->IsDead() || !ScreenError(t, e, r)) continue;
    const float d = glm::length(e);
    if (!best || d < bestDist) {
      best = t;
      bestDist = d;
    }
  }
  return best;
}

// The shot leaves the cross centre F along the line of aim d = F - eye, and the wind w the
// HUD shows (the round's wind after buffs, in the frame of the shooter's parent) is added to d
// as it is, unscaled: the shot flies along d + w. To hit the point T the line of aim must be d
// of the same length with d + w along T - F: d = k u - w for u the unit vector to T, k the
// root of |k u - w| = |d|. The point to lay the crosshair on lies on that line at T's distance.
// Without wind it is T itself.
glm::vec3 AutoPlayer::AimPoint(glm::vec3 point) const {
  const Shooter* s = shooter_.Get();
  const engine::Camera* cam = s ? s->GetEyeCamera() : nullptr;
  const engine::Transform* cross = s ? s->m_transScopePos.Get() : nullptr;
  if (!cam || !cross) return point;
  const glm::vec3 wind = WindManager::Instance().WindWithRotation(s->GetTransform()->GetParent());
  if (glm::dot(wind, wind) <= 0.0f) return point;
  const glm::vec3 from = cross->GetPosition();
  const float lineLen = glm::length(from - cam->GetTransform()->GetPosition());
  const glm::vec3 toPoint = point - from;
  const float range = glm::length(toPoint);
  if (lineLen <= 0.0f || range <= 0.0f) return point;
  const glm::vec3 u = toPoint / range;
  const float along = glm::dot(u, wind);
  // A wind stronger than the line of aim can only be met half way (never on this content).
  const float k = along + std::sqrt(std::max(0.0f, along * along - glm::dot(wind, wind) + lineLen * lineLen));
  const glm::vec3 line = k * u - wind;
  const float len = glm::length(line);
  return len > 0.0f ? from + line * (range / len) : point;
}

bool AutoPlayer::ScreenError(const TargetObject* target, glm::vec2& error, float& radiusPx) const {
  const Shooter* s = shooter_.Get();
  engine::Camera* cam = s ? s->GetEyeCamera() : nullptr;
  engine::Transform* cross = s ? s->m_transScopePos.Get() : nullptr;
  engine::Transform* centre = target ? target->transCenter.Get() : nullptr;
  if (!centre && target) centre = target->m_trans.Get();
  // A gunman is aimed at his left arm while it is on: the limb comes off (a hand-sized zone).
  float radius = target ? target->radius() : 0.0f;
  if (const TambroDropArmController* drop = target ? target->GetTambroDrop() : nullptr) {
    const engine::Collider* arm = drop->dropLeftArmCol.Get();
    if (arm && arm->GetGameObject()->GetActiveInHierarchy()) {
      centre = arm->GetGameObject()->GetTransform();
      radius = kLimbRadius;
    }
  }
  if (!cam || !cross || !centre) return false;
  const glm::vec3 c = cam->WorldToScreenPoint(cross->GetPosition());
  const glm::vec3 p = cam->WorldToScreenPoint(centre->GetPosition());
  const auto rect = cam->GetPixelRect();
  if (p.z <= cam->nearClipPlane || p.x < rect.x || p.y < rect.y || p.x > rect.x + rect.width ||
      p.y > rect.y + rect.height)
    return false;
  const glm::vec3 right = cam->GetTransform()->TransformDirection(glm::vec3(1, 0, 0));
  const glm::vec3 edge = cam->WorldToScreenPoint(centre->GetPosition() + right * radius);
  radiusPx = std::max(1.0f, glm::length(glm::vec2(edge) - glm::vec2(p)));
  error = glm::vec2(cam->WorldToScreenPoint(AimPoint(centre->GetPosition()))) - glm::vec2(c);
  return true;
}

// A point on the lower right of the screen (a right thumb) with no UI under it but the miss
// catchers.
bool AutoPlayer::FreePoint(glm::vec2& at) const {
  const float w = static_cast<float>(engine::Screen::GetWidth()), h = static_cast<float>(engine::Screen::GetHeight());
  // A mouse turns the aim a fixed angle per pixel and stops at the screen's edge: it starts
  // mid-screen, with room every way.
  const std::vector<float> rows = wholePixels_ ? std::vector<float>{0.5f, 0.45f, 0.55f, 0.35f, 0.65f}
                                               : std::vector<float>{0.35f, 0.25f, 0.45f, 0.15f, 0.55f};
  const std::vector<float> columns = wholePixels_ ? std::vector<float>{0.5f, 0.6f, 0.4f, 0.7f, 0.3f}
                                                  : std::vector<float>{0.7f, 0.6f, 0.8f, 0.5f, 0.4f};
  for (float fy : rows)
    for (float fx : columns) {
      const glm::vec2 p(w * fx, h * fy);
      bool blocked = false;
      for (const auto& hit : engine::EventSystem::RaycastAllAt(p))
        if (hit.gameObject && hit.gameObject->GetTag() != "miss") blocked = true;
      if (!blocked) {
        at = p;
        return true;
      }
    }
  return false;
}

void AutoPlayer::BeginDrag() {
  if (!FreePoint(finger_)) {
    if (InStage() > limits_.ready) Fail("every place to start a drag is under UI");
    return;
  }
  scoreBefore_ = Score();
  goldBefore_ = BattleDataSource::Instance().timerGold;
  cameraBefore_ = camera_.Raised();
  steer_ = Steering{};
  aimOffset_ = glm::vec2(0.0f);
  if (aimError_ > 0.0) {
    // Uniform over the disc of the aim error's radius.
    const double r = aimError_ * std::sqrt(NextUnit(aimState_));
    const double angle = 6.283185307179586 * NextUnit(aimState_);
    aimOffset_ = glm::vec2(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
  }
  if (wholePixels_) finger_ = glm::round(finger_);
  source_->TouchDown(0, finger_);
  dragStart_ = Now();
  To(Stage::Dragging);
}

// Closed loop on the screen error e (target centre minus crosshair centre): the error shrinks
// by s a frame, and the aim turns with inertia, s' = rho * s + g * d for a finger step d (rho the
// aim's damping per frame, 0 without resistance). g is measured from the frames before, per
// axis; the step asks for s' = kClose * e, which also cancels the drift of a turn left over.
void AutoPlayer::Steer() {
  Shooter* s = shooter_.Get();
  TargetObject* t = target_.Get();
  glm::vec2 e{0.0f};
  float radius = 1.0f;
  if (!t || t->IsDead() || !ScreenError(t, e, radius)) {
    Release("its target went out of view");
    return;
  }
  if (missLevel_ != 0 && levelId_ == missLevel_ &&
      std::none_of(records_.begin(), records_.end(), [&](const LevelRecord& r) { return r.level == missLevel_; })) {
    e.y += 5.0f * radius;  // settles five target radii below the target's centre
  }
  e += aimOffset_;  // the aim error: settles that far off the centre
  const bool shotgun = IsShotgun(s);
  const float dt = engine::Time::GetDeltaTime();
  // A mouse (the window's) and a shotgun without resistance aim directly: no turn carries over.
  const bool direct = KT::Util::InputHelper::MouseAimSensitivity() > 0.0f || (shotgun && kelvo::ContrastTest::noSistance());
  const float rho = direct ? 0.0f : 1.0f - dt / AimController::Resistance_Time;
  glm::vec2 step{0.0f};
  if (steer_.haveError) {
    step = steer_.lastError - e;
    for (int a = 0; a < 2; ++a) {
      if (std::fabs(steer_.lastDelta[a]) < 0.75f) continue;
      const float g = (step[a] - rho * steer_.lastStep[a]) / steer_.lastDelta[a];
      if (std::fabs(g) > 1e-4f) steer_.gain[a] = steer_.gain[a] == 0.0f ? g : 0.5f * (steer_.gain[a] + g);
    }
  }
  const double held = Now() - dragStart_;
  const ArmController* arm = s->armCtrl.Get();
  const double hold = shotgun ? 0.6 * (arm ? arm->GetAnimReadyLen() : 0.0f) : kRifleHold;
  // A shotgun stays aiming between its shots and does not run its aim again: its hold is enough.
  const bool aimDone = s->GetAimStatus() == Shooter::Aiming_Status::Aim_End || shotgun;
  bool onTarget = glm::length(e) <= kOnTarget * radius && glm::length(step) <= kStill;
  if (shotgun) {
    // The spread covers the plate well off its centre, and a swinging aim (or plate) is never
    // still: fire once the crosshair is within the tolerance now and, led by the frames the
    // release takes at the last frame's motion, as the shot leaves.
    const glm::vec2 atShot = e - step * kReleaseFrames;
    const float tolerance = kShotgunOnTarget * radius;
    onTarget = glm::length(atShot) <= tolerance && glm::length(e) <= tolerance &&
               glm::length(step) <= kShotgunStill * radius;
  }
  // A rifle's aim swings about the target before it settles, and at each turn of the swing it
  // is still for a frame: it must stay on target for a few frames in a row.
  steer_.settled = onTarget && steer_.haveError ? steer_.settled + 1 : 0;
  const bool aimed = s->GetStatus() == Status::Aiming && aimDone && held >= hold &&
                     steer_.settled >= (shotgun ? 1 : kSettledFrames);
  if (aimed) {
    Release(nullptr);
    return;
  }
  if (held > limits_.steer) {
    std::ostringstream why;
    why << "the aim did not settle on its target (status " << StatusName(s->GetStatus())
        << (s->GetAimStatus() == Shooter::Aiming_Status::Aim_End ? ", aimed" : ", not aimed") << ", off by "
        << glm::length(e) << " px of a " << radius << " px target, moving " << glm::length(step) << " px a frame)";
    Release(why.str().c_str());
    return;
  }
  glm::vec2 d{0.0f};
  for (int a = 0; a < 2; ++a) {
    const float want = std::clamp(kClose * e[a], -kMaxStepPx, kMaxStepPx);
    // Until a gain is measured, a small probe in the direction of the error.
    d[a] = steer_.gain[a] != 0.0f ? (want - rho * step[a]) / steer_.gain[a] : (e[a] >= 0.0f ? 2.0f : -2.0f);
    d[a] = std::clamp(d[a], -kMaxDeltaPx, kMaxDeltaPx);
  }
  if (wholePixels_) {
    d = glm::round(d);
    const glm::vec2 last(static_cast<float>(engine::Screen::GetWidth() - 1), static_cast<float>(engine::Screen::GetHeight() - 1));
    d = glm::clamp(finger_ + d, glm::vec2(0.0f), last) - finger_;
  } else if (d == glm::vec2(0.0f)) {
    // A finger that does not move is stationary and stretches the next move's time: always move.
    d.x = (steer_.frames % 2) ? 1e-3f : -1e-3f;
  }
  finger_ += d;
  source_->TouchMove(0, finger_);
  steer_.lastError = e;
  steer_.lastStep = step;
  steer_.lastDelta = d;
  steer_.haveError = true;
  ++steer_.frames;
}

// The lift: the touch ends next frame and the drag source ends the drag on the frame after.
void AutoPlayer::Release(const char* why) {
  if (why) out_ << Line() << ": releasing: " << why << "\n";
  source_->TouchUp(0);
  To(Stage::Released);
}

void AutoPlayer::WaitFired() {
  Shooter* s = shooter_.Get();
  if (s->bulletFlying) {
    tries_ = 0;
    To(Stage::Flying);
    return;
  }
  if (InStage() < limits_.fire) return;
  if (++tries_ >= kTries) {
    Fail("three drags in a row ended without a shot (status " + std::string(StatusName(s->GetStatus())) + ")");
    return;
  }
  out_ << Line() << ": the drag ended without a shot (status " << StatusName(s->GetStatus()) << "); again\n";
  To(Stage::WaitReady);
}

// The shot is over once the camera has finished (when it says so) and the battle has counted
// the shot; the score the player sees then tells a hit from a miss.
void AutoPlayer::WaitShotEnd() {
  Shooter* s = shooter_.Get();
  const bool cameraDone = !camera_.Available() || camera_.Raised() > cameraBefore_;
  if (!cameraDone || s->bulletFlying) {
    if (InStage() > limits_.shot)
      Fail(std::string("the shot did not finish within ") + Seconds(limits_.shot) +
           (cameraDone ? " (the battle did not count it)" : " (no CameraTrackFinished)"));
    return;
  }
  // The HUD takes the counted shot on its next frames, and its score text follows the bar.
  if (++hudFrames_ < kHudFrames || HudBarMoving()) return;
  hudFrames_ = 0;
  ReportShot();
  To(MatchEnded() ? Stage::Ending : Stage::WaitReady);
}

// The line of a fired shot: what it hit and what the battle counted.
void AutoPlayer::ReportShot() {
  const int score = Score();
  // A timed level pays coins for its hits instead of score.
  const int gold = BattleDataSource::Instance().timerGold;
  out_ << Line() << ": target " << targetId_ << " " << (score > scoreBefore_ || gold > goldBefore_ ? "hit" : "miss")
       << " +" << score - scoreBefore_ << ", score " << score;
  if (current_.kind == "timed") out_ << ", timer gold " << gold;
  out_ << HudLine() << "\n";
  ++shots_;
  ++totalShots_;
}

bool AutoPlayer::HudBarMoving() const {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  using Tag = Vanto::GlobalConstans::UITag;
  if (!ui || !ui->IsOpen(Tag::BattleNormal)) return false;
  auto* hud = dynamic_cast<BattleNormalPanelUICtrl*>(ui->FindController(Tag::BattleNormal));
  return hud && hud->BarMoving();
}

// What the battle HUD shows after a shot: the score HUD's score text, or the timer HUD's clock.
std::string AutoPlayer::HudLine() const {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui) return {};
  using Tag = Vanto::GlobalConstans::UITag;
  const engine::Text* text = nullptr;
  if (ui->IsOpen(Tag::BattleNormal)) {
    text = HudScoreText();
  } else if (ui->IsOpen(Tag::BattleTimer)) {
    if (auto* hud = dynamic_cast<BattleTimerPanelController*>(ui->FindController(Tag::BattleTimer))) text = hud->ClockText();
  }
  if (!text) return {};
  // Every text on screen that reads as the same kind of thing: the score over the level's top
  // score, or a clock; the battle shows one.
  const std::string shown = text->GetText();
  const std::size_t slash = shown.find('/'), colon = shown.find(':');
  int alike = 0;
  for (const engine::Text* t : engine::GameObject::FindObjectsOfType<engine::Text>()) {
    if (!t->GetEnabled() || !t->GetGameObject()->GetActiveInHierarchy()) continue;
    const std::string& other = t->GetText();
    if (slash != std::string::npos) {
      const std::string top = shown.substr(slash);
      alike += other.size() > top.size() && other.compare(other.size() - top.size(), top.size(), top) == 0 &&
               std::isdigit(static_cast<unsigned char>(other[0]));
    } else if (colon != std::string::npos) {
      alike += other.size() == shown.size() && other.find(':') == colon && std::isdigit(static_cast<unsigned char>(other[0]));
    }
  }
  // The battle scene's own time bar is a clock too.
  if (colon != std::string::npos)
    for (const GameCountDown* bar : engine::GameObject::FindObjectsOfType<GameCountDown>()) alike += bar->GetGameObject()->GetActiveInHierarchy();
  return "; the HUD shows \"" + shown + "\" (" + std::to_string(alike) + " on screen)";
}

int AutoPlayer::Score() const {
  const Shooter* s = shooter_.Get();
  return s && s->mCurPlayer ? s->mCurPlayer->curScore : 0;
}

bool AutoPlayer::SettlementOpen() {
  using Tag = Vanto::GlobalConstans::UITag;
  return PanelOpen(Tag::Statement) || PanelOpen(Tag::StatementTimer);
}

// The level is over once its result is stored and its settlement panel is open; the line is
// printed once the settlement has led on (it pays the coins).
void AutoPlayer::WaitResult() {
  KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy();
  const KT::Data::PlayerShootParam result = proxy ? proxy->shootParam() : KT::Data::PlayerShootParam{};
  // A timed level's settlement can open before any result is stored (its targets are all
  // gone before the clock runs out): the timed statement settles it by the coins its hits paid.
  const bool timedSettles = PanelOpen(Vanto::GlobalConstans::UITag::StatementTimer) && InStage() > kTimedResultWait;
  if ((result.phase == ShootPhase::None && !timedSettles) || !SettlementOpen()) {
    if (InStage() > limits_.settle)
      Fail(result.phase == ShootPhase::None ? "the match ended but no result was stored within " + Seconds(limits_.settle)
                                            : "the result was stored but no settlement opened within " + Seconds(limits_.settle));
    return;
  }
  current_.score = result.score;
  current_.medal = PhaseName(result.phase);
  current_.shots = shots_;
  current_.frames = levelFrames_;
  const bool won = result.winLose == KT::Data::WinOrLose::Win;
  // What the settlement shows, before anything leads on (restart tests check it was saved).
  out_ << "autoplayer: level " << levelId_ << ": the settlement shows " << (won ? "a pass" : "a loss") << ", medal "
       << current_.medal << ", coins " << Coins() << "\n";
  // A loss is played again straight away, up to kPlayAgain times in a row; the next one goes on.
  const bool goOn = !won && (lossesInRow_ + 1) % (kPlayAgain + 1) == 0;
  road_ = std::make_unique<SettlementRoad>(out_, *source_, levelId_, won, limits_.settle, timedSettled_, goOn);
  if (current_.kind == "timed") ++timedSettled_;
  To(Stage::Settling);
}

void AutoPlayer::Settle() {
  road_->AfterFrame();
  if (road_->Failed()) {
    Fail(road_->Why());
    return;
  }
  if (!road_->Done()) return;
  const int entered = road_->Entered();
  road_.reset();
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const bool last = !tables || !tables->GetLevelByID(levelId_ + 1);
  current_.passed = entered != levelId_ || (last && kelvo::Player::Instance().GetMaxlevel() >= levelId_);
  current_.coins = Coins();
  current_.coinsWon = current_.coins - coinsBefore_;
  if (tour_) tour_->RollerUse(current_.weapon, current_.coinsWon);
  const LevelRecord& r = current_;
  out_ << "autoplayer: level " << r.level << " done: score " << r.score << ", medal " << r.medal << ", " << r.shots
       << " shots, weapon " << r.weapon << ", kind " << r.kind << ", " << r.rounds << (r.rounds == 1 ? " round" : " rounds")
       << ", coins " << r.coins << " (+" << r.coinsWon << "), " << (r.passed ? "passed" : "lost") << ", " << r.frames
       << " frames\n";
  records_.push_back(current_);
  LevelOver(entered);
}

void AutoPlayer::LevelOver(int entered) {
  const bool passed = current_.passed;
  lossesInRow_ = passed ? 0 : lossesInRow_ + 1;
  const int played = static_cast<int>(records_.size());
  if (played % 10 == 0) {
    std::int64_t frames = 0;
    for (const LevelRecord& r : records_) frames += r.frames;
    out_ << "autoplayer: progress: " << played << " levels played";
    if (levels_ > 0) out_ << " of " << levels_;
    out_ << ", " << totalShots_ << " shots, " << frames << " frames, coins " << Coins() << "\n";
  }
  // The last level stays the next one once passed: the road is at its end.
  const bool roadEnd = passed && entered == levelId_;
  const bool done = levels_ == kAllLevels ? roadEnd : levelIndex_ >= levels_;
  if (done || roadEnd || lossesInRow_ >= kLossesToStop) {
    if (!done && roadEnd) out_ << "autoplayer: level " << levelId_ << " is the last level\n";
    PrintSummary();
    // Also when the loss was the last level the run was to play: the run did not get on.
    if (lossesInRow_ >= kLossesToStop) {
      Fail("level " + std::to_string(levelId_) + " was lost " + std::to_string(kLossesToStop) + " times in a row");
      return;
    }
    To(Stage::Done);
    engine::Application::Quit();
    return;
  }
  // The settlement sent the game on to the next level (or, after a loss, the same one again).
  ++levelIndex_;
  levelStart_ = Now();
  levelFrames_ = 0;
  reactionsSeen_.clear();
  pendingReplacements_.clear();
  out_ << "autoplayer: entering level " << entered << (entered == levelId_ ? " again" : "") << "\n";
  previousRig_ = shooter_ ? shooter_->GetGameObject() : previousRig_.Get();
  shooter_ = nullptr;
  tour_.reset();
  To(Stage::WaitBattle);
}

void AutoPlayer::FollowMapRoad() {
  mapRoad_->AfterFrame();
  if (mapRoad_->Failed()) {
    Fail(mapRoad_->Why());
    return;
  }
  if (!mapRoad_->Done()) return;
  const bool resumed = mapRoad_->Resumed();
  mapRoad_.reset();
  if (resumed) {
    To(Stage::WaitReady);
    return;
  }
  // The level is played from its new entry: wait for its battle as after any entry.
  levelStart_ = Now();
  previousRig_ = shooter_ ? shooter_->GetGameObject() : previousRig_.Get();
  shooter_ = nullptr;
  tour_.reset();
  To(Stage::WaitBattle);
}

void AutoPlayer::FollowSwitch() {
  switch_->AfterFrame();
  if (switch_->Failed()) {
    Fail(switch_->Why());
    return;
  }
  if (!switch_->Done()) return;
  switch_.reset();
  To(Stage::WaitReady);
}

void AutoPlayer::PrintSummary() const {
  out_ << "autoplayer: played " << records_.size() << (records_.size() == 1 ? " level, " : " levels, ") << totalShots_
       << " shots\n";
  char line[160];
  std::snprintf(line, sizeof line, "%5s  %-18s %-6s %6s %-7s %-6s %5s %7s %8s\n", "level", "weapon", "kind", "score",
                "medal", "end", "shots", "coins", "frames");
  out_ << line;
  std::int64_t frames = 0;
  int shots = 0, passed = 0;
  for (const LevelRecord& r : records_) {
    std::snprintf(line, sizeof line, "%5d  %-18s %-6s %6d %-7s %-6s %5d %7d %8lld\n", r.level, r.weapon.c_str(),
                  r.kind.c_str(), r.score, r.medal.c_str(), r.passed ? "passed" : "lost", r.shots, r.coins,
                  static_cast<long long>(r.frames));
    out_ << line;
    frames += r.frames;
    shots += r.shots;
    passed += r.passed;
  }
  const std::string won = std::to_string(passed) + " passed";
  std::snprintf(line, sizeof line, "%5s  %-18s %-6s %6s %-14s %5d %7d %8lld\n", "all", "", "", "", won.c_str(), shots,
                records_.empty() ? 0 : records_.back().coins, static_cast<long long>(frames));
  out_ << line;
}

void AutoPlayer::EnterLevel(int level) {
  tour_.reset();
  previousRig_ = shooter_ ? shooter_->GetGameObject() : previousRig_.Get();
  shooter_ = nullptr;
  if (KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy())
    proxy->create(1, 100, 100, 100, level, static_cast<std::int32_t>(proxy->curHand()),
                  static_cast<std::int32_t>(GameMode::Play));
  StaticObjectManager::safeReuse();  // the kept rig must not go with the battle scene
  Messenger::Send<Events::EnterLevel>(level);
  To(Stage::WaitBattle);
}

}  // namespace boltmere
