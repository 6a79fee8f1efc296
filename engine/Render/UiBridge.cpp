/*
 * Supplies the function hooks through which animation and UI code reach graphics and cameras they
 * do not know. Install fills the hooks and Uninstall empties them; the two area entry points at
 * the end call these at run start and stop.
 */
#include "engine/Render/UiBridge.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/UI/CanvasCameraBridge.h"
#include "engine/UI/Graphic.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
bool SetGraphicAlpha(GameObject& target, float alpha) {
  Graphic* g = target.GetComponent<Graphic>();
  // False tells the caller that this object has no graphic to take the alpha.
  if (!g) return false;
  g->color.a = alpha;
  return true;
}

// The UI passes cameras as plain components; anything else, null included, becomes null here and
// nullopt in the hooks below.
const Camera* AsCamera(const Component* c) { return dynamic_cast<const Camera*>(c); }
}  // namespace

void UiBridge::Install() {
  AnimationClip::RegisterAlphaHandler(&SetGraphicAlpha);
  CanvasCameraBridge::screenPointToRay = [](const Component* c, glm::vec2 screen) -> std::optional<UiRay> {
    const Camera* cam = AsCamera(c);
    if (!cam) return std::nullopt;
    const Ray r = cam->ScreenPointToRay(glm::vec3(screen, 0.0f));
    return UiRay{r.origin, r.direction};
  };
  CanvasCameraBridge::worldToScreenPoint = [](const Component* c,
                                              glm::vec3 world) -> std::optional<glm::vec3> {
    const Camera* cam = AsCamera(c);
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(world);
  };
  CanvasCameraBridge::mainCamera = []() -> Component* { return Camera::GetMain(); };
}

void UiBridge::Uninstall() {
  // Clears the handler list as a whole, not just SetGraphicAlpha.
  AnimationClip::ClearAlphaHandlers();
  CanvasCameraBridge::screenPointToRay = nullptr;
  CanvasCameraBridge::worldToScreenPoint = nullptr;
  CanvasCameraBridge::mainCamera = nullptr;
}

void areas::RenderStart() { UiBridge::Install(); }
void areas::RenderStop() { UiBridge::Uninstall(); }

}  // namespace engine
