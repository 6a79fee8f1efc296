#include "engine/UI/CanvasCameraBridge.h"

#include "engine/Render/Camera.h"

namespace engine {

// By default the bridge asks the render area's cameras; tests may put stand-ins in.
std::function<std::optional<UiRay>(const Component*, glm::vec2)> CanvasCameraBridge::screenPointToRay =
    [](const Component* c, glm::vec2 screen) -> std::optional<UiRay> {
  auto* cam = dynamic_cast<const Camera*>(c);
  if (!cam) return std::nullopt;
  Ray r = cam->ScreenPointToRay(glm::vec3(screen, 0.0f));
  return UiRay{r.origin, r.direction};
};

std::function<std::optional<glm::vec3>(const Component*, glm::vec3)> CanvasCameraBridge::worldToScreenPoint =
    [](const Component* c, glm::vec3 world) -> std::optional<glm::vec3> {
  auto* cam = dynamic_cast<const Camera*>(c);
  if (!cam) return std::nullopt;
  return cam->WorldToScreenPoint(world);
};

std::function<Component*()> CanvasCameraBridge::mainCamera = []() -> Component* { return Camera::GetMain(); };

}  // namespace engine
