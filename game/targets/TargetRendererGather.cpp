/*
 * Writes shaders, keywords and light values to the materials of listed renderers, pulses
 * "_MainTexInt" on others, and holds one object's rotation still. The shadow and specular methods
 * run when called and edit shared materials. The pulse runs from Update and works on what
 * GetMaterial returns: DoFlashAnimation decides whether to run, DoYoYoFlash picks the aim and
 * DoAlphaChange moves the value and counts half-cycles. Awake must come first, as it stores the
 * base intensities that the pulse swings around.
 */
#include "game/targets/TargetRendererGather.h"

#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Shader.h"
#include "game/core/LayerHooks.h"
#include "game/targets/TargetHooks.h"
#include "game/data/PlayerInfo.h"
#include "game/loading/IBaseField.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetMediator.h"

BOLTMERE_REGISTER_COMPONENT(TargetRendererGather, "TargetRendererGather")
BOLTMERE_REGISTER_COMPONENT(TargetRenderSpecGather, "TargetRenderSpecGather")
BOLTMERE_REGISTER_COMPONENT(TargetShadow, "TargetShadow")

namespace {
// The name is compared first, so a material already on the wanted shader skips the lookup and the
// SetShader call. A material without a shader gets one.
void UseShader(engine::Material* m, const char* name) {
  engine::Shader* s = m->GetShader();
  if (!s || s->GetName() != name) m->SetShader(engine::Shader::Find(name));
}
glm::vec4 Colour4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void TargetRendererGather::ApplyShadow(std::int32_t shadowLevel, IBaseField* env, float groundHeight,
                                       float customGroundHeight) {
  const auto level = static_cast<Shadow_Feature>(shadowLevel);
  for (auto& ref : Renderers) {
    engine::Renderer* r = ref.Get();
    engine::Material* m = r ? r->GetSharedMaterial() : nullptr;
    if (!m) continue;
    switch (level) {
      case Shadow_Feature::Soft_Shadow:
        UseShader(m, SOFT_SHADOW);
        m->EnableKeyword("_FadeByHeight");
        break;
      case Shadow_Feature::Hard_Shadow:
        UseShader(m, HARD_SHADOW);
        break;
      case Shadow_Feature::Disable_Shadow:
        UseShader(m, NO_SHADOW);
        break;
      default:
        break;
    }
    // Disable_Shadow and numbers outside the enum stop here, so ground height, light and shadow
    // colour are written for the two shadow shaders alone.
    if (level != Shadow_Feature::Soft_Shadow && level != Shadow_Feature::Hard_Shadow) continue;
    float height = groundHeight;
    // Exactly 0 means no custom height. With ground 1.5, a custom value of 0 gives 1.5 and a
    // custom value of 2 gives 2.
    if (customGroundHeight != 0.0f) {
      m->DisableKeyword("_UpperGround");
      height = customGroundHeight;
    } else {
      m->EnableKeyword("_UpperGround");
    }
    // Without a field the shader and keywords are already switched, but light and shadow colour
    // keep their earlier values.
    if (!env) continue;
    const glm::vec3 sun = env->sunDirection();
    m->SetVector("_LightDir", {sun.x, sun.y, sun.z, height});
    m->SetColor("_ShadowColor", env->shadowColor());
  }
}

void TargetRendererGather::ApplySpecular(Material_Feature level, IBaseField* env) {
  if (level != Material_Feature::PBR && level != Material_Feature::MOBILESPEC) return;
  for (auto& ref : Renderers) {
    engine::Renderer* r = ref.Get();
    engine::Material* m = r ? r->GetSharedMaterial() : nullptr;
    if (!m) continue;
    m->EnableKeyword("GRAY_OFF");
    if (enable_gross && env) {
      m->EnableKeyword("METALLIC_ON");
      m->SetVector("_LightColor", Colour4(env->sunColor()));
      const glm::vec3 sun = env->sunDirection();
      // The fourth component is 0 here, while ApplyShadow stores a height in the same property, so
      // the later of the two calls decides it.
      m->SetVector("_LightDir", {sun.x, sun.y, sun.z, 0.0f});
    } else {
      // Switched off explicitly because a shared material can still carry the keyword from an
      // earlier call.
      m->DisableKeyword("METALLIC_ON");
    }
  }
}

// Sends the same light values as the metallic branch above, but checks no level and touches no
// keyword.
void TargetRenderSpecGather::ApplySpecular(IBaseField* env) {
  if (!env) return;
  for (auto& ref : Renderers) {
    engine::Renderer* r = ref.Get();
    engine::Material* m = r ? r->GetSharedMaterial() : nullptr;
    if (!m) continue;
    m->SetVector("_LightColor", Colour4(env->sunColor()));
    const glm::vec3 sun = env->sunDirection();
    m->SetVector("_LightDir", {sun.x, sun.y, sun.z, 0.0f});
  }
}

void TargetRendererGather::Awake() {
  intensityValues.clear();
  for (auto& ref : flashRenders) {
    engine::Renderer* r = ref.Get();
    engine::Material* m = r ? r->GetMaterial() : nullptr;
    // A missing renderer or material still adds an entry, which keeps the indexes in step with
    // flashRenders.
    intensityValues.push_back(m ? m->GetFloat("_MainTexInt") : 0.0f);
  }
}

void TargetRendererGather::Update() { DoFlashAnimation(); }

void TargetRendererGather::DoFlashAnimation() {
  TargetObject* node = targetObj.Get();
  // When a condition here or below fails, the counters and timers stay as they are, so an
  // interrupted burst picks up where it stopped.
  if (!node || node->IsDead() || flashRenders.empty() || !playFlashAni) return;
  TargetMediator* mediator = node->mediator();
  PlayerInfo* player = mediator ? mediator->CurPlayer() : nullptr;
  TargetHooks* hooks = FindHooks<TargetHooks>();
  if (!player || !hooks || !hooks->flashTargets || !hooks->flashTargets(player->choosenFieldID)) return;
  if (isCooling) {
    curCoolTime += engine::Time::GetDeltaTime();
    // The frame that ends the cooling also returns, so the next burst begins one frame later. Time
    // beyond coolTime is dropped.
    if (curCoolTime >= coolTime) {
      isCooling = false;
      curCoolTime = 0.0f;
    }
    return;
  }
  DoYoYoFlash(loopCount);
}

void TargetRendererGather::DoYoYoFlash(std::int32_t count) {
  // With the default count of 6, indexes 1 to 5 swing, 6 goes back to the base and 7 starts the
  // cooling.
  if (loopIndex > count) {
    loopIndex = 1;
    isCooling = true;
    return;
  }
  for (std::size_t k = 0; k < flashRenders.size(); ++k) {
    engine::Renderer* r = flashRenders[k].Get();
    engine::Material* m = r ? r->GetMaterial() : nullptr;
    if (!m) continue;
    const float base = k < intensityValues.size() ? intensityValues[k] : 0.0f;
    // For a base of 2 the aim is 1 while positivePlay is false and 2.6 while it is true. The last
    // index aims at the base so the burst settles near the stored intensity.
    const float aim = loopIndex == count ? base : base + base * (positivePlay ? 0.3f : -0.5f);
    DoAlphaChange(m, aim);
  }
}

void TargetRendererGather::DoAlphaChange(engine::Material* material, float aim) {
  if (curFlashTime <= flashTimer) {
    curFlashTime += engine::Time::GetDeltaTime();
    // The blend factor is the elapsed time in seconds and starts from the present value, not from
    // the half-cycle's first one. At 0.1 s a frame closes a tenth of the remaining gap, and later
    // frames close a larger share.
    material->SetFloat("_MainTexInt", engine::math::Lerp(material->GetFloat("_MainTexInt"), aim, curFlashTime));
  } else {
    curFlashTime = 0.0f;
    positivePlay = !positivePlay;
    ++loopIndex;
  }
}

void TargetShadow::Start() {
  original_Rot = GetTransform()->GetRotation();
  recorded_ = true;
}

void TargetShadow::LateUpdate() {
  // Until Start has run, original_Rot is still the identity, and writing that would turn the
  // object.
  if (recorded_) GetTransform()->SetRotation(original_Rot);
}
