/*
 * Answers what an attribute of a weapon is worth, from a per-weapon array of slots that is filled
 * on demand from the player's save entry. The getters for the weapon in use first ask Player for
 * the weapon id of a type, then go through GetWeaponAttributeValue. One instance is shared through
 * RunState; constructor, destructor and StartRun together keep that pointer on a living object.
 */
#include "game/data/WeaponAttributeData.h"

#include <memory>

#include "game/core/RunState.h"
#include "game/data/Player.h"

namespace {
// The run's shared instance: the one the run's start makes (or the first one made in the run),
// until it goes.
struct Shared {
  WeaponAttributeData* shared = nullptr;
  std::unique_ptr<WeaponAttributeData> made;
};
WeaponAttributeData*& g_shared() { return RunState::Get<Shared>().shared; }

bool InRange(std::int32_t type) { return type >= 0 && type < kelvo::AttributeDataBaseClass::attributeCount; }
}  // namespace

WeaponAttributeData::WeaponAttributeData() {
  if (!g_shared()) g_shared() = this;
}

WeaponAttributeData::~WeaponAttributeData() {
  // RunState is asked first so that an instance outliving the run does not reach for run storage;
  // an instance that is not the shared one leaves the pointer alone.
  if (RunState::On() && g_shared() == this) g_shared() = nullptr;
}

WeaponAttributeData& WeaponAttributeData::instance() {
  if (!g_shared()) MissingRunService(typeid(WeaponAttributeData));
  return *g_shared();
}

void WeaponAttributeData::StartRun() {
  Shared& s = RunState::Get<Shared>();
  s.made = std::make_unique<WeaponAttributeData>();  // registers itself in its constructor
  // On a repeated start the new object is built while the old one is still registered, so its
  // constructor does not register it. The assignment then destroys the old one, which clears the
  // pointer, and this line fills it again.
  if (!s.shared) s.shared = s.made.get();
}

std::int32_t WeaponAttributeData::GetWeaponAttributeValue(std::int32_t weaponId, std::int32_t attributeType) {
  if (!InRange(attributeType)) return 0;
  auto& slots = m_weaponAttributeDic[weaponId];  // zero-filled when new
  auto& slot = slots[static_cast<std::size_t>(attributeType)];
  if (slot != 0) return slot;
  kelvo::Player& player = kelvo::Player::Instance();
  kelvo::WeaponSaveInfo info = player.GetWeaponSaveInfo(weaponId);
  if (info.attributeList) {
    // The loop does not stop at a match, so the last entry of the type wins. The non-zero result
    // stays in the slot, and a later level change in the save needs SetWeaponAttributeValue to
    // show.
    for (const auto& a : *info.attributeList)
      if (a.attributeType == attributeType)
        slot = player.GetAttributeInfo(a.attributeID, a.attributeLevel).value;
  }
  return slot;
}

void WeaponAttributeData::SetWeaponAttributeValue(std::int32_t weaponId, std::int32_t attributeType,
                                                  std::int32_t value) {
  if (!InRange(attributeType)) return;
  m_weaponAttributeDic[weaponId][static_cast<std::size_t>(attributeType)] = value;
}

std::int32_t WeaponAttributeData::CurrentUseWeaponID() const {
  return kelvo::Player::Instance().GetWeaponInUse(m_currentUseWeaponType);
}

std::int32_t WeaponAttributeData::GetScaling(std::int32_t attributeType) {
  return GetWeaponAttributeValue(CurrentUseWeaponID(), attributeType);
}

std::int32_t WeaponAttributeData::GetWeiLi(std::int32_t weaponType) {
  return GetWeaponAttributeValue(kelvo::Player::Instance().GetWeaponInUse(weaponType), 6);
}

float WeaponAttributeData::GetScaling_WeiLi(std::int32_t weaponType) {
  // The cast comes before the division to keep the fraction: a stored 125 gives 1.25.
  return static_cast<float>(
             GetWeaponAttributeValue(kelvo::Player::Instance().GetWeaponInUse(weaponType), 13)) /
         100.0f;
}
