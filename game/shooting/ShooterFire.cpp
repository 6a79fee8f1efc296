// The shooter's release: the shot resolution it owns, run against the battle's targets.
#include <memory>

#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/FingerDetect.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/ShotResolver.h"
#include "game/targets/TargetManager.h"

// Out of line: the resolver's type is complete only here.
Shooter::Shooter() = default;
Shooter::~Shooter() = default;

std::shared_ptr<TargetManager> Shooter::Targets() const {
  if (BaseShootView* view = baseView.Get())
    if (view->targetMgr) return view->targetMgr;
  return TargetManager::Instance(nullptr);
}

engine::Routine Shooter::Fire(glm::vec3 fireStartPos, Global::WeaponType weaponType,
                              engine::Action<std::shared_ptr<ShootData>> postFire) {
  // Cleared by the battle mediator once the shot's bullet is counted.
  bulletFlying = true;
  if (!resolver) resolver = std::make_unique<ShotResolver<TargetManager>>();
  firingTargets = Targets();
  ShotResolver<TargetManager>& r = *resolver;
  r.targetMgr = firingTargets.get();
  r.player = mCurPlayer;
  r.eye = eyeCamera ? eyeCamera->GetTransform() : nullptr;
  r.windFrame = GetTransform()->GetParent();
  r.bezierMaxY = bezierMaxY;
  r.bezierMinY = bezierMinY;
  r.bezierMaxZ = bezierMaxZ;
  r.bezierMinZ = bezierMinZ;
  const float speed = armCtrl ? armCtrl->bulletSpeed : 0.0f;
  engine::Routine shot = r.Fire(fireStartPos, weaponType, speed, std::move(postFire));
  co_await std::move(shot);
}
