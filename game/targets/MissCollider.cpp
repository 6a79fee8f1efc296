/*
 * Keeps one shared miss catcher and places it in front of a parent. ctorOne returns the live
 * instance or creates it from the prefab, and SetEnvs then sets its parent and distance. Callers
 * must handle null, which a failed load or a prefab without the component gives.
 */
#include "game/targets/MissCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/loading/ResLoaderMgr.h"

BOLTMERE_REGISTER_COMPONENT(MissCollider, "MissCollider")

namespace {
constexpr const char* kMissPath = "Prefabs/Battle/MissingFire";
}

MissCollider* MissCollider::ctorOne() {
  if (engine::GameObject* live = _go().Get()) return live->GetComponent<MissCollider>();
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(kMissPath, "",
                                                                             KT::Loader::ResCacheMode::Prefab);
  if (!tmpl) {
    engine::Log::Error(std::string("MissCollider: the miss catcher \"") + kMissPath + "\" did not load");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(tmpl);
  _go() = go;
  auto* catcher = go->GetComponent<MissCollider>();
  if (!catcher) engine::Log::Error(std::string("MissCollider: \"") + kMissPath + "\" has no MissCollider");
  return catcher;
}

void MissCollider::SetEnvs(float distace, float add_value, engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  // Saved before SetParent, which keeps the world pose and so rewrites the local position. Only z
  // is replaced: distace 50 and add_value 2 give 52.
  const glm::vec3 local = t->GetLocalPosition();
  t->SetParent(parent, true);
  t->SetLocalPosition(glm::vec3(local.x, local.y, distace + add_value));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
