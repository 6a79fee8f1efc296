/*
 * Flattens the launch point onto local z 0 when a sight is named; the weapon ID plays no part.
 */
#include "game/shooting/InfraredRayContrl.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(InfraredRayContrl, "InfraredRayContrl")

void InfraredRayContrl::SetIRLaunchPoint(std::int32_t, const std::string& iRName) {
  engine::Transform* t = launchingPoint.Get();
  if (iRName.empty() || !t) return;
  const glm::vec3 p = t->GetLocalPosition();
  t->SetLocalPosition(glm::vec3(p.x, p.y, 0.0f));
}
