/*
 * Walks the loaded Weapon table and has the player own the common rows. Start destroys just this
 * component, so its object stays in the scene.
 */
#include "game/data/ABTestSelect.h"

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"

BOLTMERE_REGISTER_COMPONENT(ABTestSelect, "ABTestSelect")

void ABTestSelect::Start() { engine::Object::Destroy(this); }

void ABTestSelect::GetAllWeapon() {
  // Tables may not be loaded yet, so they are checked before use.
  const auto& tables = DataManager::Instance().csvData;
  if (!tables) {
    engine::Log::Warning("ABTestSelect: no tables loaded, no weapon made owned");
    return;
  }
  kelvo::Player& player = kelvo::Player::Instance();
  for (const kelvo::WeaponDefine& row : tables->Weapon) {
    if (row.isCommon > 0) player.SetWeaponOwn(row.id);
  }
}
