#pragma once
// How a target is drawn: switches its renderers' shared materials to the planar-shadow
// shader of the device's shadow level and feeds them the field's light, ground height and
// shadow colour; makes chosen renderers pulse (the flash hint of the guide version's first
// levels). Lives on the target template; `targetObj` is set when the node is built.
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "game/loading/RendererGather.h"

class IBaseField;
class TargetObject;

enum class Shadow_Feature : std::int32_t { Disable_Shadow = 0, Hard_Shadow = 1, Soft_Shadow = 2 };

class TargetRendererGather : public engine::Component {
 public:
  static constexpr const char* NO_SHADOW = "Unlit/NoShadowPlanar";
  static constexpr const char* HARD_SHADOW = "Unlit/HardShadowPlanar";
  static constexpr const char* SOFT_SHADOW = "Unlit/SoftShadowPlanar";

  template <class V>
  void Visit(V& v) {
    v("Renderers", Renderers);
    v("enable_gross", enable_gross);
    v("flashRenders", flashRenders);
    v("loopCount", loopCount);
    v("flashTimer", flashTimer);
    v("coolTime", coolTime);
  }

  // Shader by level (soft also enables "_FadeByHeight"); for hard and soft, "_LightDir" =
  // (sun direction, height) where height is the custom ground height when non-zero
  // ("_UpperGround" off), else the ground height ("_UpperGround" on), and "_ShadowColor".
  void ApplyShadow(std::int32_t shadowLevel, IBaseField* env, float groundHeight, float customGroundHeight);
  void ApplySpecular(Material_Feature level, IBaseField* env);

  void Awake() override;
  void Update() override;

  // One frame of the flash when its conditions hold (target set and alive, the hint open for
  // the battle's level, flash renderers, playFlashAni).
  void DoFlashAnimation();
  // One step of the burst: past loopCount it starts cooling; otherwise each flash renderer
  // eases toward its aim for this half-cycle.
  void DoYoYoFlash(std::int32_t count);
  // Eases "_MainTexInt" toward `aim` on the shared half-cycle timer; when the timer has run
  // out the half-cycle ends instead (flip, next index).
  void DoAlphaChange(engine::Material* material, float aim);

  std::vector<engine::Ref<engine::Renderer>> Renderers;
  bool enable_gross = false;
  engine::Ref<TargetObject> targetObj;
  std::vector<engine::Ref<engine::Renderer>> flashRenders;
  std::int32_t loopCount = 6;
  std::int32_t loopIndex = 1;
  float flashTimer = 0.2f;
  float curFlashTime = 0.0f;
  float coolTime = 20.0f;
  float curCoolTime = 0.0f;
  bool isCooling = false;
  bool positivePlay = false;
  std::vector<float> intensityValues;
  bool playFlashAni = false;
};

// Feeds specular light values to its renderers' shared materials; no caller in play.
class TargetRenderSpecGather : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Renderers", Renderers);
  }
  void ApplySpecular(IBaseField* env);

  std::vector<engine::Ref<engine::Renderer>> Renderers;
};

// Keeps its object from turning with its target: the world rotation of its first frame is
// put back after every frame's updates.
class TargetShadow : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Start() override;
  void LateUpdate() override;

  glm::quat original_Rot{1.0f, 0.0f, 0.0f, 0.0f};

 private:
  bool recorded_ = false;
};
