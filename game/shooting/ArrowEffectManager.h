#pragma once
// The flight trail effects of one shooter: one ready copy per arrow state, made once when the
// first arrow is in place and replayed by every shot (under the arrow's head while it flies).
// Plain class owned by the shooter; the copies are scene objects of the battle.
#include <cstdint>
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Ref.h"

class DelayDisable;
namespace engine {
class Transform;
}

enum class ArrowState : std::int32_t { fly = 0, hit = 1 };

class ArrowEffectManager {
 public:
  ArrowEffectManager();

  // Once until ClearAll: per state, in order fly, hit, a stopped copy of its template.
  void preLoadWhenArrowOK();
  // Plays the state's copy under parent; the fly trail then faces the world point -offset.
  // Logs an error and plays nothing when the state has no copy.
  void playArrowFx(ArrowState state, engine::Transform* parent, glm::vec3 offset);
  void stopArrowFx(ArrowState state);
  // Destroys the copies (last first) and allows the next preload.
  void ClearAll();

  static const char* StateName(ArrowState state) { return state == ArrowState::fly ? "fly" : "hit"; }

  std::map<ArrowState, engine::Ref<DelayDisable>> arrowFxCached;
  bool isPreloadFinshed = false;
  std::map<ArrowState, std::string> arrowFxPath;
};
