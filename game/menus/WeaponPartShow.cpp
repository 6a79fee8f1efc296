/*
 * Sets which attachment parts of a weapon model are visible, and in which material, from the
 * weapon's summed attribute level. Show first runs InitPart, which hides the parts and fills
 * oldMatDict, then turns the earned parts and the previewed one back on. oldMatDict carries the
 * original materials from one Show to the next.
 */
#include "game/menus/WeaponPartShow.h"

#include <set>

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/MeshRenderer.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"

BOLTMERE_REGISTER_COMPONENT(WeaponPartShow, "WeaponPartShow")

namespace {

engine::MeshRenderer* RendererOf(engine::GameObject* part) {
  return part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void WeaponPartShow::Start() {
  if (!m_weaponShowPosition.isNeedSet) return;
  engine::Transform* t = GetTransform();
  // The position goes to the first child, while the rotation goes to this object itself.
  if (t->GetChildCount() > 0) t->GetChild(0)->SetLocalPosition(m_weaponShowPosition.newPosition);
  t->SetLocalEulerAngles(m_weaponShowPosition.newRotation);
}

void WeaponPartShow::InitPart() {
  for (WeaponPartEntity& slot : parts) {
    engine::GameObject* part = slot.weaponPart.Get();
    if (!part) continue;
    if (part->GetActiveSelf()) part->SetActive(false);
    // Recorded once per part type: a later call may find the hologram still on the renderer and
    // would save it as the original.
    if (oldMatDict.count(slot.partType)) continue;
    engine::MeshRenderer* renderer = RendererOf(part);
    oldMatDict[slot.partType] = renderer ? renderer->GetSharedMaterial() : nullptr;
  }
}

void WeaponPartShow::Show(std::int32_t weaponId) {
  InitPart();
  const std::int32_t sum = kelvo::Player::Instance().GetWeaponAttributeSumLevel(weaponId);
  std::set<std::int32_t> unlocked;
  std::int32_t preview = 0;
  if (kelvo::TableData* tables = DataManager::Instance().csvData.get()) {
    for (const kelvo::WeaponPartDefine& row : tables->WeaponPart) {
      if (row.weaponID != weaponId) continue;
      // With a sum of 3, rows at levels 1 to 3 are unlocked and a row at level 4 becomes the
      // preview.
      if (row.equipLevel <= sum) unlocked.insert(row.partType);
      if (row.equipLevel == sum + 1) preview = row.partType;
    }
  }
  for (WeaponPartEntity& slot : parts) {
    engine::GameObject* part = slot.weaponPart.Get();
    if (!part) continue;
    engine::MeshRenderer* renderer = RendererOf(part);
    if (unlocked.count(slot.partType)) {
      engine::Material* old = oldMatDict[slot.partType].Get();
      engine::Material* now = renderer ? renderer->GetSharedMaterial() : nullptr;
      // Takes the hologram off a part that was previewed earlier and is now earned.
      if (old && now && now->GetName() != old->GetName()) renderer->SetSharedMaterial(old);
      part->SetActive(true);
    } else if (slot.partType == preview && renderer) {
      renderer->SetSharedMaterial(hologramMat.Get());
      part->SetActive(true);
      if (slot.partType == ScopePartType)
        if (engine::GameObject* scope = oldScope.Get()) scope->SetActive(false);
    }
  }
}
