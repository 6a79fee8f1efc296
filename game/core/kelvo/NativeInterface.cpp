/*
 * Keeps the Java player class and current activity in the run's state, where Awake fills them and
 * the static accessors read them.
 */
#include "game/core/kelvo/NativeInterface.h"

#include <optional>

#include "engine/Core/GameObject.h"
#include "engine/Platform/JavaBridge.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/RunState.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::NativeInterface, "kelvo::NativeInterface")

namespace kelvo {

namespace {
struct NativeState {
  engine::AndroidJavaObject context;
  std::optional<engine::AndroidJavaClass> activityCls;
};
NativeState& Native() { return RunState::Get<NativeState>(); }
}  // namespace

void NativeInterface::Awake() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  NativeState& s = Native();
  // Must come first, as the next line reads the activity through it. Another instance's Awake
  // replaces both values.
  s.activityCls.emplace(engine::JavaBridge::PLAYER_CLASS);
  s.context = s.activityCls->GetStatic<engine::AndroidJavaObject>("currentActivity");
}

engine::AndroidJavaObject& NativeInterface::context() { return Native().context; }

const engine::AndroidJavaClass* NativeInterface::_activityCls() {
  const NativeState& s = Native();
  // Null until Awake has run in this run, so callers must check it.
  return s.activityCls ? &*s.activityCls : nullptr;
}

}  // namespace kelvo
