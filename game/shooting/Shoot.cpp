/*
 * Ends the camera's move-in: stops the shake, tells the arm controller through the rig's Shooter,
 * then zeroes the rig's local position, which happens even without a Shooter or arm.
 */
#include "game/shooting/Shoot.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/Shooter.h"

BOLTMERE_REGISTER_COMPONENT(Shoot, "Shoot")

void Shoot::OnMoveOver() {
  if (engine::Animation* ani = cameraAni.Get(); ani && ani->IsPlaying("CameraMoveShakeAni"))
    ani->Stop("CameraMoveShakeAni");
  engine::Transform* rig = mTranShooter.Get();
  if (!rig) return;
  if (Shooter* shooter = rig->GetGameObject()->GetComponent<Shooter>())
    if (ArmController* arm = shooter->armCtrl.Get()) arm->OnMoveOver();
  rig->SetLocalPosition(glm::vec3(0.0f));
}
