/*
 * Offsets the camera at random while a shake runs, less and less as time runs out, then restores
 * the local position Begin saved. A Begin during a shake is ignored, so a shaken position is never
 * saved as the origin. Stop only zeroes the times; the next LateUpdate puts the camera back.
 */
#include "game/shooting/CameraShakeEffect.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(CameraShakeEffect, "CameraShakeEffect")

void CameraShakeEffect::Begin() {
  if (mShakeUpdate) return;
  currentTime = totalTime = shakeTime;
  if (!mainCamera) mainCamera = engine::Camera::GetMain();
  if (engine::Camera* cam = mainCamera.Get()) originPos = cam->GetTransform()->GetLocalPosition();
  mShakeUpdate = true;
}

void CameraShakeEffect::LateUpdate() {
  engine::Camera* cam = mainCamera.Get();
  if (!mShakeUpdate || !cam) return;
  engine::Transform* t = cam->GetTransform();
  if (currentTime > 0.0f && totalTime > 0.0f) {
    // With 0.25 of 1 second left, f is 0.25, and an axis of 2 moves by -0.5 to 0.5.
    const float f = currentTime / totalTime;
    auto offset = [f](float axis) {
      const float r = f * std::fabs(axis);
      return engine::Random::Range(-r, r);
    };
    const float x = offset(shakeDir.x), y = offset(shakeDir.y), z = offset(shakeDir.z);
    t->SetPosition(t->GetPosition() + glm::vec3(x, y, z));
    currentTime -= engine::Time::GetDeltaTime();
  } else {
    currentTime = totalTime = 0.0f;
    t->SetLocalPosition(originPos);
    mShakeUpdate = false;
  }
}
