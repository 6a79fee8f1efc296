/*
 * Supplies the strengthen screen with its rifle and shotgun lists and with the 3D model on show.
 * DataInitialize builds both lists from the weapon table and the player's saved state; weaponType
 * and weaponDataIndex then select the entry that CurrentData returns. A change of equipment is
 * written to the list entry and to the player together, so the two stay in agreement. Models are
 * popped from the object pool, cached by weapon id while the screen uses them, and handed back by
 * ClearWeaponModle at their original scale.
 */
#include "game/menus/WeaponUpgradeSource.h"

#include <charconv>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tween.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/Global.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/menus/WeaponPartShow.h"

namespace {

using PoolType = Vanto::ObjectPool::PoolType;

// These are the table's type codes, not list positions: shotguns have code 2 but sit in list 1 of
// weaponDataArray.
constexpr std::int32_t RifleType = 0;    // Global WeaponType Riflt
constexpr std::int32_t ShotgunType = 2;  // Global WeaponType Shotgun

// The whole text must be a number: "1024" gives 1024, while "12a", an empty text or a value too
// large for 32 bits gives 0.
std::int32_t LanguageId(const std::string& text) {
  std::int32_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && end == text.data() + text.size() ? id : 0;
}

}  // namespace

// True for a weapon without attributes, since nothing is left to raise.
bool WeaponUpgradeSource::WeaponData::isStrengthenOver() const {
  for (const Attribute& a : attributeList)
    if (!a.isStrengthenOver()) return false;
  return true;
}

// Here weaponType is a position in weaponDataArray, so shotguns are 1; a position outside the
// array gives null.
std::vector<WeaponUpgradeSource::WeaponData>* WeaponUpgradeSource::CurrentList() {
  if (weaponType < 0 || weaponType >= static_cast<std::int32_t>(weaponDataArray.size())) return nullptr;
  return &weaponDataArray[static_cast<std::size_t>(weaponType)];
}

WeaponUpgradeSource::WeaponData* WeaponUpgradeSource::CurrentData() {
  std::vector<WeaponData>* list = CurrentList();
  if (!list || weaponDataIndex < 0 || weaponDataIndex >= static_cast<std::int32_t>(list->size()))
    return nullptr;
  // Points into the list itself, so edits reach the stored entry; the pointer must not be kept
  // across DataInitialize, which replaces the lists.
  return &(*list)[static_cast<std::size_t>(weaponDataIndex)];
}

// Fetched on first use and again whenever the ref has become empty.
engine::SpriteAtlas* WeaponUpgradeSource::Progre() {
  if (!ProgressCells)
    ProgressCells = GlobalDataSource::GetAsset(PoolType::UI_Main, Vanto::GlobalConstans::UIAtlas::WeaponPart);
  return ProgressCells.Get();
}

void WeaponUpgradeSource::DataInitialize() {
  std::vector<WeaponData> rifles, shotguns;
  if (kelvo::TableData* tables = DataManager::Instance().csvData.get()) {
    for (const kelvo::WeaponDefine& row : tables->Weapon) {
      // Only rows with isCommon 1 and a grade of 0 or more are listed; types other than rifle and
      // shotgun fall out below.
      if (row.isCommon != 1 || row.grade < 0) continue;
      if (row.weaponType == RifleType) {
        InsertSort(rifles, CreatWeaponData(row));
      } else if (row.weaponType == ShotgunType) {
        InsertSort(shotguns, CreatWeaponData(row));
      }
    }
  }
  // Replaces both lists whole, so a repeated call rebuilds instead of appending. Without tables
  // both end up empty.
  weaponDataArray = {std::move(rifles), std::move(shotguns)};

  kelvo::Player& player = kelvo::Player::Instance();
  // Kept in the same order as the lists, because the loop reads inUse with the list position and
  // not the type code.
  const std::array<std::int32_t, 2> inUse = {player.GetWeaponInUse(RifleType),
                                             player.GetWeaponInUse(ShotgunType)};
  for (std::size_t type = 0; type < weaponDataArray.size(); ++type) {
    auto& list = weaponDataArray[type];
    for (std::size_t i = 0; i < list.size(); ++i) {
      WeaponData& entry = list[i];
      // The result is unused: the call is there so that a saved record exists before the state is
      // worked out and written.
      player.GetWeaponSaveInfo(entry.weaponID);
      // Later tests override earlier ones: owned replaces locked, and in use replaces both, so the
      // weapon in use counts as equipped even if it is not marked as owned.
      entry.weaponState = kelvo::WeaponState::Lock;
      if (player.IsOwnWeapon(entry.weaponID)) entry.weaponState = kelvo::WeaponState::CanEquipment;
      if (entry.weaponID == inUse[type]) entry.weaponState = kelvo::WeaponState::Equipped;
      player.SetWeaponInfo(entry.weaponID, entry.weaponState);
      if (entry.weaponState == kelvo::WeaponState::Equipped)
        (type == 0 ? m_equippedIndexInType0 : m_equippedIndexInType1) = static_cast<std::int32_t>(i);
    }
  }
}

WeaponUpgradeSource::WeaponData WeaponUpgradeSource::CreatWeaponData(const kelvo::WeaponDefine& row) {
  WeaponData data;
  data.name = row.name;
  data.weaponID = row.id;
  data.orderNum = row.orderNum;
  data.grade = row.grade;
  data.currentCost = row.price;
  // Provisional; DataInitialize sets the real state once the lists are sorted.
  data.weaponState = kelvo::WeaponState::Lock;
  data.canLookADGet = UIManager::IsAdRewardWeapon(row.id);
  kelvo::Player& player = kelvo::Player::Instance();
  for (const std::int32_t attributeId : row.properties) {
    WeaponData::Attribute a;
    a.attributeID = attributeId;
    // The saved level must be read first, because the value on the next lines is looked up for
    // that level.
    a.currentLevel = player.GetAttributeUpdateInfo(row.id, attributeId);
    const kelvo::Player::AttributeInfo info = player.GetAttributeInfo(attributeId, a.currentLevel);
    a.currentValue = info.value;
    a.maxLevel = info.maxLevel;
    a.type = info.type;
    // The attribute's name field holds a language id as text, which is turned into the displayed
    // wording here.
    a.content = Global::GetLanguage(LanguageId(info.name));
    data.attributeList.push_back(std::move(a));
  }
  return data;
}

// Keeps the list ascending by orderNum, with equal numbers in order of arrival: into 10, 20, 30 a
// second 20 goes just before 30.
void WeaponUpgradeSource::InsertSort(std::vector<WeaponData>& list, WeaponData entry) {
  auto at = list.begin();
  while (at != list.end() && at->orderNum <= entry.orderNum) ++at;
  list.insert(at, std::move(entry));
}

// Searches from the end, skipping locked entries; the first equipped or equippable one decides.
// Equipped, CanEquipment, Lock gives true with target 1, while CanEquipment, Equipped, Lock gives
// false with target -1. So it offers only weapons placed after the equipped one.
bool WeaponUpgradeSource::HasCanEquip(std::int32_t& target) {
  target = -1;
  std::vector<WeaponData>* list = CurrentList();
  if (!list) return false;
  for (std::int32_t i = static_cast<std::int32_t>(list->size()) - 1; i >= 0; --i) {
    const kelvo::WeaponState state = (*list)[static_cast<std::size_t>(i)].weaponState;
    if (state == kelvo::WeaponState::Equipped) return false;
    if (state == kelvo::WeaponState::CanEquipment) {
      target = i;
      return true;
    }
  }
  return false;
}

bool WeaponUpgradeSource::IsEquipState() {
  const WeaponData* data = CurrentData();
  return data && data->weaponState == kelvo::WeaponState::Equipped;
}

// The caller passes the remembered index that belongs to this same list, and it is updated in
// place. With entry 1 equipped and index 3 requested, entry 1 drops to CanEquipment, entry 3
// becomes Equipped and the remembered index becomes 3. An index outside the list changes nothing.
void WeaponUpgradeSource::ReplacementEquipment(std::int32_t& equippedIndex, std::vector<WeaponData>& list,
                                               std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) {
    engine::Log::Warning("WeaponUpgradeSource: no list entry " + std::to_string(index) + " to equip");
    return;
  }
  kelvo::Player& player = kelvo::Player::Instance();
  // The remembered index only counts when it still names the equipped entry: a list without
  // one keeps an old index, and equipping must not change a third weapon.
  if (equippedIndex >= 0 && equippedIndex < static_cast<std::int32_t>(list.size()) &&
      equippedIndex != index) {
    WeaponData& old = list[static_cast<std::size_t>(equippedIndex)];
    if (old.weaponState == kelvo::WeaponState::Equipped) {
      old.weaponState = kelvo::WeaponState::CanEquipment;
      player.SetWeaponInfo(old.weaponID, kelvo::WeaponState::CanEquipment);
    }
  }
  WeaponData& entry = list[static_cast<std::size_t>(index)];
  entry.weaponState = kelvo::WeaponState::Equipped;
  equippedIndex = index;
  // Saved as the weapon in use as well, since DataInitialize decides from that id which entry is
  // equipped.
  player.SetWeaponInUse(entry.weaponID);
  player.SetWeaponInfo(entry.weaponID, kelvo::WeaponState::Equipped);
}

// The result serves both as the pool key and as the prefab path.
std::string WeaponUpgradeSource::ModelPath(std::int32_t weaponId) {
  std::string path = LoadWeaponPath;
  path += '/';
  path += std::to_string(weaponId);
  return path;
}

void WeaponUpgradeSource::ShowWeaponMode(std::int32_t weaponId) {
  // The model on show is hidden before the next one is found, so two are never left active
  // together. A negative id means nothing has been shown yet.
  if (m_currentWeaponID >= 0) {
    auto shown = m_weaponModeDic.find(m_currentWeaponID);
    if (shown != m_weaponModeDic.end())
      if (engine::GameObject* go = shown->second.Get()) go->SetActive(false);
  }
  m_currentWeaponID = weaponId;
  engine::GameObject* model = nullptr;
  auto it = m_weaponModeDic.find(weaponId);
  if (it != m_weaponModeDic.end()) model = it->second.Get();
  if (model) {
    model->SetActive(true);
  } else {
    // A model destroyed with its scene is made again.
    model = CreateWeaponModel(weaponId);
    if (!model) {
      // Drops an entry whose model is gone, so the map keeps no dead ref for this weapon.
      m_weaponModeDic.erase(weaponId);
      return;
    }
    m_weaponModeDic[weaponId] = model;
  }
  // Runs for cached models too, so the parts are brought up to date at every showing and not just
  // at creation.
  if (WeaponPartShow* parts = model->GetComponent<WeaponPartShow>()) parts->Show(weaponId);
}

engine::GameObject* WeaponUpgradeSource::CreateWeaponModel(std::int32_t weaponId) {
  GlobalDataSource& data = GlobalDataSource::Instance();
  // The camera is shared through GlobalDataSource: the first model needing it pops it, and later
  // ones reuse it.
  if (!data.BattleRewardCamera) {
    if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
      data.BattleRewardCamera =
          pool->Pop({PoolType::UI_Main, CameraKey}, Vanto::GlobalConstans::BattleRewardCameraPrefab);
  }
  return LoadFinished(weaponId);
}

engine::GameObject* WeaponUpgradeSource::LoadFinished(std::int32_t weaponId) {
  if (engine::GameObject* camera = GlobalDataSource::Instance().BattleRewardCamera.Get()) {
    engine::Transform* t = camera->GetTransform();
    if (t->GetParent()) t->SetParent(nullptr, false);
    // With no parent, local positions are world positions: the camera at z -50 and the model at z
    // 10 stand 60 units apart.
    t->SetLocalPosition(glm::vec3(0.0f, 0.0f, -50.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    engine::Object::DontDestroyOnLoad(camera);
  }
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  const std::string path = ModelPath(weaponId);
  engine::GameObject* model = pool ? pool->Pop({PoolType::Normal, path}, path) : nullptr;
  if (!model) return nullptr;
  engine::Transform* t = model->GetTransform();
  t->SetParent(nullptr, false);
  if (!model->GetActiveSelf()) model->SetActive(true);
  t->SetLocalPosition(glm::vec3(0.0f, 0.0f, 10.0f));
  // Read before the scale is zeroed, because the tween's target is twice this value: a template
  // scale of 0.8 grows from 0 to 1.6.
  const glm::vec3 scale = t->GetLocalScale();
  t->SetLocalScale(glm::vec3(0.0f));
  engine::Tween::Scale(t, 2.0f * scale, GrowSeconds);
  return model;
}

void WeaponUpgradeSource::ClearWeaponModle() {
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  for (auto& [id, ref] : m_weaponModeDic) {
    engine::GameObject* model = ref.Get();
    if (!model) continue;
    engine::Transform* t = model->GetTransform();
    // A grow tween still running ends at its full size first, so the halved model is back at
    // its template scale for the next pop.
    engine::Tween::Kill(t, true);
    // Undoes the doubling in LoadFinished, 1.6 back to 0.8. Without it a reused model would double
    // at each pop: 1.6, then 3.2, then 6.4.
    t->SetLocalScale(t->GetLocalScale() * 0.5f);
    if (pool) {
      pool->Push(model);
    } else {
      model->SetActive(false);
    }
  }
  // The models are no longer this object's to show. m_currentWeaponID keeps its old value, which
  // is harmless because ShowWeaponMode looks it up in this map and finds nothing.
  m_weaponModeDic.clear();
}
