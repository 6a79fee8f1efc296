/*
 * Loads what a battle needs, keeps the reusable parts between battles and swaps the weapon arm
 * during one. LoadBattleField checks the table rows and resource names, then starts BattleLoad
 * with a timeout watch beside it. BattleLoad gathers the battlefield, the arm, bow and crosshair
 * rig, the weapon arm and the battle scene, then makes the scene jump. The steps share one State,
 * where later steps find what earlier ones stored. The battlefield and battle scene callbacks
 * remember State::loadSerial and drop their result once a timeout has raised it. safeReuse parks
 * the rig after a battle and activeReused switches its arm or bow on again.
 */
#include "game/shooting/StaticObjectManager.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Settings.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/Awaitables.h"
#include "engine/Core/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/Tween.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/Messenger.h"
#include "game/core/OrrinUtils.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/Singleton.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataManager.h"
#include "game/data/GamePredata.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "game/data/TableData.h"
#include "game/core/LayerHooks.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/loading/LoadingHooks.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/ShootView.h"

namespace {

using KT::Loader::ResCacheMode;
constexpr ResCacheMode kBuiltInNoCache = static_cast<ResCacheMode>(5);

// Data() hands out a reference into this one object, so the static methods and the load callbacks
// work on the same state.
struct Holder : Singleton<Holder> {
  StaticObjectManager::State state;
};

// Without a facade the message is dropped silently, so senders need no check of their own.
template <class N, class... A>
void Notify(A&&... body) {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance())
    facade->Send<N>(std::forward<A>(body)...);
}

void SendProgressMessage() {
  if (auto* ui = Vanto::UIBaseController::Instance())
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::UpdateLoadingProgress);
}

void SetProgress(float value) {
  // The message sent next carries no number, so the value has to be stored before it goes out.
  GlobalDataSource::Instance().loadingProgress = std::clamp(value, 0.0f, 1.0f);
  SendProgressMessage();
}

// Field-load progress: the panel's bar and the "loadpro" report both take p * 0.5.
void ReportFieldProgress(float p) {
  // The battlefield takes the first half of the bar: a load at 0.8 reports 0.4 to both receivers.
  Notify<Events::LoadPro>(p * 0.5f);
  SetProgress(p * 0.5f);
}

// Sets both receivers to the halfway mark whatever the last progress call said; the battle scene's
// progress continues from there.
void FieldBuilt() {
  Notify<Events::LoadPro>(0.5f);
  SetProgress(0.5f);
}

// A new battlefield replaces the kept one; the old one goes. Only a field this load built
// counts as built.
void ReplaceField(engine::GameObject* field) {
  auto& s = StaticObjectManager::Data();
  engine::GameObject* old = s.goField.Get();
  // Passing the field that is already kept must not destroy it, hence the comparison.
  if (old && old != field) engine::Object::Destroy(old);
  s.goField = field;
  // BattleLoad compares this count before and after PreLoadField, because goField alone may still
  // hold the field of an earlier battle.
  if (field) ++s.fieldsBuilt;
}

// The field root "GoField" among the roots of the scene a battlefield load just opened (an
// older scene field of the same name may still be open beside it).
engine::GameObject* SceneFieldRoot(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::GameObject* root : scene->GetRootGameObjects())
    if (root && root->GetName() == "GoField") return root;
  return nullptr;
}

// Every battle load ends by letting a blink that covers the field change open again, whatever
// kind of battlefield it loaded and whether it succeeded.
void OpenEye() {
  if (Messenger::HasEvent<Events::BlinkEffectOpenEye>()) Messenger::Send<Events::BlinkEffectOpenEye>();
}

// A battle load that cannot finish: logged, the panel closed and the level entry released so
// the player can pick a level again; "loadfail" (body: why) tells the screen that started the
// load (the splash gives its enter button back).
void FailLoad(const std::string& why) {
  engine::Log::Error("StaticObjectManager: battle load failed: " + why);
  PrventMultipleCall::reset();
  Notify<Events::LoadFail>(why);
  Notify<Events::Loading>("mute", "out");
  // A frame later: a load refused at once must not reach a blink that its sender starts
  // right after "ENTER_LEVEL" (the blink would drop the early signal and stay shut).
  kelvo::Game::DelayedCall(engine::Action<>(&OpenEye), 0.0f);
}

// Detaching comes first, so that destroying the old parent no longer takes the object along and
// the pose set next is relative to no parent.
void Park(engine::GameObject* go) {
  engine::Transform* t = go->GetTransform();
  t->SetParent(nullptr);
  t->SetPosition(glm::vec3(0.0f));
  t->SetLocalScale(glm::vec3(1.0f));
  t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  engine::Object::DontDestroyOnLoad(go);
}

// The local pose is written in full after parenting, so the result does not depend on where the
// arm stood. The battle load and the weapon swap both place the arm here and so agree on its rest
// pose.
void PlaceArm(engine::Transform* arm, engine::Transform* aim) {
  arm->SetParent(aim, false);
  arm->SetLocalPosition(glm::vec3(0.0f, -8.5f, 1.6f));
  arm->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  arm->SetLocalScale(glm::vec3(5.0f));
}

// Gives null when the tables are not loaded or the id has no row; callers have to check. The row
// stays owned by the tables.
const kelvo::WeaponDefine* WeaponRow(std::int32_t id) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return nullptr;
  auto it = tables->_WeaponByid.find(id);
  return it == tables->_WeaponByid.end() ? nullptr : it->second;
}

// Waits while a started load runs.
engine::Routine WaitFor(engine::Coroutine load) {
  // The lambda holds its own copy of the coroutine handle, so the test stays valid while this
  // routine is suspended.
  auto running = [load] { return load.IsRunning(); };
  co_await engine::WaitWhile{running};
}

Shoot* FindShoot() {
  auto all = engine::GameObject::FindObjectsOfType<Shoot>();
  return all.empty() ? nullptr : all.front();
}

ArmController* FindArm() {
  auto all = engine::GameObject::FindObjectsOfType<ArmController>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace

StaticObjectManager::State& StaticObjectManager::Data() { return Singleton<Holder>::Instance().state; }
void StaticObjectManager::StartRun() { Singleton<Holder>::Make(); }

// Accepts relative names with forward slashes and no ".." segment. "fields/a..b" passes because
// the dots are only part of a segment, while "fields/../b" is refused.
bool StaticObjectManager::IsSafeResourceName(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('\\') != std::string::npos) return false;
  if (name.front() == '/') return false;
  // A colon in second place is a drive prefix such as "C:", which would make the path absolute.
  if (name.size() > 1 && name[1] == ':') return false;
  std::size_t start = 0;
  // Walks the segments between slashes. For "a/.." the first pass sees "a" and moves start to 2;
  // the second finds no slash, takes end as 4 and sees "..". After the last segment start is size
  // + 1, which ends the loop; a trailing slash just gives one empty segment.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// False means that no load was started and FailLoad has already told the player's screens. True
// means only that the load was started: a later failure is reported by FailLoad from BattleLoad or
// WatchLoad, not by this result.
bool StaticObjectManager::LoadBattleField(std::int32_t levelId) {
  const std::string level = std::to_string(levelId);
  auto& tables = DataManager::Instance().csvData;
  if (!tables) {
    FailLoad("no tables loaded for level " + level);
    return false;
  }
  kelvo::FieldDataDefine* field = tables->GetFieldDataByID(levelId);
  kelvo::FieldShapeDataDefine* shape = field ? tables->GetFieldShapeDataByID(field->FieldShapeID) : nullptr;
  kelvo::LevelDefine* row = tables->GetLevelByID(levelId);
  if (!field || !shape || !row) {
    FailLoad("level " + level + " lacks its " + (!field ? "FieldData" : !shape ? "FieldShapeData" : "Level") + " row");
    return false;
  }
  if (!IsSafeResourceName(shape->ResourceName)) {
    FailLoad("level " + level + " names the battlefield \"" + shape->ResourceName + "\", not a resource name");
    return false;
  }
  const std::int32_t weaponType = row->fittedWeapon;
  // The level fixes the weapon type, and the player's weapon in use of that type picks the arm.
  const std::string weaponSrc = ArmController::GetWeaponSrc(kelvo::Player::Instance().GetWeaponInUse(weaponType));
  if (weaponSrc.empty() || !IsSafeResourceName(weaponSrc)) {
    FailLoad("level " + level + " has no weapon arm for weapon type " + std::to_string(weaponType));
    return false;
  }
  engine::Log::Info("StaticObjectManager: battle load of level " + level + ": battlefield \"" + shape->ResourceName +
                    "\" (load method " + std::to_string(shape->LoadMethod) + "), weapon arm \"" + weaponSrc + "\"");
  CoroutineProvider* host = CoroutineProvider::Instance();
  if (!host) {
    FailLoad("level " + level + " has no loader host");
    return false;
  }
  // The level row is passed by value, so the running load keeps its own copy and does not depend
  // on the table row.
  engine::Coroutine load =
      host->StartCoroutine(LoadFieldBeforeJumpScene(shape->LoadMethod, shape->ResourceName, weaponSrc, weaponType, *row));
  // A load that has already ended when StartCoroutine returns needs no watch.
  if (load.IsRunning()) host->StartCoroutine(WatchLoad(load, levelId));
  return true;
}

// Runs beside the load and turns one that hangs into an ordinary failure. With the default limit
// of 60, a load begun at time 100 is given up at 160.
engine::Routine StaticObjectManager::WatchLoad(engine::Coroutine load, std::int32_t levelId) {
  const float limit = engine::Settings::GetFloat("loading.battleLoadTimeout", 60.0f);
  const float deadline = engine::Time::GetTime() + limit;
  auto pending = [load, deadline] { return load.IsRunning() && engine::Time::GetTime() < deadline; };
  co_await engine::WaitWhile{pending};
  // The wait ends for either reason, so this separates a load that ended by itself, which has
  // reported its own outcome, from one that ran out of time.
  if (!load.IsRunning()) co_return;
  if (CoroutineProvider* host = CoroutineProvider::Instance()) host->StopCoroutine(load);
  // Stopping the routine does not take back callbacks already given to the loader. The raised
  // serial makes late battlefield and battle scene callbacks return without touching the state.
  ++Data().loadSerial;
  FailLoad("level " + std::to_string(levelId) + " did not load within " + std::to_string(limit) + " s");
}

namespace {

// Stores a loaded rig object in its slot and keeps it across scene loads.
EquipPrefabLoader::Loaded KeepIn(engine::Ref<engine::GameObject> StaticObjectManager::State::*slot) {
  // The pointer to member lets one function fill goArm, goBow or goCrossHair. A load that yields
  // null leaves its slot empty, which BattleLoad's wait loop reports as a failure.
  return [slot](engine::GameObject* go) {
    StaticObjectManager::Data().*slot = go;
    if (go) engine::Object::DontDestroyOnLoad(go);
  };
}

// Lives in BattleLoad's coroutine frame, so the destructor covers each co_return as well as the
// destruction of a suspended frame. An arm that is already gone gives a null Ref and is skipped.
struct ArmUntilLinked {
  engine::Ref<engine::GameObject> arm;
  bool linked = false;
  ~ArmUntilLinked() {
    if (engine::GameObject* go = arm.Get(); go && !linked) engine::Object::Destroy(go);
  }
};

constexpr const char* kMenuScene = "Game";
constexpr const char* kBattleScene = "Shoot";

// The steps shared by the game's and the authoring tools' battle load.
engine::Routine BattleLoad(bool editor, std::int32_t loadMethod, std::string shapeRscName, std::string weaponSrc,
                           std::int32_t weaponType, kelvo::LevelDefine curLevel) {
  auto& s = StaticObjectManager::Data();
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // Read before any scene change, because it decides whether the menu scene must be left and later
  // serves as the scene left when there is no state machine.
  const std::string sceneBefore = active ? active->GetName() : std::string();
  // A level entered from the menu scene leaves it: the battle is built in the battle scene,
  // which brings the battle's UI root (the menu scene has none).
  if (!editor && sceneBefore == kMenuScene) {
    // The flag is shared with the callback, which may still run after this routine has been
    // stopped; a plain local would be gone by then.
    auto left = std::make_shared<bool>(false);
    KT::Loader::ResLoaderMgr::Instance().LoadSceneAsync(kBattleScene, KT::Loader::ResCacheMode::Prefab, nullptr,
                                                        [left](const std::string&) { *left = true; });
    while (!*left) co_await engine::NextFrame{};
  }

  // Only the authoring tools play on in a field that is already there; the game's own load builds
  // a new one each time.
  if (editor && s.goField) {
    s.cacheStatus = StaticObjectManager::CacheStatus::Cached;
    s.goField->SetActive(true);
  } else {
    s.cacheStatus = StaticObjectManager::CacheStatus::Create;
    const std::uint32_t builtBefore = s.fieldsBuilt;
    co_await StaticObjectManager::PreLoadField(loadMethod, shapeRscName);
    // PreLoadField returns normally on failure too, so success is read from the count: 3 before
    // and 4 after means a new field, 3 and 3 means that goField is at best the old one.
    if (s.fieldsBuilt == builtBefore || !s.goField) {
      FailLoad("the battlefield \"" + shapeRscName + "\" of level " + std::to_string(curLevel.ID) +
               " did not load");
      co_return;
    }
  }

  DetectHardware* hardware = KTCore::Core::hardware().get();
  EquipPrefabLoader loader(KT::Loader::ResLoaderMgr::Instance());
  std::vector<engine::Coroutine> rigLoads;
  // Parts kept from an earlier battle are not loaded again. One loader serves the arm, bow and
  // crosshair, so init has to come before each LoadAsync.
  if (!s.goArm) {
    loader.init("Arm", hardware, EquipType::Arm);
    rigLoads.push_back(loader.LoadAsync(nullptr, KeepIn(&StaticObjectManager::State::goArm)));
  }
  if (!s.goBow) {
    loader.init("Bow", hardware, EquipType::Bow);
    rigLoads.push_back(loader.LoadAsync(nullptr, KeepIn(&StaticObjectManager::State::goBow)));
  }

  // Unlike the kept rig, the weapon arm is loaded for each battle. The rig loads started above run
  // on while this one is awaited.
  auto armRequest = engine::Resources::LoadAsync(weaponSrc, typeid(engine::GameObject));
  co_await armRequest;
  engine::GameObject* armTemplate = armRequest->GetAsset<engine::GameObject>();
  if (!armTemplate) {
    FailLoad("the weapon arm \"" + weaponSrc + "\" did not load");
    co_return;
  }
  engine::Ref<engine::GameObject> weaponArm(engine::Instantiate(armTemplate));
  // Until the battle scene holds it, the weapon arm goes with a failed or abandoned load.
  ArmUntilLinked armGuard{weaponArm};
  // Held as a Ref because the waits below span frames in which the arm may be destroyed.
  engine::Ref<ArmController> armCtrl(weaponArm->GetComponent<ArmController>());
  const std::int32_t weaponId = kelvo::Player::Instance().GetWeaponInUse(weaponType);
  if (armCtrl) armCtrl->LoadMuzzleEffect(weaponId);

  // The crosshair comes after the weapon arm because its position, scale and rotation are taken
  // from the arm's ArmController. A level fov of 80 takes the 80 set, any other value the 50 set.
  if (!s.goCrossHair) {
    if (armCtrl) StaticObjectManager::ChooseCrosshairSet(*armCtrl, curLevel.fov == 80 ? 80.0f : 50.0f);
    loader.init(weaponType == 2 ? "CrosshairShotgun" : "Crosshair", hardware, EquipType::Crosshair);
    rigLoads.push_back(loader.LoadAsync(nullptr, KeepIn(&StaticObjectManager::State::goCrossHair)));
  }

  // Each frame until the rig is complete; a rig load that ended without its object fails.
  for (;;) {
    // Completeness is tested before the running loads: when the last load has just ended with its
    // object, nothing is loading any more, and the opposite order would call that a failure.
    if (s.goArm && s.goBow && s.goCrossHair) break;
    const bool loading = std::any_of(rigLoads.begin(), rigLoads.end(), [](const engine::Coroutine& c) {
      return c.IsRunning();
    });
    if (!loading) {
      FailLoad(std::string("the ") + (!s.goArm ? "arm" : !s.goBow ? "bow" : "crosshair") + " did not load");
      co_return;
    }
    co_await engine::NextFrame{};
  }

  // Set as the last act of the done callback, so each early return there leaves it false and the
  // load fails below.
  auto sceneBuilt = std::make_shared<bool>(false);
  const std::uint32_t serial = s.loadSerial;
  // A battle scene load at 0.4 shows as 0.7. The serial check keeps an abandoned load from moving
  // the bar of a newer one.
  auto progress = [serial](float p) {
    // 0.5 for the battlefield, the battle scene's share on top, never past 1.
    if (StaticObjectManager::Data().loadSerial == serial) SetProgress(std::min(1.0f, 0.5f + p * 0.5f));
  };
  // Everything is captured by value, since the loader may call this after the routine's frame is
  // gone. The arm and its controller are Refs and are tested again before use.
  auto done = [sceneBuilt, serial, weaponArm, armCtrl, weaponId, curLevel](engine::Object* obj, const std::string&,
                                                                         const std::string&) {
    auto* tmpl = dynamic_cast<engine::GameObject*>(obj);
    if (!tmpl || StaticObjectManager::Data().loadSerial != serial) return;
    auto& st = StaticObjectManager::Data();
    // The old battle scene goes only once the new template is in hand, so a failed load leaves it
    // standing.
    if (engine::GameObject* old = st.goShootScene.Get()) engine::Object::Destroy(old);
    engine::GameObject* scene = engine::Instantiate(tmpl);
    st.goShootScene = scene;
    engine::Transform* t = scene->GetTransform();
    t->SetLocalPosition(glm::vec3(curLevel.posX, curLevel.posY, curLevel.posZ));
    t->SetLocalEulerAngles(glm::vec3(curLevel.rotX, curLevel.rotY, curLevel.rotZ));
    Shoot* shoot = scene->GetComponentInChildren<Shoot>();
    engine::Transform* shooterT = shoot ? shoot->mTranShooter.Get() : nullptr;
    if (shoot) shoot->Init();
    Shooter* shooter = shooterT ? shooterT->GetGameObject()->GetComponent<Shooter>() : nullptr;
    // Without a shooter or a weapon arm the battle cannot be played. The instance already sits in
    // goShootScene, where the next scene to be built replaces it.
    if (!shooter || !weaponArm) return;
    if (engine::Transform* track = shooter->camTrack.Get()) {
      if (auto* cam = track->GetGameObject()->GetComponent<LocalMoveCamera>()) cam->SetOriginalPos();
    }
    // The shooter and the arm are linked both ways before InitScopeCam, and the scope camera is
    // read after it; a shooter without one gives the arm null.
    if (ArmController* arm = armCtrl.Get()) {
      shooter->armCtrl = arm;
      arm->mShooter = shooter;
      shooter->InitScopeCam(weaponId);
      arm->scopeCam = shooter->scopeCam ? shooter->scopeCam->GetGameObject() : nullptr;
      arm->SetScopeVisible(ArmController::hasScope());
    }
    if (engine::Transform* aim = shooter->aimCtrl.Get()) PlaceArm(weaponArm->GetTransform(), aim);
    *sceneBuilt = true;
  };
  co_await WaitFor(KT::Loader::ResLoaderMgr::Instance().LoadAsync("Prefabs/Battle/ShootScene", "", kBuiltInNoCache,
                                                                  progress, done));
  if (!*sceneBuilt) {
    FailLoad("the battle scene \"Prefabs/Battle/ShootScene\" did not build");
    co_return;
  }
  // The guard has to let go here, or the normal end of this routine would destroy the arm the
  // shooter now uses.
  armGuard.linked = true;

  // The scene jump is to the battlefield played: a field shipped as a ready object or in a
  // bundle goes by the name its scene would have (its resource name, before any "@"), so the
  // game knows a battlefield from the menus (SceneName::isShootingScene).
  KT::FSM::GamePlayFSM* machine = KTCore::Core::GameFSM();
  const std::string sceneLeft = machine ? machine->CurScene() : sceneBefore;
  // "field@asset" jumps as "field". Without an "@", find gives npos and substr returns the whole
  // name.
  OrrinUtils::JumpToScene(machine, sceneLeft, shapeRscName.substr(0, shapeRscName.find('@')));
  OpenEye();
  // The authoring tools get a full bar and a closed loading panel, without the facade messages of
  // the game's own load.
  if (editor) {
    SetProgress(1.0f);
    if (auto* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Vanto::GlobalConstans::UITag::Loading);
    co_return;
  }
  Notify<Events::LoadPro>(2.0f);
  Notify<Events::Loading>("mute", "out");
  SetProgress(1.0f);
  // The enter button is released only here, after the scene jump, when the game's load has fully
  // succeeded.
  GlobalDataSource::Instance().enterButtonInteractable = true;
  engine::Log::Info("StaticObjectManager: level " + std::to_string(curLevel.ID) + " loaded; battlefield \"" +
                    (s.goField ? s.goField->GetName() : std::string()) + "\"");
}

}  // namespace

engine::Routine StaticObjectManager::LoadFieldBeforeJumpScene(std::int32_t loadMethod, std::string shapeRscName,
                                                              std::string weaponSrc, std::int32_t weaponType,
                                                              kelvo::LevelDefine curLevel) {
  // This is a plain function that returns BattleLoad's routine. The strings and the row are moved
  // into that routine's own parameters and live as long as it does.
  return BattleLoad(false, loadMethod, std::move(shapeRscName), std::move(weaponSrc), weaponType,
                    std::move(curLevel));
}

engine::Routine StaticObjectManager::LoadFieldBeforeJumpSceneForEditor(std::int32_t loadMethod,
                                                                       std::string shapeRscName,
                                                                       std::string weaponSrc, std::int32_t weaponType,
                                                                       kelvo::LevelDefine curLevel) {
  // The flag true lets the load reuse a standing battlefield and skips the change from the menu
  // scene to the battle scene.
  return BattleLoad(true, loadMethod, std::move(shapeRscName), std::move(weaponSrc), weaponType,
                    std::move(curLevel));
}

// Builds the battlefield as a prefab, from a bundle or as an added scene; any method that is
// neither of the first two falls through to the scene. Failure shows only as an unchanged
// fieldsBuilt, so callers have to compare it.
engine::Routine StaticObjectManager::PreLoadField(std::int32_t method, std::string name) {
  co_await engine::WaitForSeconds{1.0f};
  auto& loader = KT::Loader::ResLoaderMgr::Instance();
  if (method == static_cast<std::int32_t>(LoadMethod::Prefab)) {
    const std::string file = "UnPack/" + name;
    auto progress = [serial = Data().loadSerial](float p) {
      if (Data().loadSerial == serial) ReportFieldProgress(p);
    };
    // The serial is copied when the lambda is made. A template that arrives after a timeout no
    // longer matches and is never instantiated.
    auto done = [file, serial = Data().loadSerial](engine::Object* obj, const std::string&, const std::string&) {
      auto* tmpl = dynamic_cast<engine::GameObject*>(obj);
      if (!tmpl || Data().loadSerial != serial) return;
      engine::GameObject* go = engine::Instantiate(tmpl);
      go->SetName(file);
      ReplaceField(go);
      FieldBuilt();
    };
    co_await WaitFor(loader.LoadAsync(file, "", kBuiltInNoCache, progress, done));
    if (engine::GameObject* go = Data().goField.Get()) engine::Object::DontDestroyOnLoad(go);
    co_return;
  }
  if (method == static_cast<std::int32_t>(LoadMethod::AssetBundle)) {
    const std::string file = "BG/" + name;
    const std::optional<std::string> asset = OrrinUtils::findAssetName(file, '@');
    if (!asset || asset->empty()) {
      engine::Log::Error("StaticObjectManager: the battlefield bundle \"" + file + "\" names no asset after \"@\"");
      co_return;
    }
    // The loader gets a pointer to this list. It lives in the coroutine frame, so it stays valid
    // while the load is awaited below.
    std::vector<std::string> names{*asset};
    auto done = [serial = Data().loadSerial](const std::vector<engine::Object*>& objects,
                                             const std::string& reported) {
      // One asset name was asked for, so only the first object matters; an empty list counts as a
      // failed load.
      auto* tmpl = objects.empty() ? nullptr : dynamic_cast<engine::GameObject*>(objects.front());
      if (!tmpl || Data().loadSerial != serial) return;
      engine::GameObject* go = engine::Instantiate(tmpl);
      go->SetName(reported);
      ReplaceField(go);
      FieldBuilt();
    };
    co_await WaitFor(loader.LoadAssetsAsync(file, &names, done));
    if (engine::GameObject* go = Data().goField.Get()) engine::Object::DontDestroyOnLoad(go);
    co_return;
  }
  // Added beside the game's scene: replacing the open scenes would take the game's panel root,
  // menus and event system with them, and the level could not be settled.
  auto op = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  if (!op) {
    engine::Log::Error("StaticObjectManager: the battlefield scene \"" + name + "\" does not load");
    co_return;
  }
  // Holding activation keeps the field from appearing while it is still being read; the loop below
  // reports progress meanwhile.
  op->SetAllowSceneActivation(false);
  for (;;) {
    ReportFieldProgress(op->GetProgress());
    co_await engine::NextFrame{};
    // While activation is held, 0.9 already counts as loaded, so the loop does not depend on
    // IsDone, which would need the activation that follows it.
    if (op->GetProgress() >= 0.9f || op->IsDone()) break;
  }
  op->SetAllowSceneActivation(true);
  // The roots can be searched only after activation has finished, so the operation is awaited
  // before SceneFieldRoot looks for "GoField".
  co_await op;
  engine::GameObject* field = SceneFieldRoot(op->GetScene());
  if (!field) {
    engine::Log::Error("StaticObjectManager: the battlefield scene \"" + name + "\" holds no root \"GoField\"");
    co_return;
  }
  ReplaceField(field);
  auto blink = [] {
    if (Messenger::HasEvent<Events::BlinkEffectOpenEye>()) Messenger::Send<Events::BlinkEffectOpenEye>();
  };
  // A scene battlefield asks for the blink to open a quarter of a second after it stands, without
  // waiting for the rest of the battle load.
  kelvo::Game::DelayedCall(engine::Action<>(blink), 0.25f);
}

// Takes the kept rig out of the ending battle so that the next load finds its slots filled. It has
// to run before the battle scene is destroyed, since parts still hanging in that scene would go
// with it.
void StaticObjectManager::safeReuse() {
  auto& s = Data();
  if (engine::GameObject* bow = s.goBow.Get()) {
    Park(bow);
    // The list is a shared scratch buffer in State. It is cleared before the search so that old
    // entries are not handled again, and afterwards so that no pointers to destroyed arrows
    // remain.
    s.found.clear();
    OrrinUtils::FindChilds(bow->GetTransform(), "Arrow", s.found);
    for (engine::Transform* t : s.found) {
      engine::GameObject* arrow = t->GetGameObject();
      if (auto* a = arrow->GetComponent<ArrowObject>()) a->bRef = false;
      engine::Object::Destroy(arrow);
    }
    s.found.clear();
    bow->SetActive(false);
  }
  if (engine::GameObject* arm = s.goArm.Get()) {
    Park(arm);
    arm->SetActive(false);
  }
  // The shooter hangs the kept crosshair on its battle scene's mount; it must not go with it.
  if (engine::GameObject* cross = s.goCrossHair.Get()) Park(cross);
  ArrowManager::clearInstance();
}

// Wakes the arm or bow that safeReuse switched off. False means that the slot is empty or the type
// is another one; the crosshair needs no case because safeReuse leaves it active.
bool StaticObjectManager::activeReused(EquipType type) {
  auto& s = Data();
  engine::GameObject* go = type == EquipType::Arm ? s.goArm.Get() : type == EquipType::Bow ? s.goBow.Get() : nullptr;
  if (!go) return false;
  go->SetActive(true);
  return true;
}

// Only the reference is dropped: the field object is not destroyed here, and the next ReplaceField
// finds no old field to remove.
void StaticObjectManager::safeFree(KT::Data::PlayerProxy*) { Data().goField = nullptr; }

void StaticObjectManager::ChooseCrosshairSet(const ArmController& arm, float fov) {
  // The match is exact: 80 picks the wide set, while 60, or the 0 that SwapWeapon passes without
  // an eye camera, picks the 50 set. The rotation is the same for both.
  const bool wide = fov == 80.0f;
  TransformCross& c = GamePredata::Instance().CrosshairTrans;
  c.position = wide ? arm.crosshairPosition80 : arm.crosshairPosition50;
  c.scale = wide ? arm.crosshairScale80 : arm.crosshairScale50;
  c.rotation = arm.crosshairRotation;
}

// Applies what ChooseCrosshairSet last stored in GamePredata, so that call has to come first for a
// new arm. A null crosshair is ignored.
void StaticObjectManager::UpdateCrosshairPos(engine::Transform* crosshair) {
  if (!crosshair) return;
  const TransformCross& c = GamePredata::Instance().CrosshairTrans;
  crosshair->SetLocalPosition(c.position);
  crosshair->SetLocalEulerAngles(c.rotation);
  crosshair->SetLocalScale(c.scale);
}

// Replaces the arm in a running battle over several frames. The paths that reach an end call
// callback once, if there is one, with true only after the new arm is in place.
engine::Routine StaticObjectManager::SwapWeapon(std::int32_t weaponId, bool, bool showGunPower,
                                                engine::Action<bool> callback, bool isAutoAim) {
  auto& s = Data();
  // A request during a running swap is refused without touching isSwaping, which belongs to the
  // first swap.
  if (s.isSwaping) {
    if (callback) callback(false);
    co_return;
  }
  Shoot* shoot = FindShoot();
  engine::Transform* shooterT = shoot ? shoot->mTranShooter.Get() : nullptr;
  engine::Ref<Shooter> shooter(shooterT ? shooterT->GetGameObject()->GetComponent<Shooter>() : nullptr);
  const std::string src = ArmController::GetWeaponSrc(weaponId);
  // Checked before isSwaping is set, so a refusal here has no flag to reset.
  if (!shooter || !shooter->aimCtrl || src.empty()) {
    engine::Log::Error("StaticObjectManager: weapon swap to " + std::to_string(weaponId) +
                       " refused: no battle scene with a shooter, or no arm for the weapon");
    if (callback) callback(false);
    co_return;
  }
  s.isSwaping = true;
  // The new arm starts loading before the old one drops, so the 0.3 seconds of the drop also serve
  // as loading time.
  auto request = engine::Resources::LoadAsync(src, typeid(engine::GameObject));

  // The old arm drops and goes; a killed tween still removes it, so the swap cannot hang.
  engine::Ref<engine::GameObject> previous(nullptr);
  if (ArmController* old = FindArm()) previous = old->GetGameObject();
  if (engine::GameObject* old = previous.Get()) {
    auto drop = engine::Tween::MoveY(old->GetTransform(), -10.0f, 0.3f);
    // Holds a Ref and not a raw pointer, so a call that comes after the arm has gone finds null
    // and does nothing.
    auto gone = [previous] {
      if (engine::GameObject* go = previous.Get()) engine::Object::Destroy(go);
    };
    if (drop) {
      drop->OnComplete(gone);
      drop->OnKill(gone);
    } else {
      gone();
    }
  }
  // Both conditions must clear: the request is done and the old arm is gone. With no old arm,
  // previous is null from the start and only the load counts.
  auto waiting = [request, previous] { return !request->IsDone() || previous.Get() != nullptr; };
  co_await engine::WaitWhile{waiting};

  engine::GameObject* tmpl = request->GetAsset<engine::GameObject>();
  // Frames have passed since the first check, so the shooter and its aim transform are tested
  // again along with the template.
  if (!tmpl || !shooter || !shooter->aimCtrl) {
    engine::Log::Error("StaticObjectManager: weapon swap to " + std::to_string(weaponId) + " failed: \"" + src +
                       "\" did not load or the shooter is gone");
    s.isSwaping = false;
    if (callback) callback(false);
    co_return;
  }
  engine::GameObject* arm = engine::Instantiate(tmpl);
  engine::Transform* at = arm->GetTransform();
  PlaceArm(at, shooter->aimCtrl.Get());
  // PlaceArm runs first so that the world height of the rest pose can be read. With a rest height
  // of 2, the arm is put at -10 and rises to 2 in 0.3 seconds.
  const glm::vec3 rest = at->GetPosition();
  at->SetPosition(glm::vec3(rest.x, -10.0f, rest.z));
  engine::Tween::MoveY(at, rest.y, 0.3f);

  ArmController* ctrl = arm->GetComponent<ArmController>();
  if (ctrl) {
    shooter->armCtrl = ctrl;
    ctrl->mShooter = shooter.Get();
    shooter->InitScopeCam(weaponId);
    engine::Camera* eye = shooter->GetEyeCamera();
    ChooseCrosshairSet(*ctrl, eye ? eye->fieldOfView : 0.0f);
    ctrl->LoadMuzzleEffect(weaponId);
    const kelvo::WeaponDefine* row = WeaponRow(weaponId);
    // Type 2 is the one BattleLoad gives the shotgun crosshair; automatic aim is applied to this
    // type alone.
    if (row && row->weaponType == 2) {
      if (isAutoAim) ctrl->AutoAim();
      shooter->OnChangeShotGun();
    }
    ctrl->scopeCam = shooter->scopeCam ? shooter->scopeCam->GetGameObject() : nullptr;
    ctrl->SetScopeVisible(ArmController::hasScope());
    ctrl->InitWeaponParts(weaponId);
    shooter->UpdateScopeCam();
  }
  engine::Transform* crosshair = nullptr;
  // The argument true includes inactive objects, so a crosshair that is hidden at the moment is
  // still found and moved.
  if (auto* c = shooter->aimCtrl->GetGameObject()->GetComponentInChildren<CrosshairObject>(true))
    crosshair = c->GetGameObject()->GetTransform();
  shooter->InitCrosshairState();
  // Comes after InitCrosshairState, so the new arm's crosshair pose is the last one written here.
  UpdateCrosshairPos(crosshair);
  if (const kelvo::WeaponDefine* row = WeaponRow(weaponId)) CallHook(&LoadingHooks::weaponSwapped, *row);
  // Cleared before the final callback, so a callback that asks for another swap at once is not
  // refused.
  s.isSwaping = false;
  if (showGunPower) {
    // Timed levels (constraint 1) do not show the gun's attribute.
    auto& tables = DataManager::Instance().csvData;
    // A field without a challenge row gives null and skips the attribute, just as a timed level
    // does.
    const kelvo::ChallengeDataDefine* challenge =
        tables ? tables->GetChallengeDataByID(shooter->choosenFieldID) : nullptr;
    if (challenge && challenge->ConstraintType != PlayerInfo::CONSTRAINT_TIME) {
      if (ShootView* view = engine::GameObject::FindObjectOfType<ShootView>(true)) view->InitGunAttribute();
    }
  }
  if (callback) callback(true);
}
