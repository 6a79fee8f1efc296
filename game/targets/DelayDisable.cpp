/*
 * Runs a particle effect from placement to clean-up. PlayEff places and starts it, then schedules
 * StopEff by name, so the names given to Invoke must match those registered in Visit. The test
 * pair follows the same path but destroys the object at the end instead of pooling it.
 */
#include "game/targets/DelayDisable.h"

#include "engine/Core/Math.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/kelvo/ObjectPools.h"
#include "game/data/ShootData.h"

BOLTMERE_REGISTER_COMPONENT(DelayDisable, "DelayDisable")

void DelayDisable::PlaySystems() {
  for (auto& ps : mPs)
    if (engine::ParticleSystem* p = ps.Get()) p->Play();
}

void DelayDisable::PlayEff(glm::vec3 position, const ShootData* shot, bool local) {
  if (!isZombieFire) {
    if (EnableZ) position.z = z;
    engine::Transform* t = GetTransform();
    if (local)
      t->SetLocalPosition(position);
    else
      t->SetPosition(position);
    if (const ShootResult* hit = shot ? shot->getFinalHitTarget().get() : nullptr) {
      const float roll = static_cast<float>(engine::Random::Range(0, 180));
      // The right-hand roll applies first, about the forward axis, and the result is then turned
      // onto the normal. The effect therefore spins around the surface normal without tilting away
      // from it.
      t->SetRotation(engine::math::FromToRotation(engine::math::FORWARD, hit->hitNormal) *
                     engine::math::AngleAxis(roll, engine::math::FORWARD));
    }
  }
  if (engine::GameObject* mark = shotMark.Get()) mark->SetActive(true);
  if (!HasSystems()) return;
  isPlaying = true;
  PlaySystems();
  Invoke("StopEff", delay);
}

void DelayDisable::StopEff() {
  if (!HasSystems()) return;
  for (auto& ps : mPs)
    if (engine::ParticleSystem* p = ps.Get()) p->Stop();
  isPlaying = false;
  // Detaching comes before the return to the pool, so the object is handed back without its old
  // parent.
  if (isZombieFire) GetTransform()->SetParent(nullptr, true);
  if (usePool) kelvo::ObjectPools::Destroy(GetGameObject());
}

void DelayDisable::PlayEffOnly() {
  if (!HasSystems()) return;
  PlaySystems();
  Invoke("StopEff", delay);
}

void DelayDisable::PlayEffectForTest() {
  for (auto& ps : mPs) {
    engine::ParticleSystem* p = ps.Get();
    if (!p) continue;
    p->Play();
    // Raises delay to the longest duration: starting at 1 with systems of 3 and 2 seconds it ends
    // at 3. The field keeps the raised value.
    if (p->main.duration > delay) delay = p->main.duration;
  }
  if (delay == 0.0f) delay = 2.0f;
  Invoke("StopEffectForTest", delay);
}

void DelayDisable::StopEffectForTest() {
  for (auto& ps : mPs)
    if (engine::ParticleSystem* p = ps.Get()) p->Stop();
  engine::Object::Destroy(GetGameObject());
}
