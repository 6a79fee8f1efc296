#pragma once
// Shakes a camera for shakeTime seconds with a random offset that fades out, then puts the
// camera back where it was. Started only where a scene wires Begin.
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Camera.h"

class CameraShakeEffect : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("shakeDir", shakeDir);
    v("shakeTime", shakeTime);
    v("mainCamera", mainCamera);
    v.Method("Begin", &CameraShakeEffect::Begin);
    v.Method("Stop", &CameraShakeEffect::Stop);
  }
  void Begin();
  void Stop() { currentTime = totalTime = 0.0f; }
  // After the frame's animation: one step of the shake.
  void LateUpdate() override;

  glm::vec3 shakeDir{1.0f, 1.0f, 1.0f};
  float shakeTime = 1.0f;
  engine::Ref<engine::Camera> mainCamera;
  float currentTime = 0.0f;
  float totalTime = 0.0f;
  glm::vec3 originPos{0.0f};
  bool mShakeUpdate = false;
};
