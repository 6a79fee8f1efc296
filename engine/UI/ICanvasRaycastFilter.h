#pragma once
// A component that can veto UI ray casts for its object and everything below it (canvas
// groups that do not block, masks outside their rect).
#include <glm/vec2.hpp>

namespace engine {

class Component;

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, Component* eventCamera) const = 0;
};

}  // namespace engine
