#pragma once
// What a level's targets ask of the battle that runs them: the battle record, the challenge
// row, the shooter's eye, the targets' root and the match and round calls. The battle's rules
// (ShootMediator, game/shooting) implement it; a target manager made without a battle holds
// none. Main thread only.
#include "game/data/ChallengeDataDefine.h"

class PlayerInfo;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

class TargetMediator {
 public:
  virtual ~TargetMediator() = default;

  // The battle record of the battle data source.
  virtual PlayerInfo* CurPlayer() const = 0;
  virtual const kelvo::ChallengeDataDefine& challenge() const = 0;
  // Whether the battle's full view (the HUD with the score popups) runs it.
  virtual bool HasShootView() const = 0;
  // The camera of the battle view's shooter; null without a view or shooter.
  virtual engine::Camera* ShooterEyeCamera() const = 0;
  // The battle view's parent of the targets; null without a view.
  virtual engine::Transform* TargetRoot() const = 0;

  virtual void NextRoundStart(bool costBullet) = 0;
  virtual void MatchEndForBottle() = 0;
  virtual void OnTargetAutoDestory() = 0;
};
