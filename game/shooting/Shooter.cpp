/*
 * Assembles the arm, bow, crosshair and arrow into one rig, turns touches into draw, aim and fire,
 * and brings the rig back to ready. Each part that arrives sets a bit in loadStatus, and touches
 * start nothing until AllLoaded() holds; since parts can arrive in different orders, the loaded
 * handlers attach whatever is already there. A touch moves status_ to Drawing, a delayed call or
 * coroutine moves it on to Aiming, and the release fires or undoes the draw. aimStatus_ runs
 * beside status_ and is reset by each change of it. SetPlayer has to run before the loaders,
 * because it creates the equipment loader they use.
 */
#include "game/core/RunState.h"
#include "game/shooting/Shooter.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Core/Awaitables.h"
#include "engine/Tween/Tween.h"
#include "game/core/Ease.h"
#include "game/core/Messenger.h"
#include "game/core/OrrinUtils.h"
#include "game/core/Startup/Core.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/GamePredata.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/PlayerInfo.h"
#include "game/data/RewardRandomInfo.h"
#include "game/data/ShootData.h"
#include "game/data/TableData.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/AimController.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/ArrowEffectManager.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/Bow.h"
#include "game/shooting/DragProcessor.h"
#include "game/shooting/FingerDetect.h"
#include "game/shooting/InputHelper.h"
#include "game/shooting/InputManager.h"
#include "game/shooting/MagicNum.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/ShootingHooks.h"
#include "game/battlefield/FieldManager.h"
#include "game/battlefield/ShadowProjector.h"
#include "game/targets/TargetManager.h"

BOLTMERE_REGISTER_COMPONENT(Shooter, "Shooter")

namespace {
using KT::Sound::SoundEnum;
using Drag = KT::Util::DragProcessor;
constexpr std::int32_t kRifle = 0;
constexpr std::int32_t kShotgun = 2;
// Distance between two successive drag positions above which Aiming plays the breath sound.
constexpr float kBreathThreshold = 8.0f;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
const glm::vec3 kMountEuler(0.0f, -90.0f, -90.0f);

// A null object or a negative layer index leaves the layers as they are.
void SetLayerByName(engine::GameObject* go, const char* layer) {
  const int index = engine::LayerMask::NameToLayer(layer);
  if (go && index >= 0) OrrinUtils::SetLayerRecursively(go, index);
}

void SendUI(Vanto::GlobalConstans::UIMessageContent m) {
  if (auto* ui = Vanto::UIBaseController::Instance()) ui->SendControllerMessage(m);
}

// Goes from a to b as f runs from 0 to 1, fast at first: f = 0.5 already gives sqrt(0.75), about
// 87 % of the way. Past f = 2 the root is of a negative number and the result is NaN, which
// CameraZoomIn checks for.
float EaseOutCirc(float a, float b, float f) { return a + (b - a) * std::sqrt(1.0f - (f - 1.0f) * (f - 1.0f)); }
}  // namespace

namespace {
// The run's bow clips with their speeds (the speeds change with the weapon's tuning).
struct BowClips {
  std::map<Bow_Anim, Shooter::BOW_ANI_META> table;
};
}  // namespace

// Filled on first use and again whenever the run's table is empty. The reference goes to the
// stored table, so the speeds written by prepareBowAnimSpeed last for the run.
std::map<Bow_Anim, Shooter::BOW_ANI_META>& Shooter::BOW_ANI() {
  std::map<Bow_Anim, BOW_ANI_META>& table = RunState::Get<BowClips>().table;
  if (table.empty()) {
    table = {{Bow_Anim::idle, {"idle", 1}},   {Bow_Anim::pull, {"pull", 1}},   {Bow_Anim::shoot, {"shoot", 1}},
             {Bow_Anim::shake, {"shake", 1}}, {Bow_Anim::intro, {"intro", 1}}, {Bow_Anim::hit, {"hit", 1}}};
  }
  return table;
}

// aimCtrl holds only the transform, so the component is looked up on each call. The result is null
// when either is absent, which is why callers test it.
AimController* Shooter::Aim() const {
  engine::Transform* t = aimCtrl.Get();
  return t ? t->GetGameObject()->GetComponent<AimController>() : nullptr;
}

// Without a player this and IsPlayMode are false, so the input handlers take the path for modes
// other than play.
bool Shooter::IsShotgun() const { return mCurPlayer && mCurPlayer->weaponType() == kShotgun; }
bool Shooter::IsPlayMode() const { return mCurPlayer && mCurPlayer->mode == GameMode::Play; }
// The player's draw speed scales the default that BowLoaded sets; without a player the factor is
// 1.
float Shooter::PullSpeed() const { return mDefaultDrawSpeed * (mCurPlayer ? mCurPlayer->DrawBowSpeed() : 1.0f); }

// Restarts the aim status as well: Aiming gives Aim_Start and any other status gives None. A
// caller that wants Aim_End must therefore set it after this call. The aim hook fires before the
// status hook, when status_ already has its new value.
void Shooter::SetStatus(Shoot_Status s) {
  status_ = s;
  SetAimStatus(s == Shoot_Status::Aiming ? Aiming_Status::Aim_Start : Aiming_Status::None);
  if (OnStatusChanged) OnStatusChanged(s);
}

// The hook fires even when the status is unchanged.
void Shooter::SetAimStatus(Aiming_Status s) {
  aimStatus_ = s;
  if (OnAimStatusChanged) OnAimStatusChanged(s);
}

// Needs a player; without one neither the state nor the button changes.
void Shooter::SetWeaponsDepotState(WeaponsDepotState s) {
  if (!mCurPlayer) return;
  depotState_ = s;
  if (ShootView* v = mView.Get())
    if (engine::Button* b = v->weaponDepot.Get()) b->SetInteractable(s == WeaponsDepotState::Enable);
}

// ---- creation, set-up and loading ----

void Shooter::Awake() {
  // Watch mode holds until SetPlayer finds a player in play mode, or the complete rig sets it from
  // the player's mode.
  Drag::IsActivated() = true;
  Drag::IsWatchMode() = true;
  SetWeaponsDepotState(WeaponsDepotState::Enable);
  UpdateScopeCam();
  // While the status is Disable, play mode treats each touch as a touch on the UI, so no draw
  // starts before OnShootReady brings Idle.
  SetStatus(Shoot_Status::Disable);
  SetAimStatus(Aiming_Status::None);
  loadStatus = 0;
  trackDic.clear();
  arrowFxMgr = std::make_shared<ArrowEffectManager>();
  if (AimController* aim = Aim()) aim->OnDetect = engine::Action<float, glm::vec3>(this, &Shooter::OnAiming);
  BindInput();
}

void Shooter::BindInput() {
  KT::Util::InputManager* in = input.Get();
  if (!in) return;
  in->SetEvent(engine::Action<glm::vec3>(this, &Shooter::OnInput), engine::Action<glm::vec3>(this, &Shooter::OnInputIng),
               engine::Action<glm::vec3>(this, &Shooter::OnInputEnd));
}

// Order matters here: the loader must exist before LoadArm and LoadBow, and the finger detector
// before HandLike, which passes the hand on to it. A reused arm or bow and the kept crosshair are
// attached within this call, while other parts may follow later.
void Shooter::SetPlayer(PlayerInfo* player, FieldManager* fm, BaseShootView* view, engine::Action<> done) {
  mFm = fm;
  baseView = view;
  mCurPlayer = player;
  mEquipLoader = std::make_unique<EquipPrefabLoader>(KT::Loader::ResLoaderMgr::Instance());
  if (player && player->mode == GameMode::Play) Drag::IsWatchMode() = false;
  fDetector = std::make_unique<FingerDetect>(eyeCamera.Get(), player ? player->curHand : Hand::RightHand);
  // OnReset puts these two fields of view back after each zoom, and the gun camera's value is also
  // where CameraZoomIn starts from.
  original_Fov = kelvo::ContrastTest::persistentBanner() ? 55.0f : (eyeCamera ? eyeCamera->fieldOfView : 0.0f);
  original_gun_fov = gunCamera ? gunCamera->fieldOfView : 0.0f;
  if (auto* sv = dynamic_cast<ShootView*>(view)) {
    mView = sv;
    Messenger::MarkAsPermanent<Events::Start>();
    if (mFm) mFm->PlayAttend({});
    // The handle is kept so that OnDestroy can cancel the step if the shooter goes before it runs.
    s_delayedCall = kelvo::Game::DelayedCall(engine::Action<>(this, &Shooter::MenuStep), 0.02f);
  }
  // Run by OnShootReady, once the attend animation has been reported.
  OnAttendAnimEnd = std::move(done);
  HandLike(player ? player->curHand : Hand::RightHand);
  LoadArm();
  LoadBow();
  LoadCrosshair();
  LoadArrow(player ? player->initedArrowCnt : 0);
  if (LocalMoveCamera* track = TrackCamera()) track->loadEnvCollisionFx();
  if (ArmController* arm = armCtrl.Get(); arm && player) arm->InitWeaponParts(player->weapon().id);
}

// The battlefield stands paused behind the menu until the player starts.
void Shooter::MenuStep() {
  s_delayedCall = {};
  if (mFm) mFm->SafePause();
  // With no UI controller there is no menu to wait for, so play starts at once instead of on the
  // Start event.
  if (!Vanto::UIBaseController::Instance()) {
    StartAnimation();
    return;
  }
  Messenger::AddListener<Events::Start>({this, &Shooter::StartAnimation});
  using M = Vanto::GlobalConstans::UIMessageContent;
  SendUI(M::OpenTitleUseShow);
  SendUI(M::OpenTitleGoldShow);
  SendUI(M::OpenMainButton);
  CallHook(&ShootingHooks::showLevelSelecter);
}

// Starts the field's attend animation, whose reports go into Set_Load_Status; the AttendAnim
// report is what makes the shooter ready. Then it applies a pending roller reward or the player's
// usual weapon.
void Shooter::StartAnimation() {
  engine::Ref<Shooter> self(this);
  // The report can come later, so the shooter is looked up again through its Ref.
  auto report = [self](Shoot_Res_Status bits) {
    if (Shooter* s = self.Get()) s->Set_Load_Status(bits);
  };
  if (mFm) mFm->PlayAttend(engine::Action<Shoot_Res_Status>(report));
  GlobalDataSource& g = GlobalDataSource::Instance();
  g.goldMultiple = 1;
  if (g.isApplyRollerReward) {
    const std::int32_t id = g.rewardItemId;
    // Ids below 100 name a weapon, which replaces the usual switch below, hence the early return.
    // Larger ids set the gold multiplier: 100 gives 100 / 100 + 1 = 2 and 250 gives 3 by integer
    // division. Both paths clear the flag, so a reward counts once.
    if (id < 100) {
      BattleDataSource::Instance().SwitchWeapon(id);
      g.isApplyRollerReward = false;
      return;
    }
    g.goldMultiple = id / 100 + 1;
  }
  if (mCurPlayer) BattleDataSource::Instance().SwitchWeapon(GlobalDataSource::InspectUseWeapon(mCurPlayer->weaponType()));
  g.isApplyRollerReward = false;
}

void Shooter::LoadArm() {
  engine::Transform* mount = aimCtrl.Get();
  auto& s = StaticObjectManager::Data();
  // An arm kept from before needs no loading: it is mounted and handled at once, within this call.
  if (StaticObjectManager::activeReused(EquipType::Arm) && s.goArm) {
    if (mount) OrrinUtils::AddChild(s.goArm->GetTransform(), mount, true);
    ArmLoaded(s.goArm.Get());
    return;
  }
  mEquipLoader->init("Arm", KTCore::Core::hardware().get(), EquipType::Arm);
  engine::Ref<Shooter> self(this);
  mEquipLoader->LoadAsync(mount, [self](engine::GameObject* go) {
    if (Shooter* sh = self.Get()) sh->ArmLoaded(go);
  });
}

void Shooter::ArmLoaded(engine::GameObject* obj) {
  if (!obj) {
    engine::Log::Error("Shooter: the arm did not load; the rig stays unready and takes no drags");
    return;
  }
  Go_Arm = obj;
  SetLayerByName(obj, "Arm");
  m_transBowPos = OrrinUtils::FindChild(obj->GetTransform(), "weapon_mount");
  // The bow came before the arm, so it had no mount yet and is attached now. In the other order
  // BowLoaded does this.
  if (Go_Bow && m_transBowPos) {
    OrrinUtils::AddChild(Go_Bow->GetTransform(), m_transBowPos.Get(), false);
    AttachBowToMount();
  }
  Set_Load_Status(Shoot_Res_Status::Arm_Loaded);
}

// Go_Bow must be set. Both load orders end here, so the bow sits the same way on the mount
// whichever part came first.
void Shooter::AttachBowToMount() {
  engine::Transform* t = Go_Bow->GetTransform();
  t->SetLocalEulerAngles(kMountEuler);
  t->SetLocalPosition(glm::vec3(0.0f));
}

void Shooter::LoadBow() {
  auto& s = StaticObjectManager::Data();
  if (StaticObjectManager::activeReused(EquipType::Bow) && s.goBow) {
    BowLoaded(s.goBow.Get());
    return;
  }
  mEquipLoader->init("Bow", KTCore::Core::hardware().get(), EquipType::Bow);
  engine::Ref<Shooter> self(this);
  // The mount is null while the arm is still loading; ArmLoaded then moves the bow onto it.
  mEquipLoader->LoadAsync(m_transBowPos.Get(), [self](engine::GameObject* go) {
    if (Shooter* sh = self.Get()) sh->BowLoaded(go);
  });
}

void Shooter::BowLoaded(engine::GameObject* obj) {
  if (!obj) {
    engine::Log::Error("Shooter: the bow did not load; the rig stays unready and takes no drags");
    return;
  }
  Go_Bow = obj;
  Bow* bow = obj->GetComponent<Bow>();
  // A template without the Bow component gets one here, so the code below can rely on it.
  if (!bow) bow = obj->AddComponent<Bow>();
  bowCtrl = bow;
  if (m_transBowPos) {
    OrrinUtils::AddChild(obj->GetTransform(), m_transBowPos.Get(), true);
    AttachBowToMount();
  }
  m_transArrowPos = OrrinUtils::FindChild(obj->GetTransform(), "arrow_root");
  bow->mTransCrossHair = m_transCrosshairPos;
  // The arrow may have arrived before the bow; it is handed over here and placed below, once
  // arrow_root is known.
  if (Go_Arrow) bow->arrowObj = Go_Arrow->GetComponent<ArrowObject>();
  // The crosshair moves to its mount again at half size and turned to face the other way.
  if (Go_Crosshair && m_transCrosshairPos) {
    engine::Transform* c = Go_Crosshair->GetTransform();
    OrrinUtils::AddChild(c, m_transCrosshairPos.Get(), false);
    c->SetLocalScale(glm::vec3(0.5f));
    c->SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
  }
  if (Go_Arrow) PlaceArrow();
  // Must come before Set_Load_Status, which derives the pull speed from it when the arm is already
  // there.
  mDefaultDrawSpeed = 1.0f;
  if (AimController* aim = Aim()) {
    const GamePredata& p = GamePredata::Instance();
    aim->Init(p.CameraHorizontalFreeRange.Min, p.CameraHorizontalFreeRange.Max, p.CameraVerticalFreeRange.Min,
              p.CameraVerticalFreeRange.Max, mCurPlayer);
  }
  Set_Load_Status(Shoot_Res_Status::Bow_Loaded);
}

// Go_Arrow must be set. Without the bow's arrow_root nothing happens, so of BowLoaded and
// ArrowLoaded the later one does the placing.
void Shooter::PlaceArrow() {
  if (!m_transArrowPos) return;
  engine::Transform* t = Go_Arrow->GetTransform();
  OrrinUtils::AddChild(t, m_transArrowPos.Get(), true);
  SetLayerByName(Go_Arrow.Get(), "Arrow");
  // The shadow's light camera draws only the caster layer: the shaft goes back on it.
  if (auto* shadow = Go_Arrow->GetComponentInChildren<ShadowProjector>(true)) shadow->PutCastersOnCasterLayer();
  t->SetLocalEulerAngles(ArrowObject::DISPLAY_ROT);
  t->SetLocalPosition(glm::vec3(0.0f));
}

// The crosshair is not loaded but taken from the kept objects, so its bit is set before this
// returns.
void Shooter::LoadCrosshair() { CrosshairLoaded(StaticObjectManager::Data().goCrossHair.Get()); }

void Shooter::CrosshairLoaded(engine::GameObject* obj) {
  if (!obj) {
    engine::Log::Error("Shooter: no crosshair is kept; the rig stays unready and takes no drags");
    return;
  }
  Go_Crosshair = obj;
  if (engine::Transform* mount = m_transCrosshairPos.Get()) {
    OrrinUtils::AddChild(obj->GetTransform(), mount, false);
    StaticObjectManager::UpdateCrosshairPos(obj->GetTransform());
  }
  crosshairCtrl = obj->GetComponent<CrosshairObject>();
  if (crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::idle);
  // This point serves as the scope for the aim controller, as the spot tested for being covered by
  // the finger, and as the origin of a shot.
  m_transScopePos = OrrinUtils::FindChild(obj->GetTransform(), "cross_center");
  Set_Load_Status(Shoot_Res_Status::Crosshair_Loaded);
}

void Shooter::LoadArrow(std::int32_t totalArrows) {
  arrowManager = ArrowManager::getInstance(ArrowCfg::ShooterArrow(), totalArrows);
  engine::Ref<Shooter> self(this);
  arrowManager->getArrow([self](ArrowObject* a) {
    if (Shooter* s = self.Get()) s->ArrowLoaded(a);
  });
}

// Runs for the first arrow and for each later one that getNewArrow asks for, so its steps must
// bear repeating.
void Shooter::ArrowLoaded(ArrowObject* arrow) {
  if (!arrow) {
    engine::Log::Error("Shooter: no arrow came from the pool; the rig stays unready and takes no drags");
    return;
  }
  Go_Arrow = arrow->GetGameObject();
  if (bowCtrl) bowCtrl->arrowObj = arrow;
  PlaceArrow();
  if (arrowFxMgr) arrowFxMgr->preLoadWhenArrowOK();
  if (auto* shadow = arrow->GetGameObject()->GetComponentInChildren<ShadowProjector>(true); shadow && shadow->m_target)
    shadow->trackMoving();
  Set_Load_Status(Shoot_Res_Status::Arrow_Loaded);
}

// The pull clip runs at the player's draw speed: a default of 1 and a player factor of 1.5 give
// 1.5. The idle clip runs at half speed.
void Shooter::prepareBowAnimSpeed() {
  BOW_ANI()[Bow_Anim::idle].sp = 0.5f;
  BOW_ANI()[Bow_Anim::pull].sp = PullSpeed();
}

// Bits add up in loadStatus. Once their conditions hold, both blocks below run again on each later
// call, for instance when a new arrow arrives, so what they do must stay repeatable.
void Shooter::Set_Load_Status(Shoot_Res_Status bits) {
  loadStatus = Shoot_ResCls::set(loadStatus, bits);
  if (Shoot_ResCls::check(loadStatus, Shoot_Res_Status::Arm_Loaded) &&
      Shoot_ResCls::check(loadStatus, Shoot_Res_Status::Bow_Loaded)) {
    prepareBowAnimSpeed();
    if (crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::idle);
  }
  if (AllLoaded()) {
    if (AimController* aim = Aim()) {
      aim->eye = eyeCamera ? eyeCamera->GetTransform() : nullptr;
      // Set once only. The function reads the player's hand when it is called, so a later
      // switchHand takes effect without setting it again.
      if (!aim->curHandLike) {
        engine::Ref<Shooter> self(this);
        aim->curHandLike = [self] {
          Shooter* s = self.Get();
          return s && s->mCurPlayer ? s->mCurPlayer->curHand : Hand::RightHand;
        };
      }
      aim->scope = m_transScopePos;
      aim->targetMgr = Targets().get();  // held by the view or as the current manager
    }
    Drag::IsWatchMode() = mCurPlayer && mCurPlayer->mode == GameMode::Watch;
  }
  // Tests the bits just reported and not loadStatus, so a later arrow does not make the shooter
  // ready a second time.
  if (bits == Shoot_Res_Status::AttendAnim) OnReady();
}

void Shooter::OnReady() { OnShootReady(); }

// Holds back Idle, and with it the first draw, by 2 seconds for a field with a reward and 3 more
// for a timed level: both together give 5, neither gives 0. The attend callback does not wait for
// this delay.
void Shooter::OnShootReady() {
  float delay = 0.0f;
  if (mCurPlayer) {
    if (RewardRandomInfo::CheckReward(mCurPlayer->choosenFieldID) == 1) delay = 2.0f;
    if (mCurPlayer->ConstraintType == PlayerInfo::CONSTRAINT_TIME) delay += 3.0f;
  }
  engine::Ref<Shooter> self(this);
  auto idle = [self] {
    if (Shooter* s = self.Get()) s->SetStatus(Shoot_Status::Idle);
  };
  // Passing the shooter as owner goes with the Ref check in the callback, since up to 5 seconds
  // can pass.
  kelvo::Game::DelayedCall(engine::Action<>(idle), delay, this);
  if (OnAttendAnimEnd) OnAttendAnimEnd();
  Drag::allowMoveInShoot() = IsShotgun();
  // Timed levels are left out here, so the attribute is not shown for them at this point.
  if (mView && mCurPlayer && mCurPlayer->ConstraintType != PlayerInfo::CONSTRAINT_TIME) mView->InitGunAttribute();
}

// Sets the same far plane on the eye, gun and track cameras, 3000 for the field named "field" and
// 1300 for the others, and puts the track and the eye camera's parent at the same height.
void Shooter::adjustCamera(const std::string& field_name, const kelvo::FieldDataDefine& field_cfg) {
  const float farClip = field_name == "field" ? 3000.0f : 1300.0f;
  if (eyeCamera) eyeCamera->farClipPlane = farClip;
  if (gunCamera) gunCamera->farClipPlane = farClip;
  if (engine::Transform* track = camTrack.Get()) {
    if (auto* cam = track->GetGameObject()->GetComponentInChildren<engine::Camera>()) cam->farClipPlane = farClip;
    track->SetLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
  }
  if (eyeCamera) {
    if (engine::Transform* parent = eyeCamera->GetTransform()->GetParent()) parent->SetLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    float fov = 0.0f;
    if (auto& tables = DataManager::Instance().csvData)
      if (kelvo::LevelDefine* row = tables->GetLevelByID(field_cfg.ID)) fov = static_cast<float>(row->fov);
    // A missing level row and a row with fov 0 both end up at 50.
    eyeCamera->fieldOfView = fov == 0.0f ? 50.0f : fov;
  }
}

// The left hand is the right-hand rig mirrored: scale -1 on x together with negated angles. The
// finger detector is told as well, so that its shape matches the hand.
void Shooter::HandLike(Hand hand) {
  if (fDetector) fDetector->polygonDetect.OnHandLikeChanged(hand);
  const glm::vec3 angles = MagicNum::ShooterInitAngle();
  engine::Transform* t = GetTransform();
  if (hand == Hand::LeftHand) {
    t->SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
    t->SetLocalEulerAngles(-angles);
  } else {
    t->SetLocalScale(glm::vec3(1.0f));
    t->SetLocalEulerAngles(angles);
  }
}

// Allowed only in Idle, because mirroring the rig during a draw or a shot would move the aim.
void Shooter::switchHand(Hand h) {
  if (status_ != Shoot_Status::Idle || !mCurPlayer) return;
  mCurPlayer->curHand = h;
  HandLike(h);
}

void Shooter::UpdateScopeCam() {
  engine::Camera* cam = scopeCam.Get();
  if (!cam) return;
  engine::Transform* t = cam->GetTransform();
  const glm::vec3 p = t->GetLocalPosition();
  const glm::vec3 c = GamePredata::Instance().CrosshairTrans.position;
  // Only x and y follow the crosshair; the camera keeps its own depth.
  t->SetLocalPosition(glm::vec3(c.x, c.y, p.z));
  cam->fieldOfView = GamePredata::Instance().ScopeFOVMax;
}

// Weapon 39 starts with a tilted scope camera, which Update straightens during the draw; other
// weapons get no tilt.
void Shooter::InitScopeCam(std::int32_t weaponId) {
  engine::Camera* cam = scopeCam.Get();
  if (!cam) return;
  if (weaponId != 39) {
    cam->GetTransform()->SetLocalRotation(kIdentity);
    return;
  }
  engine::Renderer* screen = armCtrl ? armCtrl->scopeScreen.Get() : nullptr;
  engine::Transform* st = screen ? screen->GetTransform() : cam->GetTransform();
  // The rightmost turn applies first: -5 degrees about the right axis, then -1 about the forward
  // axis. The axes come from the arm's scope screen, or from the camera itself when there is none.
  const glm::quat r = glm::angleAxis(glm::radians(-1.0f), st->GetForward()) *
                      glm::angleAxis(glm::radians(-5.0f), st->GetRight());
  cam->GetTransform()->SetLocalRotation(r);
  startRotation = r;
  // Holds the tilt until the next draw sets CanRotation, and makes the turn start from zero then.
  CanRotation = false;
  rotaDelta = 0.0f;
}

void Shooter::InitCrosshairState() {
  if (crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::idle);
}

void Shooter::OnChangeShotGun() {
  if (crosshairCtrl) crosshairCtrl->OnChangeShotGun();
}

void Shooter::Update() {
  if (!armCtrl || !CanRotation || !mCurPlayer || mCurPlayer->weapon().id != 39 || !scopeCam) return;
  engine::Transform* t = scopeCam->GetTransform();
  rotaDelta += engine::Time::GetDeltaTime();
  // The factor 2 makes the turn last half a second: 0.25 s gives 0.5, halfway between the tilt and
  // straight.
  t->SetLocalRotation(glm::slerp(startRotation, kIdentity, std::clamp(rotaDelta * 2.0f, 0.0f, 1.0f)));
  // Reaching Aiming ends the turn early, so the scope is straight whenever the player can aim,
  // even if the draw took less than half a second.
  if (status_ == Shoot_Status::Aiming) {
    CanRotation = false;
    rotaDelta = 0.0f;
    t->SetLocalRotation(kIdentity);
  }
}

// Adds a random offset to the player's centre. The y offset is subtracted, so positive values in
// offsetScopeY move the point down.
glm::vec3 Shooter::GetPlayerTargetPos() const {
  AimController* aim = Aim();
  const glm::vec3 c = aim ? aim->GetPlayerCenter() : GetTransform()->GetPosition();
  const float x = engine::Random::Range(offsetScopeX.x, offsetScopeX.y);
  const float y = engine::Random::Range(offsetScopeY.x, offsetScopeY.y);
  return c + glm::vec3(x, -y, 0.0f);
}

// False means the rig was not complete and nothing was cleared.
bool Shooter::ClearAll() {
  if (!AllLoaded()) return false;
  if (input) input->Clear();
  return true;
}

void Shooter::SetStatusAim() {
  SetStatus(Shoot_Status::Aiming);
  // A shotgun makes no gauge sound while drags are off. SetRedayState relies on the order: it
  // calls this before turning drags on again.
  if (!(IsShotgun() && !Drag::IsActivated())) KT::Sound::SoundManager::Instance().PlaySoundfx(SoundEnum::SE_GAUGE, false);
}

void Shooter::PlayBowAnimation(Bow_Anim ani) {
  if (crosshairCtrl) crosshairCtrl->PlayAnim(ani);
}

void Shooter::AutoAim() {
  if (armCtrl) armCtrl->OnShootingPrepared(glm::vec3(0.0f), false);
}

// Cancels the pending menu step and drops the Start listener, which would otherwise still point at
// this shooter. MenuStep may not have subscribed, so the event is checked first.
void Shooter::OnDestroy() {
  if (s_delayedCall.IsRunning()) kelvo::Game::CancelCall(s_delayedCall);
  // The trail copies are this battle's scene objects: they go with the shooter.
  if (arrowFxMgr) arrowFxMgr->ClearAll();
  if (Messenger::HasEvent<Events::Start>())
    Messenger::RemoveListener<Events::Start>({this, &Shooter::StartAnimation});
}

// ---- input, draw and aim ----

namespace {
bool OverUI(const std::string& except = "miss") { return OrrinUtils::IsPointerOverUIObject(except); }
}  // namespace

void Shooter::OnInput(glm::vec3 pos) {
  if (!AllLoaded()) return;
  // Outside play mode the touch draws at once, with no UI test and no change to the depot button.
  if (!IsPlayMode()) {
    PlayDrawBowAnim(pos);
    return;
  }
  // Touch over UI: everything while Disable; a shotgun tests the UI always, others not while aiming.
  s_isUIDown = status_ == Shoot_Status::Disable || ((IsShotgun() || status_ != Shoot_Status::Aiming) && OverUI());
  // The flag stays set until the next touch, so OnInputEnd does not fire for a touch that began on
  // the UI, even if the finger has left it.
  if (s_isUIDown) return;
  SetWeaponsDepotState(WeaponsDepotState::Disable);
  PlayDrawBowAnim(pos);
  SendUI(Vanto::GlobalConstans::UIMessageContent::OpenCancelBtn);
}

// Starts the draw: status Drawing first, then the arm's preparation, the camera zoom and the step
// to Aiming, the last two delayed. Both delayed handles are kept so that an early release can
// cancel them.
void Shooter::PlayDrawBowAnim(glm::vec3 startPos) {
  AimController* aim = Aim();
  const bool shotgun = IsShotgun();
  if (shotgun) {
    if (bulletFlying) return;
    if (aim) aim->BeginTouch();
    // A shotgun that is already up skips the whole draw; only the crosshair moves.
    if (isShootReady) {
      if (crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::pull);
      return;
    }
  } else if (aim) {
    aim->BeginTouch();
  }
  SetStatus(Shoot_Status::Drawing);
  if (crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::pull);
  if (aim) aim->OnPull();
  if (!Drag::IsActivated()) return;
  ArmController* arm = armCtrl.Get();
  if (arm) arm->CancelGunShow();
  // Turns on collisions for the current round's targets. Cancelling the draw or the aim turns them
  // off again.
  if (auto targets = Targets()) targets->roundCollision(mCurPlayer ? mCurPlayer->curRound : 0, true);
  t_DrawBowZoomIn = GamePredata::Instance().ShootingFocusDuration;
  const bool armAiming = arm && arm->isAiming();
  // A shotgun whose arm is already aiming has nothing to zoom through, so the zoom shrinks to 0.01
  // s.
  const float duration = shotgun && armAiming ? 0.01f : t_DrawBowZoomIn;
  const float callDelay = shotgun ? 0.05f : (arm ? arm->ZoomInCallDelay : 0.75f);
  engine::Ref<Shooter> self(this);
  auto zoom = [self, duration] {
    if (Shooter* s = self.Get()) s->ZoomInCamera(duration);
  };
  // This leads a plain rifle to Aiming through ZoomInCamera. Shotguns and fast shooting use
  // DelaySetAiming below instead: with a 1 s ready animation a shotgun waits 0.6 s, or 0.1 s if
  // the arm is already aiming.
  zoomInCameraCor = kelvo::Game::DelayedCall(engine::Action<>(zoom), callDelay, this);
  if (shotgun)
    delaySetAimingCor = StartCoroutine(DelaySetAiming(armAiming ? 0.1f : 0.6f * (arm ? arm->GetAnimReadyLen() : 0.0f)));
  else if (kelvo::ContrastTest::fastShooting())
    delaySetAimingCor = StartCoroutine(DelaySetAiming(arm ? arm->prepareAnimDuration() : 0.0f));
  bool playReload = true;
  // A shotgun whose last shot was in the current round skips the reload animation; the first shot
  // of a round plays it.
  if (shotgun && mCurPlayer) {
    auto last = mCurPlayer->curShoot();
    if (last && last->round == mCurPlayer->curRound) playReload = false;
  }
  if (arm) arm->OnShootingPrepared(startPos, playReload);
  // Lets Update straighten the scope of weapon 39 from here on.
  CanRotation = true;
}

void Shooter::ZoomInCamera(float duration) {
  zoomInCameraCor = {};
  // Shotguns and fast shooting get Aiming from DelaySetAiming, so setting it here too would
  // restart their aim status and double the sound.
  if (!kelvo::ContrastTest::fastShooting() && !IsShotgun()) {
    SetStatus(Shoot_Status::Aiming);
    KT::Sound::SoundManager::Instance().PlaySoundfx(SoundEnum::SE_GAUGE, false);
  }
  // Only Aim_Start moves on. If DelaySetAiming has not fired yet the status is None, and if it has
  // it is Aim_End; both stay.
  if (aimStatus_ == Aiming_Status::Aim_Start) SetAimStatus(Aiming_Status::Aim_ZoomIn);
  cameraZoomInCor = StartCoroutine(CameraZoomIn(gunCamera.Get(), duration));
  if (crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::shake);
}

// Waits the focus delay, then eases the gun camera's field of view and the eye camera's depth to
// their ready values. Afterwards the aim status becomes Aim_End, which OnAiming waits for.
engine::Routine Shooter::CameraZoomIn(engine::Camera* camera, float time) {
  co_await engine::WaitForSeconds{GamePredata::Instance().ShootingFocusDelay};
  engine::Ref<engine::Camera> cam(camera);
  if (!cam) co_return;
  const float targetFov = GamePredata::Instance().EyeCamReadyFOV;
  const float targetZ = GamePredata::Instance().EyeCamReadyPosZ;
  engine::Transform* eye = eyeCamera ? eyeCamera->GetTransform() : nullptr;
  float elapsed = 0.0f;
  while (elapsed < time && cam) {
    elapsed += engine::Time::GetDeltaTime();
    const float f = elapsed / time;
    const float fov = EaseOutCirc(original_gun_fov, targetFov, f);
    const float z = EaseOutCirc(original_Pos.z, targetZ, f);
    // A frame much longer than the zoom gives NaN: with time 0.01 and a 0.033 s frame f is 3.3,
    // and 1 - 2.3 * 2.3 is negative. The loop ends before such a value reaches a camera.
    if (std::isnan(fov) || std::isnan(z)) break;
    cam->fieldOfView = fov;
    if (eye) {
      glm::vec3 p = eye->GetLocalPosition();
      eye->SetLocalPosition(glm::vec3(p.x, p.y, z));
    }
    co_await engine::NextFrame{};
  }
  // The last step rarely lands on f = 1, and a time of 0 skips the loop, so the exact targets are
  // set here.
  if (cam) cam->fieldOfView = targetFov;
  if (eye) {
    glm::vec3 p = eye->GetLocalPosition();
    eye->SetLocalPosition(glm::vec3(p.x, p.y, targetZ));
  }
  cameraZoomInCor = {};
  BowPulled();
  SetAimStatus(Aiming_Status::Aim_End);
}

// The release may have come during the zoom, so the aim is started and the breath sound made ready
// only while still Aiming.
void Shooter::BowPulled() {
  if (status_ != Shoot_Status::Aiming) return;
  shouldPlayBreathSound = true;
  if (AimController* aim = Aim()) aim->OnAim();
  playSoundFx(SoundEnum::SE_BINGOLINE, false);
}

engine::Routine Shooter::DelaySetAiming(float delay) {
  co_await engine::WaitForSeconds{delay};
  delaySetAimingCor = {};
  SetStatus(Shoot_Status::Aiming);
  // Has to follow SetStatus, which has just put the aim status back to Aim_Start.
  SetAimStatus(Aiming_Status::Aim_End);
  if (!(IsShotgun() && !Drag::IsActivated())) KT::Sound::SoundManager::Instance().PlaySoundfx(SoundEnum::SE_GAUGE, false);
}

void Shooter::OnInputIng(glm::vec3 pos) {
  if (!AllLoaded()) return;
  if (IsPlayMode()) {
    const bool overUI = status_ == Shoot_Status::Disable || ((IsShotgun() || status_ != Shoot_Status::Aiming) && OverUI());
    if (overUI) return;
    // A shotgun shows its cancel button only while it could shoot: aiming, not refilling and not
    // stopped.
    if (IsShotgun() && !isFillingBullet && status_ == Shoot_Status::Aiming && !isStopShoot && mView) mView->AimCancel(true);
  }
  Aiming(pos);
}

// Plays the breath sound at the first fast movement after BowPulled. A drag from (100, 100) to
// (106, 108) has length 10, above 8, and plays it; the flag then keeps it silent until the next
// full draw.
void Shooter::Aiming(glm::vec3 pos) {
  const float moved = glm::length(pos - LastDragging);
  LastDragging = pos;
  if (moved > kBreathThreshold && shouldPlayBreathSound) {
    playSoundFx(SoundEnum::SE_READYBREATH, false);
    shouldPlayBreathSound = false;
  }
}

// Tells the scope assistant how strongly to show while the finger hides the crosshair; -1 means
// not covered. Covered values run from 0.5 to 1: at distance 0 near is 1 and the sum is cut to 1,
// at a quarter left it is 0.75, and at or beyond the limit 0.5.
void Shooter::OnAiming(float distanceRadio, glm::vec3 touchPoint) {
  if (aimStatus_ != Aiming_Status::Aim_End || !fDetector) return;
  float value = -1.0f;
  const FingerCover cover = fDetector->detect(m_transScopePos.Get(), touchPoint, distanceRadio);
  if (cover.cover == CoverCrosshair::FullyCover) {
    const float near =
        std::clamp(1.0f - cover.distance / (MagicNum::Finger_AimCenter_Distance * fDetector->GetCrosshairRadius()), 0.0f, 1.0f);
    value = std::clamp(near + 0.5f, 0.0f, 1.0f);
    if (value > 0.0f && OnAssistantPos) OnAssistantPos(m_transScopePos.Get());
  }
  if (OnAssistant) OnAssistant(value);
}

// Decides what a release means: fire, undo the draw, or nothing when the touch belongs to the UI.
// The message that closes the cancel button goes out in each case, even with an incomplete rig.
MoveEndStatus Shooter::OnInputEnd(glm::vec3) {
  MoveEndStatus result = MoveEndStatus::None;
  if (AllLoaded()) {
    if (!IsPlayMode()) {
      result = CancelDrawBowAnim();
    } else {
      // While the clip refills the depot stays locked; SetRedayState unlocks it.
      if (!isFillingBullet) SetWeaponsDepotState(WeaponsDepotState::Enable);
      // Releasing over UI tagged "Finish" drops the aim without a shot. It is tested before the
      // general UI check, which would only ignore the release.
      if (OrrinUtils::IsTouchTaggedUI("Finish")) {
        UICancelAiming();
        result = MoveEndStatus::Canceling;
      } else {
        const bool overUI =
            status_ == Shoot_Status::Disable || ((IsShotgun() || status_ != Shoot_Status::Aiming) && OverUI());
        result = overUI || s_isUIDown ? MoveEndStatus::None : CancelDrawBowAnim();
      }
      if (IsShotgun() && mView) mView->CancelBtnContrl(false);
    }
  }
  SendUI(Vanto::GlobalConstans::UIMessageContent::CloseCancelBtn);
  return result;
}

void Shooter::UICancelAiming() {
  if (status_ != Shoot_Status::Aiming) return;
  PlayerOnReady(true, false, false);
  if (AimController* aim = Aim()) aim->EndTouch();
  if (auto targets = Targets()) targets->roundCollision(mCurPlayer ? mCurPlayer->curRound : 0, false);
  if (armCtrl) armCtrl->OnRelax();
}

// Handles a release by status: Aiming fires, Drawing takes the draw back, and other statuses do
// nothing.
MoveEndStatus Shooter::CancelDrawBowAnim() {
  const bool shotgun = IsShotgun();
  if (shotgun && isFillingBullet) return MoveEndStatus::None;
  if (status_ == Shoot_Status::Aiming) {
    // A shotgun stays in Aiming, so its next shot needs no new draw.
    if (!shotgun) SetStatus(Shoot_Status::Loosing);
    if (OnAssistant) OnAssistant(-1.0f);
    if (fDetector) fDetector->polygonDetect.Reset();
    stopSoundFx(SoundEnum::SE_READYBREATH);
    stopSoundFx(SoundEnum::SE_BINGOLINE);
    if (AimController* aim = Aim()) aim->EndTouch();
    if (shotgun && !isFillingBullet) SetWeaponsDepotState(WeaponsDepotState::Enable);
    // The touch and its sounds are ended by now, but with shooting stopped or the clip refilling
    // no shot follows.
    if (isStopShoot || isFillingBullet) return MoveEndStatus::Loosing;
    const glm::vec3 from = m_transScopePos ? m_transScopePos->GetPosition() : GetTransform()->GetPosition();
    const auto type = static_cast<Global::WeaponType>(mCurPlayer ? mCurPlayer->weaponType() : kRifle);
    StartCoroutine(Fire(from, type, engine::Action<std::shared_ptr<ShootData>>(this, &Shooter::PostFire)));
    // Drags stay off after the shot until PlayerOnReady or SetRedayState allows them again.
    Drag::IsActivated() = false;
    return MoveEndStatus::Loosing;
  }
  if (status_ == Shoot_Status::Drawing) {
    if (!shotgun && armCtrl)
      if (UIProgressTip* ring = armCtrl->RifleRing()) ring->OnCancelPrepare();
    if (auto targets = Targets()) targets->roundCollision(mCurPlayer ? mCurPlayer->curRound : 0, false);
    SetStatus(Shoot_Status::Idle);
    PlayerOnReady(false, false, false);
    // Without cancelling both delayed steps, the status would still jump to Aiming after the
    // finger has gone.
    kelvo::Game::CancelCall(zoomInCameraCor);
    zoomInCameraCor = {};
    if (delaySetAimingCor.IsRunning()) StopCoroutine(delaySetAimingCor);
    delaySetAimingCor = {};
    if (armCtrl) armCtrl->OnIdle({});
    if (crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::idle);
    return MoveEndStatus::Canceling;
  }
  return MoveEndStatus::None;
}

// Plays a sound at most once at a time: while its entry is in trackDic, further calls do nothing.
// The entry expires after the sound's length, so a sound without a positive length is not played.
void Shooter::playSoundFx(SoundEnum se, bool loop) {
  if (trackDic.count(se)) return;
  auto& sm = KT::Sound::SoundManager::Instance();
  const float len = sm.getSoundTime(static_cast<std::int32_t>(se));
  if (!(len > 0.0f)) return;
  engine::Ref<Shooter> self(this);
  auto expire = [self, se] {
    if (Shooter* s = self.Get()) s->stopSoundFx(se);
  };
  engine::Tween::DelayedCall(len, engine::Action<>(expire));
  trackDic[se] = sm.PlaySoundfx(se, loop);
}

void Shooter::stopSoundFx(SoundEnum se) {
  auto it = trackDic.find(se);
  if (it == trackDic.end()) return;
  KT::Sound::SoundManager::Instance().Stop(it->second);
  trackDic.erase(it);
}

// Gives 0 when the animator, its controller or the clip is missing, which makes the delay in
// SetRedayState 0 too.
float Shooter::GetClipLength(engine::Animator* animator, const std::string& clipName) {
  if (!animator || clipName.empty() || !animator->GetRuntimeAnimatorController()) return 0.0f;
  for (engine::AnimationClip* clip : animator->GetAnimationClips())
    if (clip && clip->GetName() == clipName) return clip->length;
  return 0.0f;
}

// ---- return to ready ----

void Shooter::PlayerOnReady(bool isCancelShoot, bool isNewRound, bool needFillBullets) {
  // A new round or a refill keeps drags off, unless maxRoundIndex is above 0; any other return to
  // ready turns them on.
  Drag::IsActivated() = !(isNewRound || needFillBullets) || (mCurPlayer && mCurPlayer->maxRoundIndex > 0);
  const bool shotgun = IsShotgun();
  // The finger may still be down after a shotgun shot, so the held touch goes on as a drag.
  if (shotgun && !isNewRound && KT::Util::InputHelper::IsPress() && input) input->ForceDragging();
  const bool rifle = mCurPlayer && mCurPlayer->weaponType() == kRifle;
  if (rifle || isNewRound) ResetAvatarPose();
  // Read before SetStatus below, because the arm's reset needs the status the shooter came from.
  const Shoot_Status prev = status_;
  // Within a round a shotgun that is still aiming keeps its scope as it is. Only a rifle returns
  // to Idle here.
  if (!shotgun || status_ == Shoot_Status::Loosing || isNewRound) {
    if (rifle) SetStatus(Shoot_Status::Idle);
    if (mCurPlayer && mCurPlayer->weapon().id != 0) InitScopeCam(mCurPlayer->weapon().id);
  }
  stopSoundFx(SoundEnum::SE_READYBREATH);
  stopSoundFx(SoundEnum::SE_BINGOLINE);
  // Must follow the two stops, which find their sounds through this map.
  trackDic.clear();
  if (armCtrl) armCtrl->OnBattleReset(Aim(), static_cast<std::int32_t>(prev), isCancelShoot);
  // With the finger still down the crosshair keeps its current animation.
  if (!KT::Util::InputHelper::IsPress() && crosshairCtrl) crosshairCtrl->PlayAnim(Bow_Anim::idle);
}

void Shooter::ResetAvatarPose() {
  OnReset();
  if (LocalMoveCamera* track = TrackCamera()) track->OnReset();
  if (AimController* aim = Aim()) aim->OnReset();
}

void Shooter::OnReset() {
  // A zoom still running would overwrite the restored cameras on its next frame, so it is stopped
  // first.
  if (cameraZoomInCor.IsRunning()) StopCoroutine(cameraZoomInCor);
  cameraZoomInCor = {};
  if (eyeCamera) {
    eyeCamera->SetEnabled(true);
    eyeCamera->fieldOfView = original_Fov;
    engine::Transform* t = eyeCamera->GetTransform();
    t->SetLocalRotation(kIdentity);
    t->SetLocalPosition(original_Pos);
  }
  if (gunCamera) {
    gunCamera->SetEnabled(true);
    gunCamera->fieldOfView = original_gun_fov;
    gunCamera->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
  }
  if (Go_Arrow) {
    Go_Arrow->GetTransform()->SetLocalEulerAngles(ArrowObject::DISPLAY_ROT);
    Go_Arrow->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
  }
}

// Brings the arm back up after a refill and goes straight to Aiming, not Idle. The arm hands over
// its animator and clip name, and the switch comes at 60 % of that clip: 2 s gives 1.2 s.
// OnRoundChange runs last, when drags and the depot are enabled again.
void Shooter::SetRedayState(engine::Action<> OnRoundChange) {
  engine::Ref<Shooter> self(this);
  auto after = [self, OnRoundChange](engine::Animator* animator, std::string clip) {
    Shooter* s = self.Get();
    if (!s) return;
    const float len = GetClipLength(animator, clip);
    auto aim = [self, OnRoundChange] {
      Shooter* sh = self.Get();
      if (!sh) return;
      sh->SetStatusAim();
      // Drops the touch held from before, ahead of drags coming back on.
      Drag::UndoTouch();
      Drag::IsActivated() = true;
      sh->isFillingBullet = false;
      sh->SetWeaponsDepotState(WeaponsDepotState::Enable);
      if (OnRoundChange) OnRoundChange();
    };
    kelvo::Game::DelayedCall(engine::Action<>(aim), 0.6f * len, s);
  };
  if (armCtrl) armCtrl->OnReday({}, engine::Action<engine::Animator*, std::string>(after));
}

// After a hit the answer is whether bit 4 is set in the arrow's attribute: 6 gives true, 3 gives
// false, and no arrow counts as 0. After a miss it is true unless objType is ground, wall or
// target (1 to 3).
bool Shooter::getNewOrResetArrow(bool hitted, std::int32_t, std::int32_t objType) {
  constexpr std::int32_t kGround = 1, kWall = 2, kTarget = 3, kIsPenetrative = 4;
  ArrowObject* arrow = Go_Arrow ? Go_Arrow->GetComponent<ArrowObject>() : nullptr;
  const std::int32_t a = arrow ? arrow->finalViewAttribute() : 0;
  if (hitted) return (a & kIsPenetrative) != 0;
  return objType != kGround && objType != kWall && objType != kTarget;
}

// Keeps the same arrow: its final_to is cleared and ReuseBullet is sent, while the load bits stay
// set.
void Shooter::resetPreArrow() {
  if (ArrowObject* arrow = Go_Arrow ? Go_Arrow->GetComponent<ArrowObject>() : nullptr) arrow->final_to = nullptr;
  Messenger::Send<Events::ReuseBullet>();
}

void Shooter::getNewArrow() {
  Go_Arrow = nullptr;
  // The rig counts as incomplete until ArrowLoaded sets the bit again, so no draw starts without
  // an arrow. It is cleared before asking the pool, because an immediate answer would otherwise
  // have its bit wiped.
  loadStatus = Shoot_ResCls::clear(loadStatus, Shoot_Res_Status::Arrow_Loaded);
  if (!arrowManager) return;
  engine::Ref<Shooter> self(this);
  arrowManager->getArrow([self](ArrowObject* a) {
    if (Shooter* s = self.Get()) s->ArrowLoaded(a);
  });
}
