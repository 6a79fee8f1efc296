#pragma once
// The data side of the weapon strengthen screen: the rifle and shotgun lists of the common
// weapons (sorted by the Weapon table's order number, states from the saved weapons), the
// selected list and entry, the equip exchange, and the 3D display models shown in front of
// the shared UI object camera (the reward and ad-for-weapon panels borrow the model loader).
// A data singleton of the run; the lists are rebuilt at every opening of the screen, the
// selection survives between openings. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/SpriteAtlas.h"
#include "game/core/Vanto/SingleDataClass.h"
#include "game/data/WeaponBaseData.h"
#include "game/data/WeaponDefine.h"
#include "game/data/WeaponPartDefine.h"

class WeaponUpgradeSource : public Vanto::SingleDataClass<WeaponUpgradeSource> {
 public:
  // One list entry.
  struct WeaponData {
    struct Attribute {
      std::int32_t attributeID = 0;
      std::int32_t currentLevel = 0;
      std::int32_t maxLevel = 0;
      std::int32_t currentValue = 0;
      std::string content;    // display name
      std::int32_t type = 0;  // attribute type of the battle attribute cache
      bool isStrengthenOver() const { return currentLevel == maxLevel; }
    };

    std::int32_t weaponID = 0;
    std::int32_t orderNum = 0;
    std::string name;
    std::int32_t grade = 0;
    // equipLevel -> part row; filled by the screen on the entry's first display.
    std::optional<std::map<std::int32_t, kelvo::WeaponPartDefine>> parts;
    std::vector<Attribute> attributeList;
    kelvo::WeaponState weaponState = kelvo::WeaponState::Lock;
    std::int32_t currentCost = 0;  // coins of every strengthen step
    bool canLookADGet = false;     // earned by watching ads

    // Every attribute at its maximum; true without attributes.
    bool isStrengthenOver() const;
  };

  static constexpr const char* LoadWeaponPath = "Weapon/WeaponPrefabBackpack";
  static constexpr const char* CameraKey = "ObjectCamera";
  static constexpr float GrowSeconds = 0.3f;

  std::map<std::int32_t, engine::Ref<engine::GameObject>> m_weaponModeDic;
  std::int32_t m_currentWeaponID = 0;
  std::int32_t m_equippedIndexInType0 = 0;
  std::int32_t m_equippedIndexInType1 = 0;
  std::int32_t initType = 0;                               // table weapon type whose tab the screen opens at
  std::array<std::vector<WeaponData>, 2> weaponDataArray;  // [0] rifles, [1] shotguns
  std::int32_t weaponType = 0;       // the selected list (0 or 1), not a table weapon type
  std::int32_t weaponDataIndex = 0;  // the selected entry of that list

  // The selected entry; null when the selection is outside the lists.
  WeaponData* CurrentData();
  // The selected list; null outside 0..1.
  std::vector<WeaponData>* CurrentList();
  bool isStrengthenOver() const { return m_isStrengthenOver; }
  void isStrengthenOver(bool value) { m_isStrengthenOver = value; }
  // The weapon-part atlas, loaded on first use; null when it does not load.
  engine::SpriteAtlas* Progre();

  void DataInitialize();
  WeaponData CreatWeaponData(const kelvo::WeaponDefine& row);
  // Before the first element with a greater order number, else at the end.
  static void InsertSort(std::vector<WeaponData>& list, WeaponData entry);
  // Scans the selected list from its end: true (with its index) when an owned, unequipped
  // entry comes before an equipped one.
  bool HasCanEquip(std::int32_t& target);
  bool IsEquipState();
  void ReplacementEquipment(std::int32_t& equippedIndex, std::vector<WeaponData>& list, std::int32_t index);

  // Display models.
  void ShowWeaponMode(std::int32_t weaponId);
  // Makes sure the UI object camera exists, then LoadFinished.
  engine::GameObject* CreateWeaponModel(std::int32_t weaponId);
  // Pops the weapon's model, puts it before the camera and starts its grow tween; null when
  // the template does not load (logged by the pool).
  engine::GameObject* LoadFinished(std::int32_t weaponId);
  void ClearWeaponModle();

  static std::string ModelPath(std::int32_t weaponId);

 private:
  bool m_isStrengthenOver = false;
  engine::Ref<engine::SpriteAtlas> ProgressCells;
};
