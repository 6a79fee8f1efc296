// LEAST FORM of the shot camera's arrival and close-up, until the follow camera lands: the
// projectile calls them under their real names; they move nothing.
#include <memory>

#include "game/shooting/BattleRig.h"

void LocalMoveCamera::OnCollision(TargetObject*, ArrowObject*, std::shared_ptr<ShootData>,
                                  std::shared_ptr<TargetManager>) {}

void LocalMoveCamera::CloseUpShot(glm::vec3, const ShootData&) {}
