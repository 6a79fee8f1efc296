#pragma once
// Puts the bullet effect object onto the projectile sitting on the bow whenever a battle is
// entered or the rig is reset, and passes each shot's start, miss, arrival and reuse to that
// bullet. A component of the first scene; from its first frame it survives scene loads and
// keeps its (permanent) bus listeners for the whole run.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/shooting/Shooter.h"

class AimController;
class ShootData;
namespace kelvo {
class BulletController;
}

class ArcheryAdapter : public engine::Component {
 public:
  static constexpr const char* BULLET_NAME = "Bullet1_3";
  // Where the projectile's model root sits under the aim transform while it is on the bow.
  static constexpr const char* BULLET_NODE_PATH =
      "Arm(Clone)/root/weapon_mount/Bow(Clone)/Scalar/anim_node/root_LongBow_joint/arrow_joint/arrow_root/Arrow/"
      "ArrowObj/root";

  template <class V>
  void Visit(V&) {}

  void Start() override;

  void OnBattleEnter(AimController* aimCtrl);
  // Places the bullet (LoadBullet on the aim transform); a load still waiting is dropped.
  void OnBattleReset(AimController* aimCtrl, Shooter::Shoot_Status prevStatus, bool isCancelShoot);
  void OnShootMiss(float target);
  void OnShootDone(float target, bool needCloseup);
  void OnShootGo(std::shared_ptr<ShootData> data);
  void OnBulletReuse();

  // Loads the bullet template, waits for the projectile on the bow under humanTf, gives it a
  // "Bullet" copy unless it has one, and hides the current bullet.
  engine::Routine LoadBullet(engine::Ref<engine::Transform> humanTf);

  engine::Ref<kelvo::BulletController> currBullet;
  engine::Coroutine loadBulletCor;
};
