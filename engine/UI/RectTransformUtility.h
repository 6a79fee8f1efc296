#pragma once
// Conversions between screen points (pixels, origin bottom left) and rects: the point of a
// rect's plane under a screen point, in world or local space, and containment. `camera` is
// the canvas's event camera; null means a screen overlay (world units are pixels).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class Component;
class RectTransform;

class RectTransformUtility {
 public:
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint,
                                                 const Component* camera, glm::vec3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint,
                                                 const Component* camera, glm::vec2& localPoint);
  // Edges count as inside.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint,
                                           const Component* camera = nullptr);
  static glm::vec2 WorldToScreenPoint(const Component* camera, glm::vec3 worldPoint);
  // The screen point at the centre of a rect (for taps on UI objects).
  static glm::vec2 RectCentreOnScreen(const RectTransform* rect, const Component* camera);
};

}  // namespace engine
