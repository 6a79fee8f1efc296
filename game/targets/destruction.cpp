/*
 * Breaks an object into thrown chunks and destroys it afterwards. A timer from Start, a hit and a
 * death all lead to Crushing, which in turn schedules DestructObject.
 */
#include "game/targets/destruction.h"

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetChunks.h"

BOLTMERE_REGISTER_COMPONENT_BASE(destruction, "destruction", ChunkCrusher)

void destruction::Start() {
  // A hit before this timer runs out does not cancel it. With the default values and no hit, the
  // crush comes after 2 seconds and the removal 15 seconds later.
  if (AutoDestroy) Invoke("Crushing", AutoDestTime);
  ChunkCrusher::Start();
}

float destruction::hit(const ShootResult*, const ShootData*, int) {
  Crushing();
  return time;
}

float destruction::death(const ShootResult*, const ShootData*) {
  Crushing();
  return time;
}

void destruction::Crushing() {
  HideAll();
  if (engine::GameObject* fx = FX.Get()) fx->SetActive(true);
  PlayCrushSound();
  targetpieces::SwitchOffOwnModel(GetGameObject());
  // The topmost carrier's model, up to two levels up, sets the directions.
  const TargetObject* target = GetTargetObj();
  const TargetObject* top = target;
  // With three carriers stacked above the target, the climb stops at the second; with none, the
  // target itself is used.
  for (int up = 0; up < 2 && top && top->FatherObj; ++up) top = top->FatherObj.Get();
  engine::Transform* ref = targetpieces::ModelRoot(top);
  if (!ref) ref = GetTransform();
  const glm::vec3 f = ref->GetForward(), u = ref->GetUp(), r = ref->GetRight();
  ThrowChunks({f, u, r, {f, r}, true});
  if (DestroyAftertime) Invoke("DestructObject", time);
}

void destruction::DestructObject() {
  const TargetObject* target = GetTargetObj();
  // Without a target, or with its m_objShape unset, the component's own object is destroyed
  // instead.
  engine::GameObject* go = target && target->m_objShape ? target->m_objShape.Get() : GetGameObject();
  engine::Object::Destroy(go);
}
