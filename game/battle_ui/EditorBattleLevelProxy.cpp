/*
 * Start launches AutoBattleLevel, which polls once a frame until the start-up is done, follows the
 * table rows from targetChallengeId to the field, field shape and level, sets up the player proxy
 * and hands the result to the battlefield loader. A missing row is logged and ends the routine
 * before the proxy is touched or Started() turns true.
 */
#include "game/battle_ui/EditorBattleLevelProxy.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "game/core/Startup/Core.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/BattleEnums.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/BattleRig.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::EditorBattleLevelProxy, "kelvo::EditorBattleLevelProxy")

namespace kelvo {

void EditorBattleLevelProxy::Start() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  StartCoroutine(AutoBattleLevel());
}

bool EditorBattleLevelProxy::StartupDone() {
  // The table check matters most here: AutoBattleLevel dereferences csvData as soon as this
  // returns true.
  return KTCore::Core::phase() == KTCore::Core::Init_Phase::phase_finish &&
         KT::Data::DataCore::Instance().IsDataReady() && DataManager::Instance().csvData;
}

engine::Routine EditorBattleLevelProxy::AutoBattleLevel() {
  while (!StartupDone()) co_await engine::NextFrame{};

  TableData& tables = *DataManager::Instance().csvData;
  const std::string id = std::to_string(targetChallengeId);
  const ChallengeDataDefine* challenge = tables.GetChallengeDataByID(targetChallengeId);
  // Each lookup needs an earlier row, so a null is passed down the chain and tested once below.
  // The level hangs on the challenge alone, not on the field.
  const FieldDataDefine* field = challenge ? tables.GetFieldDataByID(challenge->FieldID) : nullptr;
  const FieldShapeDataDefine* shape = field ? tables.GetFieldShapeDataByID(field->FieldShapeID) : nullptr;
  const LevelDefine* level = challenge ? tables.GetLevelByID(challenge->ID) : nullptr;
  if (!challenge || !field || !shape || !level) {
    // Names the first missing row in chain order: without a field the shape is null too, but the
    // log says FieldData.
    engine::Log::Error("EditorBattleLevelProxy: challenge " + id + " lacks its " +
                       (!challenge ? "ChallengeData"
                        : !field   ? "FieldData"
                        : !shape   ? "FieldShapeData"
                                   : "Level") +
                       " row; nothing loads");
    co_return;
  }
  challengeCfg = *challenge;
  fieldCfg = *field;

  KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy();
  // Hands the proxy's current hand back to create, so that choice carries over. Without a proxy
  // the load still goes ahead.
  if (proxy)
    proxy->create(1, 100, 100, 100, challenge->FieldID, static_cast<std::int32_t>(proxy->curHand()),
                  static_cast<std::int32_t>(GameMode::Play));
  const std::string weaponSrc =
      ArmController::GetWeaponSrc(kelvo::Player::Instance().GetWeaponInUse(level->fittedWeapon));
  // Set before the wait, so Started() is already true while the loader is running.
  started_ = true;
  co_await StaticObjectManager::LoadFieldBeforeJumpSceneForEditor(shape->LoadMethod, shape->ResourceName,
                                                                  weaponSrc, level->fittedWeapon, *level);
}

}  // namespace kelvo
