#pragma once
// The battle loader: builds a level's battlefield and the player's weapon rig behind the
// loading panel, and holds the battle objects that survive scene loads (battlefield, arm,
// bow, crosshair). The weapon swap of a running battle and the crosshair placement live here
// too. All state belongs to the run (StaticObjectManager::State); main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/data/LevelDefine.h"
#include "game/loading/EquipType.h"

class ArmController;

namespace KT::Data {
class PlayerProxy;
}

class StaticObjectManager {
 public:
  enum class CacheStatus : std::int32_t { Create = 0, Cached = 1 };
  enum class LoadMethod : std::int32_t { Prefab = 0, BakedScene = 1, AssetBundle = 2 };

  // The run's battle objects. Reached through Data(); dropped with the run.
  struct State {
    engine::Ref<engine::GameObject> goField;
    engine::Ref<engine::GameObject> goArm;
    engine::Ref<engine::GameObject> goBow;
    engine::Ref<engine::GameObject> goCrossHair;
    // The battle scene object of the last load; the next load replaces it.
    engine::Ref<engine::GameObject> goShootScene;
    std::map<std::int32_t, engine::Ref<engine::GameObject>> muzzleEffectDic;
    std::map<std::int32_t, engine::Ref<engine::GameObject>> muzzleBulletEffectDic;
    CacheStatus cacheStatus = CacheStatus::Create;
    std::vector<engine::Transform*> found;
    bool isSwaping = false;
    // Raised when a battle load is abandoned, so its loads still in flight deliver nothing.
    std::uint32_t loadSerial = 0;
    // Raised each time a battlefield load builds its field: a battle load succeeds only when
    // its own field step raised it (goField alone may still hold the previous level's field).
    std::uint32_t fieldsBuilt = 0;
  };
  static State& Data();
  // Makes the run's battle objects holder; called by the run's start.
  static void StartRun();

  // Starts the battle load of a level on CoroutineProvider and returns at once. False (with
  // an error logged and the level-entry guard released) when the level cannot be loaded.
  static bool LoadBattleField(std::int32_t levelId);
  // Fails a battle load that has not ended within the setting "loading.battleLoadTimeout"
  // (seconds of game time, 60 by default): stopped, logged, the level entry released.
  static engine::Routine WatchLoad(engine::Coroutine load, std::int32_t levelId);

  // The battle loading routine and its battlefield step.
  static engine::Routine LoadFieldBeforeJumpScene(std::int32_t loadMethod, std::string shapeRscName,
                                                  std::string weaponSrc, std::int32_t weaponType,
                                                  kelvo::LevelDefine curLevel);
  static engine::Routine PreLoadField(std::int32_t method, std::string shootSceneName);
  static engine::Routine LoadFieldBeforeJumpSceneForEditor(std::int32_t loadMethod, std::string shapeRscName,
                                                           std::string weaponSrc, std::int32_t weaponType,
                                                           kelvo::LevelDefine curLevel);

  // Parks the kept bow and arm between battles and empties the arrow pool.
  static void safeReuse();
  // Activates the kept arm or bow; false when there is none.
  static bool activeReused(EquipType type);
  // Forgets the battlefield (does not destroy it).
  static void safeFree(KT::Data::PlayerProxy* proxy);

  // Replaces the weapon arm of the running battle. The callback gets false when the swap is
  // refused (another one runs) or cannot run, true when it has finished.
  static engine::Routine SwapWeapon(std::int32_t weaponId, bool isRewardWeapon, bool showGunPower,
                                    engine::Action<bool> callback, bool isAutoAim);
  // Places a crosshair transform from GamePredata::CrosshairTrans.
  static void UpdateCrosshairPos(engine::Transform* crosshair);
  // Writes the placement set of a weapon arm for a field of view into
  // GamePredata::CrosshairTrans: exactly 80 picks the 80-degree set, anything else the 50.
  static void ChooseCrosshairSet(const ArmController& arm, float fov);

  // Names taken from table rows become paths: no "..", no absolute path, no backslash.
  static bool IsSafeResourceName(const std::string& name);
};
