/*
 * Carries the mark of an arrival under the arrow's head until showScar moves it in world space to
 * where the shot struck. Awake hides the object, so nothing is seen before showScar switches on
 * one of the two variants and then the object itself.
 */
#include "game/shooting/ArrowScar.h"

#include "engine/Core/Math.h"
#include "engine/Core/Random.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/OrrinUtils.h"
#include "game/shooting/ArrowObject.h"

BOLTMERE_REGISTER_COMPONENT(ArrowScar, "ArrowScar")

void ArrowScar::Awake() {
  trans = GetTransform();
  GetGameObject()->SetActive(false);
}

void ArrowScar::addParent(ArrowObject* ao) {
  engine::Transform* head = ao ? ao->m_transHeader.Get() : nullptr;
  if (!head) return;
  engine::Transform* t = GetTransform();
  t->SetParent(head, true);
  t->SetLocalPosition(glm::vec3(0.0f));
}

void ArrowScar::showScar(glm::vec3 pos, glm::vec3 Normal, std::int32_t weaponId) {
  const bool hole = IsArrowWeapon(weaponId);
  if (engine::GameObject* s = arrowScar.Get()) s->SetActive(hole);
  if (engine::GameObject* d = bulletDecal.Get()) d->SetActive(!hole);
  GetGameObject()->SetActive(true);
  engine::Transform* t = GetTransform();
  t->SetPosition(pos);
  // The roll is the right-hand factor, so it turns the mark in its own plane first and leaves its
  // forward along Normal.
  const float roll = engine::Random::Range(0.0f, 180.0f);
  // A zero normal keeps the world axes; the roll still applies.
  t->SetRotation(engine::math::LookRotation(Normal) * engine::math::AngleAxis(roll, engine::math::FORWARD));
}

void ArrowScar::ChangeChildLayer() { OrrinUtils::SetLayerRecursively(GetGameObject(), 0); }
