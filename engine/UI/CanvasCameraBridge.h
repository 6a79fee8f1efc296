#pragma once
// How the UI asks cameras for rays and screen points without depending on the render area:
// the render area installs these functions when a run starts and removes them at its end;
// tests may put stand-ins in. Without a camera (or before then) a canvas behaves as a screen overlay.
// Cameras are passed as components.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class Component;

struct UiRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class CanvasCameraBridge {
 public:
  // Ray through a screen point (pixels, origin bottom left).
  static std::function<std::optional<UiRay>(const Component* camera, glm::vec2 screen)> screenPointToRay;
  // Screen point (pixels, z = depth) of a world point.
  static std::function<std::optional<glm::vec3>(const Component* camera, glm::vec3 world)> worldToScreenPoint;
  // The main camera, for world-space canvases without their own.
  static std::function<Component*()> mainCamera;
};

}  // namespace engine
