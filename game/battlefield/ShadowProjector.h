#pragma once
// Shadows of moving things. ShadowProjector renders its casters (layer "ShadowCaster") from an
// orthographic light camera into a 512 x 512 texture that its projector casts on the scene
// below; once told to track, it follows its target by translation, late in every frame. It sits
// on the arrow: the shooter starts the tracking when an arrow is loaded. ShadowPlane is the
// cheap blob shadow ("UnPack/ShadowPlane") laid on the ground under its owner. Render state
// only: nothing is drawn headless, everything a back end would use is held.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Projector.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"

class ShadowProjector : public engine::Component {
 public:
  static constexpr int SHADOW_TEX_SIZE = 512;
  static constexpr const char* CASTER_LAYER = "ShadowCaster";
  static constexpr const char* PROJECTOR_SHADER = "OrrinEffects/ShadowProjector";

  template <class V>
  void Visit(V& v) {
    v("_lightCamera", _lightCamera);
    v("CasterTarget", CasterTarget);
    v("m_target", m_target);
    v("boundsOffset", boundsOffset);
    v("shadowReplaceShader", shadowReplaceShader);
  }

  // Ignored for null; the renderer on trans (a skinned one first) joins the casters and goes on
  // the caster layer; trans becomes the target.
  void addShadowCaster(engine::Transform* trans);
  // Puts every caster's object on the layer "ShadowCaster", the one layer the light camera
  // draws; the owner calls it after moving its object to a layer of its own (the arrow).
  void PutCastersOnCasterLayer();
  // Refits 0.5 s later, shows the projector and follows the target from now on.
  void trackMoving();
  // Fits the light camera to the casters' box (grown by boundsOffset) and copies its
  // projection to the projector.
  void AdjustLightCamera();

  void Start() override;
  void LateUpdate() override;

  engine::Ref<engine::Projector> _projector;
  engine::Ref<engine::Camera> _lightCamera;
  engine::Ref<engine::RenderTexture> _shadowTex;
  std::vector<engine::Ref<engine::Renderer>> CasterTarget;
  engine::Ref<engine::Transform> m_target;
  float boundsOffset = 1.0f;
  engine::Ref<engine::Shader> shadowReplaceShader;
  bool m_followTarget = false;
  glm::vec3 m_localTargetPosition{0.0f};

 private:
  std::unique_ptr<engine::RenderTexture> ownTex;
  std::unique_ptr<engine::Material> ownMaterial;
};

class ShadowPlane : public engine::Component {
 public:
  static constexpr const char* TEMPLATE = "UnPack/ShadowPlane";

  template <class V>
  void Visit(V&) {}

  // Casts down for the ground under the owner and lays (or re-lays) the blob there; nothing
  // over no ground.
  void Initialize();
  void LateUpdate() override;

  engine::RaycastHit m_rayhit;
  engine::Ref<engine::GameObject> m_obShadow;
  engine::Ref<engine::Transform> m_obTransform;
};
