#include "game/shooting/BattleRig.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Singleton.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"

BOLTMERE_REGISTER_COMPONENT(ArmController, "ArmController")
BOLTMERE_REGISTER_COMPONENT(CrosshairObject, "CrosshairObject")
BOLTMERE_REGISTER_COMPONENT(Shooter, "Shooter")
BOLTMERE_REGISTER_COMPONENT(Shoot, "Shoot")
BOLTMERE_REGISTER_COMPONENT(LocalMoveCamera, "LocalMoveCamera")
BOLTMERE_REGISTER_COMPONENT(ArrowObject, "ArrowObject")

namespace {
struct ArrowPool : Singleton<ArrowPool> {
  int clears = 0;
};
}  // namespace

std::string ArmController::GetWeaponSrc(std::int32_t weaponId) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return {};
  auto it = tables->_WeaponByid.find(weaponId);
  if (it == tables->_WeaponByid.end() || !it->second) return {};
  return "Prefabs/" + it->second->srcName;
}

void ArrowManager::clearInstance() { ++Singleton<ArrowPool>::Instance().clears; }
int ArrowManager::clearCount() { return Singleton<ArrowPool>::Instance().clears; }
