// LEAST FORM of a target's answer to a hit and of a stuck arrow, until the hit rules land: a
// hit on a live node costs one life and kills it at 0 (no effects, sounds or animations); an
// arrow sticks as the real rule says.
#include "engine/Core/Transform.h"
#include "game/data/ShootData.h"
#include "game/shooting/ArrowObject.h"
#include "game/shooting/ArrowScar.h"
#include "game/targets/TargetObject.h"

void TargetObject::MultiOnCollider(ShootData&, const ShootResult& result, std::int32_t) {
  if (s_isDead || (m_life <= 0 && !m_isImmortal) || result.hitScore < 0) return;
  if (m_isImmortal) return;
  if (--m_life <= 0) s_isDead = true;
}

void TargetObject::attachArrow(ArrowObject* arrow, engine::Collider* collider) {
  if (!arrow) return;
  engine::Transform* parent = collider ? collider->GetTransform() : m_transArrowRoot ? m_transArrowRoot.Get() : m_trans.Get();
  arrow->GetTransform()->SetParent(parent, true);
  if (ArrowScar* s = arrow->scar.Get()) s->ChangeChildLayer();
}
