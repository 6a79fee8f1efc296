/*
 * Keeps one reusable trail effect per arrow state, so that a shot replays a copy instead of
 * loading one. The preload must run before playArrowFx can show anything; ClearAll ends the
 * copies' life and opens the way for another preload. The map holds Refs, so a copy destroyed
 * elsewhere reads as null and counts as absent.
 */
#include "game/shooting/ArrowEffectManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Resources/Instantiate.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/targets/ArrowFxDelay.h"
#include "game/targets/DelayDisable.h"

ArrowEffectManager::ArrowEffectManager() {
  arrowFxPath[ArrowState::fly] = "Prefabs/Effect/Arrow_Effect_Trail";
  arrowFxPath[ArrowState::hit] = "Prefabs/Effect/Arrow_Effect_Trail";
}

void ArrowEffectManager::preLoadWhenArrowOK() {
  if (isPreloadFinshed) return;
  // Set before loading, so a state whose template fails is not tried again until ClearAll.
  isPreloadFinshed = true;
  for (ArrowState state : {ArrowState::fly, ArrowState::hit}) {
    const std::string& path = arrowFxPath[state];
    auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(path, "", KT::Loader::ResCacheMode(5));
    if (!tmpl) {
      engine::Log::Error("ArrowEffectManager: no trail template at " + path);
      continue;
    }
    engine::GameObject* copy = engine::Instantiate(tmpl);
    DelayDisable* fx = copy->GetComponent<ArrowFxDelay>();
    if (!fx) fx = copy->GetComponent<DelayDisable>();
    if (!fx) {
      engine::Log::Error("ArrowEffectManager: the trail template " + path + " has no DelayDisable");
      // Without a DelayDisable the copy could be neither stopped nor cached, so it must not stay
      // in the scene.
      engine::Object::Destroy(copy);
      continue;
    }
    fx->StopEff();
    arrowFxCached[state] = fx;
  }
}

void ArrowEffectManager::playArrowFx(ArrowState state, engine::Transform* parent, glm::vec3 offset) {
  auto it = arrowFxCached.find(state);
  DelayDisable* fx = it == arrowFxCached.end() ? nullptr : it->second.Get();
  if (!fx) {
    engine::Log::Error(std::string("playArrowFx arrowFxCached is not has DelayDisable state=") + StateName(state));
    return;
  }
  if (auto* trail = dynamic_cast<ArrowFxDelay*>(fx)) trail->PlayEff(parent);
  if (state == ArrowState::fly) {
    engine::Transform* t = fx->GetTransform();
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // LookAt takes a point, not a direction: an offset of (0, 0, -5) turns the trail towards (0,
    // 0, 5).
    t->LookAt(-offset);
  }
}

void ArrowEffectManager::stopArrowFx(ArrowState state) {
  auto it = arrowFxCached.find(state);
  if (it == arrowFxCached.end()) return;
  // A missing copy is passed over silently here, unlike in playArrowFx.
  if (DelayDisable* fx = it->second.Get()) fx->StopEff();
}

void ArrowEffectManager::ClearAll() {
  for (auto it = arrowFxCached.rbegin(); it != arrowFxCached.rend(); ++it)
    if (DelayDisable* fx = it->second.Get()) engine::Object::Destroy(fx->GetGameObject());
  arrowFxCached.clear();
  isPreloadFinshed = false;
}
