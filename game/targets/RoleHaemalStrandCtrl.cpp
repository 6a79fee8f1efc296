/*
 * Gives a target a floating health bar and keeps it in place. Init has to run first: it fills the
 * references that the other methods test, so without it, or after a failed load, hits and frame
 * updates do nothing. Update moves the bar's first child, which carries the info component, while
 * OnDestroy removes the whole clone through its root.
 */
#include "game/targets/RoleHaemalStrandCtrl.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/targets/HaemalStrandInfo.h"

BOLTMERE_REGISTER_COMPONENT(RoleHaemalStrandCtrl, "RoleHaemalStrandCtrl")

void RoleHaemalStrandCtrl::Init(int life) {
  auto* original = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(
      path, "", static_cast<KT::Loader::ResCacheMode>(5));
  if (original) {
    if (engine::GameObject* bar = engine::Instantiate(original)) {
      hPTrans = bar->GetTransform();
      // A clone without children leaves haemalStrandInfo null, and the bar then neither follows
      // the target nor reacts to hits.
      if (bar->GetTransform()->GetChildCount() > 0)
        haemalStrandInfo = bar->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<HaemalStrandInfo>();
      if (HaemalStrandInfo* info = haemalStrandInfo.Get()) info->OnInit(life);
    }
  }
  engine::GameObject* trackor = engine::GameObject::Find("Trackor");
  mCamera = trackor ? trackor->GetComponent<engine::Camera>() : nullptr;
}

void RoleHaemalStrandCtrl::OnBeingHit(int mCurrHp) {
  if (HaemalStrandInfo* info = haemalStrandInfo.Get()) info->OnBeingHit(mCurrHp);
}

void RoleHaemalStrandCtrl::Update() {
  HaemalStrandInfo* info = haemalStrandInfo.Get();
  if (!hPTrans || !info) return;
  engine::Transform* bar = info->GetTransform();
  // The horizontal place and the height come from different nodes, and each falls back to this
  // object's own transform when its node is unset.
  const glm::vec3 at = haemalStrandPos ? haemalStrandPos->GetPosition() : GetTransform()->GetPosition();
  const float height = bonePoint ? bonePoint->GetPosition().y : GetTransform()->GetPosition().y;
  // With at.x = 4, at.z = 7 and height = 1.5 the bar goes to (3.5, 3.5, 7).
  bar->SetPosition({at.x - 0.5f, height + 2.0f, at.z});
  // Copying the camera's rotation keeps the bar parallel to the screen instead of aiming it at the
  // camera's position.
  if (engine::Camera* cam = mCamera.Get()) bar->SetRotation(engine::math::Euler(cam->GetTransform()->GetEulerAngles()));
}

void RoleHaemalStrandCtrl::OnDestroy() {
  if (engine::Transform* bar = hPTrans.Get()) engine::Object::Destroy(bar->GetGameObject());
}
