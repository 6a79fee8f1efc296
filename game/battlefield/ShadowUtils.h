#pragma once
// Sizes an orthographic light camera so that a volume fits its view: a main camera's view
// frustum or a world box. The light camera keeps its rotation; its position, projection,
// aspect, size and clip planes are set. Main thread only: the eight corners go into one
// shared list, cleared and refilled by each call.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Render/Bounds.h"
#include "engine/Render/Camera.h"
#include "game/core/RunState.h"

namespace Assets::Script::Utils {

class ShadowUtils {
 public:
  static void SetLightCamera(engine::Camera* mainCamera, engine::Camera* lightCamera);
  static void SetLightCamera(const engine::Bounds& b, engine::Camera* lightCamera);

  // The corners of the last fit, in the light camera's local space.
  static const std::vector<glm::vec4>& Corners() { return _vList(); }

 private:
  static void Fit(engine::Camera* lightCamera);

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::vector<glm::vec4> _vList = std::vector<glm::vec4>(8);
  };
  static std::vector<glm::vec4>& _vList() { return RunState::Get<RunValues>()._vList; }
};

}  // namespace Assets::Script::Utils
