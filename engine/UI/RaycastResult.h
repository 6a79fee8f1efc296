#pragma once
// One UI object under a screen point, as found by the event system's ray cast.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace engine {

class Canvas;

struct RaycastResult {
  Ref<GameObject> gameObject;
  // The root canvas it was found on.
  Ref<Canvas> module;
  float distance = 0.0f;
  int index = 0;         // position in the sorted result list
  int depth = 0;         // drawing order (higher is drawn later, on top)
  int sortingOrder = 0;
  bool overlay = true;   // on a screen overlay canvas
  glm::vec3 worldPosition{0.0f};
  glm::vec3 worldNormal{0.0f, 0.0f, -1.0f};
  glm::vec2 screenPosition{0.0f};

  bool isValid() const { return static_cast<bool>(gameObject); }
  void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
