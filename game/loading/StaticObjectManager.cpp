/*
 * Gives each static object call a fixed, immediate answer: the load routines finish without
 * loading, and the bool calls return false. Data() is the way to the shared state, and safeFree is
 * the one call here that changes it.
 */
#include "game/loading/StaticObjectManager.h"

#include "game/core/Singleton.h"

namespace {
struct Holder : Singleton<Holder> {
  // The one State behind Data(), which hands it out by reference, so a change made by one caller
  // is seen by the next.
  StaticObjectManager::State state;
};
}  // namespace

StaticObjectManager::State& StaticObjectManager::Data() { return Singleton<Holder>::Instance().state; }
bool StaticObjectManager::LoadBattleField(std::int32_t) { return false; }
engine::Routine StaticObjectManager::LoadFieldBeforeJumpScene(std::int32_t, std::string, std::string, std::int32_t,
                                                              kelvo::LevelDefine) {
  co_return;
}
engine::Routine StaticObjectManager::PreLoadField(std::int32_t, std::string) { co_return; }
engine::Routine StaticObjectManager::LoadFieldBeforeJumpSceneForEditor(std::int32_t, std::string, std::string,
                                                                       std::int32_t, kelvo::LevelDefine) {
  co_return;
}
void StaticObjectManager::safeReuse() {}
bool StaticObjectManager::activeReused(EquipType) { return false; }
void StaticObjectManager::safeFree(KT::Data::PlayerProxy*) { Data().goField = nullptr; }
engine::Routine StaticObjectManager::SwapWeapon(std::int32_t, bool, bool, engine::Action<bool> callback, bool) {
  // The callback gets its false before the routine ends, so a caller waiting on it still hears
  // that no swap took place.
  if (callback) callback(false);
  co_return;
}
void StaticObjectManager::UpdateCrosshairPos(engine::Transform*) {}
void StaticObjectManager::ChooseCrosshairSet(const ArmController&, float) {}
bool StaticObjectManager::IsSafeResourceName(const std::string&) { return false; }
