#include "engine/UI/CanvasCameraBridge.h"

namespace engine {

// Empty until the render area installs its cameras (engine/Render/UiBridge).
std::function<std::optional<UiRay>(const Component*, glm::vec2)> CanvasCameraBridge::screenPointToRay;
std::function<std::optional<glm::vec3>(const Component*, glm::vec3)> CanvasCameraBridge::worldToScreenPoint;
std::function<Component*()> CanvasCameraBridge::mainCamera;

}  // namespace engine
