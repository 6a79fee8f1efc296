/*
 * Start fetches the material; Update moves the blend factor t by the frame time and writes the
 * blended intensity to it.
 */
#include "game/menus/TransformLightProbPower.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/MeshRenderer.h"

BOLTMERE_REGISTER_COMPONENT(TransformLightProbPower, "TransformLightProbPower")

void TransformLightProbPower::Start() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) mMat = renderer->GetSharedMaterial();
}

void TransformLightProbPower::Update() {
  engine::Material* mat = mMat.Get();
  if (!mat) return;
  const float dt = engine::Time::GetDeltaTime();
  mLastUpdateTime += dt;
  const float phase = std::fmod(mLastUpdateTime, 1.0f);
  // With blinkTime 0.5, t climbs to about 0.5 and falls back, so the default intensity swings
  // between 0.4 and about 0.55.
  t = std::clamp(phase < blinkTime ? t + dt : t - dt, 0.0f, 1.0f);
  mat->SetFloat("_LightProbeInt", from + (to - from) * t);
}
