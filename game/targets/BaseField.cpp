/*
 * Caches the scene's sun and skybox in Awake, answers light queries from that sun and turns wind
 * into skybox speed. Without a sun, sunDirection falls back on Default_Main_Light, which throws
 * here, so a concrete field has to override it.
 */
#include "game/targets/BaseField.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/RenderSettings.h"

BOLTMERE_REGISTER_COMPONENT(BaseField, "BaseField")
BOLTMERE_REGISTER_COMPONENT(MirrorReflection, "MirrorReflection")

glm::vec3 BaseField::Default_Main_Light() const { throw std::logic_error("BaseField::Default_Main_Light: not implemented"); }

engine::Color BaseField::Default_Shadow_Color() const {
  throw std::logic_error("BaseField::Default_Shadow_Color: not implemented");
}

void BaseField::Awake() {
  sun = engine::RenderSettings::GetSun();
  sky_mat = engine::RenderSettings::GetSkybox();
  if (engine::Material* sky = sky_mat.Get()) sky->EnableKeyword("_FANCY_STUFF");
}

void BaseField::windTakeEffect(glm::vec3 wind) {
  engine::Material* sky = sky_mat.Get();
  if (!sky) return;
  // The dot product is the squared wind strength: (1, 0, 0) gives 1 * 0.2 * 0.5 = 0.1, while (3,
  // 0, 0) gives 9, capped to 2, and so 0.2.
  float speed = std::min(glm::dot(wind, wind), MAX_WIND) * MAX_SKYBOX_ROTATE * 0.5f;
  // The negated test sends a NaN speed to 0.1 as well as a zero one.
  if (!(speed > 0.0f)) speed = 0.1f;
  sky->SetFloat("_AngleSpeed", speed);
}

glm::vec3 BaseField::sunDirection() const {
  if (engine::Light* light = sun.Get()) return light->GetTransform()->GetForward();
  return Default_Main_Light();
}

engine::Color BaseField::sunColor() const {
  if (engine::Light* light = sun.Get()) return light->color;
  return {1.0f, 0.96f, 0.84f, 1.0f};
}
