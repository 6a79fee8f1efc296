/*
 * Decides from the name of the struck collider's object which parts fall off, and returns
 * displayTime whatever was hit. hit picks the case, Drop checks whether the part is still there
 * and may hide it, and DropPartOfBody builds and throws the loose copy. Awake has to run before
 * the first hit, as it finds the animators that a hit stops. What has already fallen is remembered
 * only in the active state of the part objects.
 */
#include "game/targets/TambroDropArmController.h"

#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/data/ShootResult.h"
#include "game/targets/TargetAssets.h"
#include "game/targets/TargetChunks.h"

BOLTMERE_REGISTER_COMPONENT_BASE(TambroDropArmController, "TambroDropArmController", AnimationPlayer)

namespace {
constexpr float LOOSE_PART_SECONDS = 3.0f;  // a dropped part's life

// The result points at the object's own name, so use it only while that object lives.
const std::string* NameOf(const engine::Collider* col) {
  return col ? &col->GetGameObject()->GetName() : nullptr;
}
bool SameName(const engine::Collider* col, const std::string& name) {
  const std::string* n = NameOf(col);
  return n && *n == name;
}
void StopAnimator(engine::Animator* animator) {
  if (animator) animator->SetEnabled(false);
}
}  // namespace

void TambroDropArmController::Awake() {
  if (engine::Collider* gun = gunHitCol.Get()) gun->SetEnabled(true);
  // The animator is looked up on the arm collider's own object; if either is missing the reference
  // stays null and StopAnimator skips it.
  if (engine::Collider* c = dropLeftArmCol.Get()) mLeftArmAnim = c->GetGameObject()->GetComponent<engine::Animator>();
  if (engine::Collider* c = dropRightArmCol.Get())
    mRightArmAnim = c->GetGameObject()->GetComponent<engine::Animator>();
}

bool TambroDropArmController::IsHitDropPart(const engine::Collider* col) const {
  const std::string* name = NameOf(col);
  if (!name) return false;
  // Names are compared, not pointers, so another collider whose object bears the same name counts
  // as that part.
  for (const auto* part : {&dropLeftArmCol, &dropLeftHandCol, &dropRightArmCol, &dropRightHandCol, &gunHitCol})
    if (SameName(part->Get(), *name)) return true;
  return false;
}

float TambroDropArmController::hit(const ShootResult* sr, const ShootData*, int) {
  const engine::Collider* struck = sr ? sr->hitCollider.Get() : nullptr;
  const std::string* name = NameOf(struck);
  if (!name) return displayTime;
  if (SameName(dropLeftArmCol.Get(), *name)) {
    StopAnimator(mLeftArmAnim.Get());
    // The hand falls along with the arm, but only if it wasn't shot off before. It has to go
    // first: if it hangs below the arm, hiding the arm would make it inactive in the hierarchy and
    // this check would skip its copy.
    Drop(dropLeftHandCol.Get(), leftHandPrefab, true, false);
    Drop(dropLeftArmCol.Get(), leftArmPrefab, false, true);
  } else if (SameName(dropLeftHandCol.Get(), *name)) {
    StopAnimator(mLeftArmAnim.Get());
    // The rest of the arm stays visible, but its animation stops all the same.
    Drop(dropLeftHandCol.Get(), leftHandPrefab, false, true);
  } else if (SameName(dropRightArmCol.Get(), *name)) {
    StopAnimator(mRightArmAnim.Get());
    Drop(dropRightHandCol.Get(), rightHandPrefab, true, false);
    Drop(dropRightArmCol.Get(), rightArmPrefab, false, true);
  } else if (SameName(dropRightHandCol.Get(), *name) || SameName(gunHitCol.Get(), *name)) {
    StopAnimator(mRightArmAnim.Get());
    // A hit on the gun leads here too: the hand is dropped and hidden, and the gun's own object is
    // not touched.
    Drop(dropRightHandCol.Get(), rightHandPrefab, false, true);
  }
  return displayTime;
}

void TambroDropArmController::Drop(const engine::Collider* col, const std::string& partsName, bool onlyActive,
                                   bool hide) {
  if (!col) return;
  engine::GameObject* part = col->GetGameObject();
  if (onlyActive && !part->GetActiveInHierarchy()) return;
  // The copy takes its place from the part's transform; the part is then hidden even when no copy
  // could be made.
  DropPartOfBody(partsName, part->GetTransform());
  if (hide) part->SetActive(false);
}

void TambroDropArmController::DropPartOfBody(const std::string& partsName, engine::Transform* partsTran) {
  if (!partsTran || partsName.empty()) return;
  // One template name under the targets' folder, never a path of its own.
  if (partsName.find_first_of("/\\") != std::string::npos || partsName == "." || partsName == "..") {
    engine::Log::Error("TambroDropArmController: refused part template name \"" + partsName +
                       "\"; the part drops without a loose copy");
    return;
  }
  auto* original = targetassets::Load<engine::GameObject>("Prefabs/Targets/" + partsName);
  if (!original) return;
  engine::GameObject* copy = engine::Instantiate(original, partsTran->GetPosition(), partsTran->GetRotation());
  if (!copy) return;
  engine::Rigidbody* body = copy->GetComponent<engine::Rigidbody>();
  targetpieces::OpenBody(body, true, false);
  if (auto* c = copy->GetComponent<engine::Collider>()) c->SetEnabled(true);
  // The throw follows the axes of the target's model; this object's own transform serves when
  // there is no model root.
  engine::Transform* model = targetpieces::ModelRoot(GetTargetObj());
  if (!model) model = GetTransform();
  const glm::vec3 d =
      targetpieces::Spread(model->GetForward(), model->GetUp(), model->GetRight(), 0.4f, 0.6f, 0.4f) * ExplosionForce;
  if (body) {
    // Clearing both velocities first makes the throw depend on the force alone.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->AddForce(d);
  }
  // The timed removal also covers a copy without a rigid body, which gets no push.
  engine::Object::Destroy(copy, LOOSE_PART_SECONDS);
}
