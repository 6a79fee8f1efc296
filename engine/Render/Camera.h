#pragma once
// A camera: lens, viewport, target and the exact conversions between world, viewport and
// screen points (engine/Render/Projection.h has the conventions). Its pose is its object's.
// Headless nothing is drawn: Render and RenderToCubemap are counted so callers can be
// checked. Camera::GetMain() is the first enabled camera tagged "MainCamera" on an active
// object, in the order cameras were enabled.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Projection.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Shader.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  static Camera* GetMain();
  static std::vector<Camera*> GetAllCameras();
  static int GetAllCamerasCount() { return static_cast<int>(GetAllCameras().size()); }
  // The size in pixels of what cameras without a target texture draw to: the Screen's.
  static glm::vec2 GetScreenSize();

  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float depth = 0.0f;
  int cullingMask = -1;
  int eventMask = -1;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  Rect rect{0, 0, 1, 1};  // viewport rectangle, normalized
  bool allowHDR = true;
  bool allowMSAA = true;
  bool useOcclusionCulling = true;

  // The width / height of the pixel rectangle unless set; ResetAspect goes back to that.
  float GetAspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }

  RenderTexture* GetTargetTexture() const { return targetTexture_.Get(); }
  void SetTargetTexture(RenderTexture* rt) { targetTexture_ = rt; }
  Rect GetPixelRect() const;
  int GetPixelWidth() const { return static_cast<int>(GetPixelRect().width); }
  int GetPixelHeight() const { return static_cast<int>(GetPixelRect().height); }

  glm::vec3 WorldToScreenPoint(glm::vec3 p) const { return Current().WorldToScreenPoint(p); }
  glm::vec3 ScreenToWorldPoint(glm::vec3 p) const { return Current().ScreenToWorldPoint(p); }
  glm::vec3 WorldToViewportPoint(glm::vec3 p) const { return Current().WorldToViewportPoint(p); }
  glm::vec3 ViewportToWorldPoint(glm::vec3 p) const { return Current().ViewportToWorldPoint(p); }
  glm::vec3 ScreenToViewportPoint(glm::vec3 p) const { return Current().ScreenToViewportPoint(p); }
  glm::vec3 ViewportToScreenPoint(glm::vec3 p) const { return Current().ViewportToScreenPoint(p); }
  Ray ScreenPointToRay(glm::vec3 p) const { return Current().ScreenPointToRay(p); }
  Ray ViewportPointToRay(glm::vec3 p) const { return Current().ViewportPointToRay(p); }
  glm::mat4 GetWorldToCameraMatrix() const { return Current().WorldToCameraMatrix(); }
  glm::mat4 GetProjectionMatrix() const { return Current().ProjectionMatrix(); }
  // The view as a plain value: pose from the transform, lens and pixel rectangle.
  Projection Current() const;

  // Recorded: a back end would draw now.
  void Render();
  // Renders the six faces selected by `faceMask` (bit per face) into `target`; false when
  // there is no target.
  bool RenderToCubemap(RenderTexture* target, int faceMask = 63);
  int GetRenderCount() const { return renderCount_; }
  int GetCubemapRenderCount() const { return cubemapRenderCount_; }
  void SetReplacementShader(Shader* shader, const std::string& replacementTag);
  void ResetReplacementShader();
  Shader* GetReplacementShader() const { return replacementShader_.Get(); }
  const std::string& GetReplacementTag() const { return replacementTag_; }

  template <class V>
  void Visit(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("depth", depth);
    v("cullingMask", cullingMask);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("rect", rect);
    v("aspect", aspect_);
  }

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  float aspect_ = 0.0f;  // 0: from the pixel rectangle
  Ref<RenderTexture> targetTexture_;
  Ref<Shader> replacementShader_;
  std::string replacementTag_;
  int renderCount_ = 0;
  int cubemapRenderCount_ = 0;
};

}  // namespace engine
