/*
 * Keeps the shared list of enabled cameras and turns a camera's fields into a pixel rectangle, an
 * aspect and a Projection. OnEnable appends to the list, while OnDisable and the destructor remove
 * from it, so its order decides which camera GetMain finds first. The target's size feeds
 * GetPixelRect, which feeds GetAspect, and Current gathers both with the pose and lens. Current is
 * worked out anew on each call, so a moved camera needs no refresh.
 */
#include "engine/Render/Camera.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Render/Shader.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}
}  // namespace

Camera::~Camera() {
  // Empty references are swept out in the same pass, here and in OnEnable and OnDisable.
  std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

glm::vec2 Camera::GetScreenSize() { return Screen::GetSize(); }

Camera* Camera::GetMain() {
  for (const auto& r : Enabled()) {
    Camera* c = r.Get();
    if (c && c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras() {
  std::vector<Camera*> out;
  for (const auto& r : Enabled()) {
    Camera* c = r.Get();
    if (c && c->IsActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

Rect Camera::GetPixelRect() const {
  glm::vec2 size = GetScreenSize();
  if (RenderTexture* rt = targetTexture_.Get())
    size = {static_cast<float>(rt->width), static_cast<float>(rt->height)};
  // The viewport is clipped to the target, as a device clips it.
  const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
  const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  // With a target 800 pixels wide, a rect spanning 0.5 to 1.5 is clamped to 0.5 to 1, giving x 400
  // and width 400.
  return Rect(x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y);
}

float Camera::GetAspect() const {
  // Zero or a negative value means not set. A rectangle without height yields 1 below, which
  // avoids dividing by zero.
  if (aspect_ > 0.0f) return aspect_;
  const Rect r = GetPixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Projection Camera::Current() const {
  Projection p;
  // A camera without a game object keeps the Projection's default pose.
  if (GetGameObject()) {
    Transform* t = GetTransform();
    p.position = t->GetPosition();
    p.rotation = t->GetRotation();
  }
  p.orthographic = orthographic;
  p.fieldOfView = fieldOfView;
  p.orthographicSize = orthographicSize;
  p.aspect = GetAspect();
  p.nearClipPlane = nearClipPlane;
  p.farClipPlane = farClipPlane;
  const Rect r = GetPixelRect();
  p.pixelX = r.x;
  p.pixelY = r.y;
  p.pixelWidth = r.width;
  p.pixelHeight = r.height;
  return p;
}

void Camera::Render() { ++renderCount_; }

bool Camera::RenderToCubemap(RenderTexture* target, int faceMask) {
  // 63 covers the six face bits; a mask with only higher bits, such as 64, selects no face and
  // isn't counted.
  if (!target || (faceMask & 63) == 0) return false;
  ++cubemapRenderCount_;
  return true;
}

void Camera::SetReplacementShader(Shader* shader, const std::string& tag) {
  replacementShader_ = shader;
  replacementTag_ = tag;
}

void Camera::ResetReplacementShader() {
  replacementShader_ = nullptr;
  replacementTag_.clear();
}

void Camera::OnEnable() {
  // Removing first prevents a duplicate entry; a camera enabled again goes to the end of the
  // order.
  std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
  Enabled().push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT(engine::Camera, "Camera")
BOLTMERE_REGISTER_ENUM(engine::CameraClearFlags, {{"Skybox", engine::CameraClearFlags::Skybox},
                                                  {"SolidColor", engine::CameraClearFlags::SolidColor},
                                                  {"Depth", engine::CameraClearFlags::Depth},
                                                  {"Nothing", engine::CameraClearFlags::Nothing}})
