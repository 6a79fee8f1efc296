#pragma once
// The battle scene object's root ("Prefabs/Battle/ShootScene"): when the battle loader has
// built the scene it loads the battle UI root "Prefabs/UI/ShootRootPanelCompared" (whose
// mediator plug makes the battle mediator), hands the view the shooter rig, points the UI
// canvas at the UI camera and sends "sready", which runs the battle's load (ShootStart.cpp).
#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"

class Shoot : public engine::Component {
 public:
  static constexpr const char* UI_ROOT = "Prefabs/UI/ShootRootPanelCompared";

  template <class V>
  void Visit(V& v) {
    v("mTranShooter", mTranShooter);
    v("uiCamera", uiCamera);
    v("cameraAni", cameraAni);
    v.Method("OnMoveOver", &Shoot::OnMoveOver);
  }
  // Starts the battle of a loaded level.
  void Init();
  void LoadFinished(engine::GameObject* uiRoot);
  // The end of the camera's move-in: its shake stops and the rig settles at its mount.
  void OnMoveOver();
  // The battle UI root stands outside the battle scene: it goes with the battle that made it,
  // so the next level's battle is the only one with a view, a mediator and a HUD.
  void OnDestroy() override;

  engine::Ref<engine::Transform> mTranShooter;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Animation> cameraAni;
  // The battle UI root this battle made.
  engine::Ref<engine::GameObject> uiRoot;
  int initCalls = 0;
};
