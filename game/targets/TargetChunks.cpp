/*
 * Stateless helpers for pieces that break off or fall. The model root lookups find the node a
 * throw takes its direction from, Spread varies that direction, and the two switching helpers move
 * control between the animated model and physics. Missing targets, objects and bodies are accepted
 * and skipped.
 */
#include "game/targets/TargetChunks.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Render/Renderer.h"
#include "game/loading/SoundController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetObject.h"

namespace targetpieces {

engine::Transform* ModelRoot(const TargetObject* target) {
  if (!target) return nullptr;
  if (const TargetData* data = target->m_shape.Get()) return data->GetTransform();
  // A node built without its template's TargetData handle: its object is the template root.
  engine::GameObject* go = target->m_objShape.Get();
  return go ? go->GetTransform() : nullptr;
}

// The father's answer is final: when a father exists but has no model root, the result is null and
// the target's own root is not tried.
engine::Transform* OwnOrFatherModelRoot(const TargetObject* target, bool preferFather) {
  if (!target) return nullptr;
  if (preferFather)
    if (const TargetObject* father = target->FatherObj.Get()) return ModelRoot(father);
  return ModelRoot(target);
}

glm::vec3 Spread(glm::vec3 main, glm::vec3 second, glm::vec3 third, float r1Min, float r1Max, float r2Span) {
  // Two separate statements fix the order of the draws; inside one expression the order would be
  // unspecified. With r1 = 1.5 and r2 = -0.2 the result is main + 1.5 second - 0.2 third, not
  // normalised.
  const float r1 = engine::Random::Range(r1Min, r1Max);
  const float r2 = engine::Random::Range(-r2Span, r2Span);
  return main + r1 * second + r2 * third;
}

void SwitchOffOwnModel(engine::GameObject* go) {
  if (!go) return;
  if (auto* r = go->GetComponent<engine::Renderer>()) r->SetEnabled(false);
  if (auto* c = go->GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (auto* b = go->GetComponent<engine::Rigidbody>()) b->SetIsKinematic(true);
}

void OpenBody(engine::Rigidbody* body, bool gravity, bool zeroVelocity) {
  if (!body) return;
  // Without the flag the body keeps whatever gravity setting it had; this never turns gravity off.
  if (gravity) body->SetUseGravity(true);
  body->SetIsKinematic(false);
  if (zeroVelocity) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

bool SoundOn() { return SoundController::IsSoundOn(); }

}  // namespace targetpieces
