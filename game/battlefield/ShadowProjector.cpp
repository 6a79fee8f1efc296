/*
 * Keeps two kinds of shadow under moving objects. ShadowProjector builds its light camera, texture
 * and material in Start, collects casters through addShadowCaster, and after trackMoving refits
 * the camera once and follows the target each frame. The refit leaves the fitting itself to
 * ShadowUtils and hands the result to the projector, so that both cover the same volume.
 * ShadowPlane finds the ground once in Initialize and afterwards only slides its blob along at
 * that height.
 */
#include "game/battlefield/ShadowProjector.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/battlefield/ShadowUtils.h"
#include "game/loading/ResLoaderMgr.h"

BOLTMERE_REGISTER_COMPONENT(ShadowProjector, "ShadowProjector")
BOLTMERE_REGISTER_COMPONENT(ShadowPlane, "ShadowPlane")

namespace {
constexpr auto kBuiltInNoCache = static_cast<KT::Loader::ResCacheMode>(5);
constexpr float kRefitDelay = 0.5f;
}  // namespace

void ShadowProjector::Start() {
  _projector = GetGameObject()->GetComponent<engine::Projector>();
  // A light camera already set, for example by scene data, skips the whole setup below, including
  // the texture and the material.
  if (_lightCamera) return;
  auto* camera = GetGameObject()->AddComponent<engine::Camera>();
  _lightCamera = camera;
  camera->orthographic = true;
  camera->cullingMask = engine::LayerMask::GetMask({CASTER_LAYER});
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};

  // The component owns the texture and the material through unique_ptr, while the camera and the
  // projector are handed plain pointers to them; they must not be used after this component is
  // gone.
  ownTex = std::make_unique<engine::RenderTexture>(SHADOW_TEX_SIZE, SHADOW_TEX_SIZE, 0, engine::RenderTextureFormat::ARGBHalf);
  ownTex->filterMode = engine::FilterMode::Bilinear;
  ownTex->SetName("ShadowTex");
  _shadowTex = ownTex.get();
  camera->SetTargetTexture(ownTex.get());
  camera->SetReplacementShader(shadowReplaceShader.Get(), "RenderType");

  ownMaterial = std::make_unique<engine::Material>(engine::Shader::Find(PROJECTOR_SHADER));
  ownMaterial->SetFloat("_shadowfactor", 0.2f);
  ownMaterial->SetTexture("_ShadowTex", ownTex.get());
  if (engine::Projector* projector = _projector.Get()) {
    projector->SetMaterial(ownMaterial.get());
    // The projector leaves out the caster layer so that the casters do not receive their own
    // shadow.
    projector->ignoreLayers = engine::LayerMask::GetMask({CASTER_LAYER});
  }
}

void ShadowProjector::addShadowCaster(engine::Transform* trans) {
  if (!trans) return;
  // A caster is whatever the object draws with: a skinned model, or a plain mesh (the arrow's).
  engine::Renderer* caster = trans->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  if (!caster) caster = trans->GetGameObject()->GetComponent<engine::Renderer>();
  // Duplicates are not filtered: an object added twice is listed twice, which leaves the fitted
  // box unchanged.
  if (caster) CasterTarget.emplace_back(caster);
  // The last object added becomes the target, even if it has no renderer.
  m_target = trans;
  PutCastersOnCasterLayer();
}

void ShadowProjector::PutCastersOnCasterLayer() {
  const int layer = engine::LayerMask::NameToLayer(CASTER_LAYER);
  // A negative index means that the project has no such layer; the objects then keep the layer
  // they are on.
  if (layer < 0) return;
  for (const engine::Ref<engine::Renderer>& r : CasterTarget)
    if (engine::Renderer* renderer = r.Get()) renderer->GetGameObject()->SetLayer(layer);
}

void ShadowProjector::AdjustLightCamera() {
  engine::Bounds box;  // at the origin, size 0: the origin always lies inside
  for (const engine::Ref<engine::Renderer>& r : CasterTarget)
    if (engine::Renderer* renderer = r.Get()) {
      const engine::Bounds b = renderer->GetBounds();
      box.Encapsulate(b.GetMin());
      box.Encapsulate(b.GetMax());
    }
  // With an offset of 1, a caster from (4, 0, 0) to (6, 2, 2) gives a box from the origin to (6,
  // 2, 2), whose extents grow from (3, 1, 1) to (4, 2, 2).
  box.extents += glm::vec3(boundsOffset);
  engine::Camera* camera = _lightCamera.Get();
  if (!camera) return;
  // The fit has to come before the copy below, since it computes the aspect, size and clip planes
  // that the projector takes over.
  Assets::Script::Utils::ShadowUtils::SetLightCamera(box, camera);
  if (engine::Projector* projector = _projector.Get()) {
    projector->orthographic = true;
    projector->aspectRatio = camera->GetAspect();
    projector->orthographicSize = camera->orthographicSize;
    projector->nearClipPlane = camera->nearClipPlane;
    projector->farClipPlane = camera->farClipPlane;
  }
}

void ShadowProjector::trackMoving() {
  PutCastersOnCasterLayer();
  // Until this call fires, the camera and the projector keep their former projection. Each call of
  // trackMoving schedules a refit of its own.
  engine::Tween::DelayedCall(kRefitDelay, engine::Action<>(this, &ShadowProjector::AdjustLightCamera));
  if (engine::Projector* projector = _projector.Get()) projector->GetGameObject()->SetActive(true);
  else GetGameObject()->SetActive(true);
  // Remembers where the target lies in the projector's own space; LateUpdate keeps it at that
  // spot.
  if (engine::Transform* target = m_target.Get())
    m_localTargetPosition = GetTransform()->InverseTransformPoint(target->GetPosition());
  m_followTarget = true;
}

void ShadowProjector::LateUpdate() {
  engine::Transform* target = m_target.Get();
  if (!m_followTarget || !target) return;
  engine::Transform* self = GetTransform();
  // p is where the target would be had it not moved relative to the projector. With the projector
  // at (0, 10, 0) and the target first at the origin, a target now at (3, 0, 0) gives a shift of
  // (3, 0, 0) and a projector at (3, 10, 0).
  const glm::vec3 p = self->TransformPoint(m_localTargetPosition);
  self->SetPosition(self->GetPosition() + (target->GetPosition() - p));
}

void ShadowPlane::Initialize() {
  engine::Transform* owner = GetTransform();
  // Starts 100 above the owner, so that ground slightly higher than the owner is still met from
  // above, and 4 further along z.
  const glm::vec3 from = owner->GetPosition() + glm::vec3(0.0f, 100.0f, 0.0f) + glm::vec3(0.0f, 0.0f, 4.0f);
  engine::RaycastHit hit;
  // Without a hit, the former hit point and an existing blob stay as they were.
  if (!engine::Physics::Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), hit, 10000.0f)) return;
  m_rayhit = hit;
  // A blob from an earlier call is used again, so calling Initialize repeatedly does not pile up
  // copies.
  if (!m_obShadow) {
    auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(TEMPLATE, "", kBuiltInNoCache);
    if (tmpl) m_obShadow = engine::Instantiate(tmpl);
  }
  engine::GameObject* shadow = m_obShadow.Get();
  if (!shadow) return;
  // Prefers the animated part of the owner, so the blob follows the moving body and not just the
  // root.
  engine::Animation* anim = GetGameObject()->GetComponentInChildren<engine::Animation>();
  m_obTransform = anim ? anim->GetTransform() : owner;
  engine::Transform* t = shadow->GetTransform();
  t->SetParent(m_obTransform.Get(), true);
  // The small lift keeps the blob from lying in the same plane as the ground and flickering.
  t->SetPosition(hit.point + glm::vec3(0.0f, 0.01f, 0.0f));
  shadow->SetName("ShadowPlane");
}

void ShadowPlane::LateUpdate() {
  engine::GameObject* shadow = m_obShadow.Get();
  engine::Transform* owner = m_obTransform.Get();
  if (!shadow || !owner) return;
  const glm::vec3 at = owner->GetPosition();
  engine::Transform* t = shadow->GetTransform();
  // Only x and z follow the owner; the height stays that of the last ground hit, so a hit at y = 3
  // keeps the blob at 3.02 even when the owner jumps. Uneven ground needs a new Initialize.
  t->SetPosition(glm::vec3(at.x, m_rayhit.point.y + 0.02f, at.z));
  // The blob is a child of the owner and would turn with it; resetting the world rotation keeps it
  // flat.
  t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
