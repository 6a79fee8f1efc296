/*
 * Swaps an intact fruit for loose pieces and can put those pieces back. Awake finds the part roots
 * and records the local pose of each inner and common piece; Explode throws the recorded pieces,
 * and Reset returns them to those poses. The hasExploded flag is shared by both, so a second
 * Explode does nothing until Reset clears it. FallDown is a separate path that drops the fruit
 * whole and leaves that flag alone.
 */
#include "game/targets/ExplodingFruit.h"

#include <glm/geometric.hpp>

#include "engine/Core/Random.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Renderer.h"
#include "game/core/Messenger.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetChunks.h"

BOLTMERE_REGISTER_COMPONENT_BASE(ExplodingFruit, "ExplodingFruit", AnimationPlayer)

namespace {
constexpr float BURST_RETURN = 10.0f;   // seconds the burst reports
constexpr float PIECE_TORQUE = -20.0f;  // torque factor along the fruit's forward
}  // namespace

void ExplodingFruit::Awake() {
  Messenger::MarkAsPermanent<Events::PlayTargetAwakeSound>();
  Messenger::AddListener<Events::PlayTargetAwakeSound>({this, &ExplodingFruit::PlayAwakeSound});
  engine::Transform* self = GetTransform();
  if (engine::Transform* t = self->Find("Parts outer")) partsOuterRoot = t->GetGameObject();
  if (engine::Transform* t = self->Find("Parts inner")) partsInnerRoot = t->GetGameObject();
  partsCommonRootTransform = self->Find("Parts common");
  // The true argument takes in inactive children as well, so sounds under a hidden part root can
  // be picked too.
  for (engine::AudioSource* s : GetGameObject()->GetComponentsInChildren<engine::AudioSource>(true))
    splashSounds.emplace_back(s);
  // Inner pieces are recorded before common ones, and this order decides which random numbers each
  // piece gets in Explode. The outer parts are not recorded, since they are only hidden.
  if (engine::GameObject* inner = partsInnerRoot.Get()) Record(inner->GetTransform());
  Record(partsCommonRootTransform.Get());
  if (engine::Transform* gold = goldCollison.Get()) gold->SetPosition(glm::vec3(0.0f));
}

void ExplodingFruit::OnDestroy() {
  // The bus may have been cleared already (the run's end).
  if (Messenger::HasEvent<Events::PlayTargetAwakeSound>())
    Messenger::RemoveListener<Events::PlayTargetAwakeSound>({this, &ExplodingFruit::PlayAwakeSound});
}

// Takes direct children only, and a missing root adds nothing. The two maps and pieces_ are filled
// together, so the map lookups in Reset find an entry for every handle in pieces_.
void ExplodingFruit::Record(engine::Transform* root) {
  if (!root) return;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    engine::Transform* piece = root->GetChild(i);
    engine::Ref<engine::Transform> ref(piece);
    origPositions[ref] = piece->GetLocalPosition();
    origRotations[ref] = piece->GetLocalRotation();
    pieces_.push_back(ref);
  }
}

// Only the vector's length counts in Explode: (0, 0, 300) gives a magnitude of 300. The burst time
// is reported even if the fruit had already burst.
float ExplodingFruit::hit(const ShootResult*, const ShootData*, int) {
  Explode(glm::vec3(0.0f, 0.0f, defaultExplosionForce));
  return BURST_RETURN;
}

float ExplodingFruit::death(const ShootResult*, const ShootData*) {
  Explode(glm::vec3(0.0f, 0.0f, defaultExplosionForce));
  return BURST_RETURN;
}

void ExplodingFruit::Explode(std::optional<glm::vec3> force) {
  if (hasExploded) return;
  if (!splashSounds.empty() && targetpieces::SoundOn()) {
    if (engine::AudioSource* awake = AwakeSound.Get()) awake->Stop();
    // The pick indexes splashSounds directly, so it must stay below the size: with three sounds it
    // may be 0, 1 or 2. The empty check above keeps the range from being empty.
    const int pick = engine::Random::Range(0, static_cast<int>(splashSounds.size()));
    if (engine::AudioSource* s = splashSounds[static_cast<std::size_t>(pick)].Get()) s->Play();
  }
  const float magnitude = force ? glm::length(*force) : defaultExplosionForce;

  engine::GameObject* go = GetGameObject();
  if (auto* r = go->GetComponent<engine::Renderer>()) r->SetEnabled(false);
  if (engine::GameObject* outer = partsOuterRoot.Get()) outer->SetActive(false);
  if (auto* c = go->GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (engine::Collider* c = extra_simple_c.Get()) c->SetEnabled(false);
  // The inner root is switched on before the loop below, so its pieces are active when forces are
  // applied to them.
  if (engine::GameObject* inner = partsInnerRoot.Get()) inner->SetActive(true);

  // The carrier's forward when the fruit hangs on one; its own model's up and right.
  const TargetObject* target = GetTargetObj();
  engine::Transform* own = targetpieces::ModelRoot(target);
  // Two fallbacks keep both pointers usable: own becomes this transform when there is no model
  // root, and ref becomes own when the carrier has none.
  if (!own) own = GetTransform();
  engine::Transform* ref = target && target->FatherObj ? targetpieces::ModelRoot(target->FatherObj.Get()) : own;
  if (!ref) ref = own;
  const glm::vec3 f = ref->GetForward();
  const glm::vec3 u = own->GetUp();
  const glm::vec3 r = own->GetRight();
  for (const auto& handle : pieces_) {
    engine::Transform* piece = handle.Get();
    if (!piece) continue;
    // Made convex before the body opens, because physics engines commonly do not simulate concave
    // triangle meshes as moving bodies.
    if (auto* mesh = piece->GetGameObject()->GetComponent<engine::MeshCollider>()) mesh->SetConvex(true);
    engine::Rigidbody* body = piece->GetGameObject()->GetComponent<engine::Rigidbody>();
    targetpieces::OpenBody(body, false, true);
    const glm::vec3 d = targetpieces::Spread(f, u, r, 0.2f, 0.5f, 0.5f);
    // Drawn before the body check, so a piece without a body still uses up its number and the
    // later pieces' rolls do not shift.
    const float r3 = engine::Random::Range(-5.0f, 5.0f);
    if (!body) continue;
    body->AddForce(d * magnitude);
    // The roll sets both strength and sense of the spin: r3 = 2 gives -40 along forward, and the
    // extremes are 100 either way.
    body->AddRelativeTorque(own->GetForward() * PIECE_TORQUE * r3);
  }
  if (engine::GameObject* splash = splashEffect.Get()) {
    engine::Transform* t = splash->GetTransform();
    t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetPosition(GetTransform()->GetPosition());
    if (auto* ps = splash->GetComponent<engine::ParticleSystem>()) ps->Play();
  }
  if (destroyAfterSeconds > 0.0f) Invoke("Deactivate", destroyAfterSeconds);
  hasExploded = true;
}

void ExplodingFruit::FallDown() {
  engine::Rigidbody* body = ExtraBody.Get();
  if (!body || ExtraCollider.empty()) return;
  for (auto& c : ExtraCollider)
    if (engine::Collider* col = c.Get()) col->SetEnabled(true);
  targetpieces::OpenBody(body, true, false);
}

void ExplodingFruit::PlayAwakeSound() {
  if (!targetpieces::SoundOn()) return;
  if (engine::AudioSource* s = AwakeSound.Get()) s->Play();
}

// Uses local poses, so the pieces return to their places under their roots even if the fruit has
// moved since Awake. The common pieces are not under the hidden inner root, so their bodies are
// made kinematic to hold them in place.
void ExplodingFruit::Reset() {
  for (const auto& handle : pieces_) {
    engine::Transform* piece = handle.Get();
    if (!piece) continue;
    piece->SetLocalPosition(origPositions[handle]);
    piece->SetLocalRotation(origRotations[handle]);
  }
  if (engine::Transform* common = partsCommonRootTransform.Get())
    for (int i = 0; i < common->GetChildCount(); ++i)
      if (auto* b = common->GetChild(i)->GetGameObject()->GetComponent<engine::Rigidbody>()) b->SetIsKinematic(true);
  if (engine::GameObject* inner = partsInnerRoot.Get()) inner->SetActive(false);
  engine::GameObject* go = GetGameObject();
  if (auto* r = go->GetComponent<engine::Renderer>()) r->SetEnabled(true);
  if (auto* c = go->GetComponent<engine::Collider>()) c->SetEnabled(true);
  hasExploded = false;
}
