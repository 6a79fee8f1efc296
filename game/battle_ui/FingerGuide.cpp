/*
 * Loads the finger template when the marker awakes and instantiates it under the marker. A failed
 * load is logged and leaves the marker without a finger.
 */
#include "game/battle_ui/FingerGuide.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/loading/ResLoaderMgr.h"

BOLTMERE_REGISTER_COMPONENT(FingerGuide, "FingerGuide")

void FingerGuide::Awake() {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(FingerPath, "", KT::Loader::ResCacheMode(5));
  if (!tmpl) {
    engine::Log::Error(std::string("FingerGuide: the finger \"") + FingerPath + "\" did not load");
    return;
  }
  engine::GameObject* finger = engine::Instantiate(tmpl, GetTransform(), false);
  // Set explicitly so that the finger stands on the marker whatever position its template holds.
  finger->GetTransform()->SetPosition(GetTransform()->GetPosition());
}
