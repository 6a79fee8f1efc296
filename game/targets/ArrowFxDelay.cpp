/*
 * Ties a trail renderer to the start and stop of the base effect, whether it plays under a parent
 * or at a position.
 */
#include "game/targets/ArrowFxDelay.h"

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/OrrinUtils.h"

BOLTMERE_REGISTER_COMPONENT_BASE(ArrowFxDelay, "ArrowFxDelay", DelayDisable)

void ArrowFxDelay::PlayEff(engine::Transform* parent) {
  OrrinUtils::AddChild(GetTransform(), parent);
  // Without systems no stop is scheduled here, so the trail stays on until something else calls
  // StopEff.
  if (HasSystems()) {
    PlaySystems();
    Invoke("StopEff", delay);
  }
  if (engine::TrailRenderer* r = mRenderer.Get()) r->SetEnabled(true);
}

void ArrowFxDelay::PlayEff(glm::vec3 position, const ShootData* shot, bool) {
  // The caller's last argument is dropped: even true reaches the base as false.
  DelayDisable::PlayEff(position, shot, false);
  if (engine::TrailRenderer* r = mRenderer.Get()) r->SetEnabled(true);
}

void ArrowFxDelay::StopEff() {
  DelayDisable::StopEff();
  if (engine::TrailRenderer* r = mRenderer.Get()) r->SetEnabled(false);
}
