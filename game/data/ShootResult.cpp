/*
 * Fills one hit record and adds the hit point in the collider's local space.
 */
#include "game/data/ShootResult.h"

#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"

std::shared_ptr<ShootResult> ShootResult::GetData(std::int32_t target_id, glm::vec3 hit_normal, glm::vec3 hit_real_pos,
                                                  float hit_time, std::int32_t hit_score_index, std::int32_t score,
                                                  engine::Collider* collider) {
  auto r = std::make_shared<ShootResult>();
  r->id = target_id;
  r->hitNormal = hit_normal;
  r->hitRealPos = hit_real_pos;
  r->hitTime = hit_time;
  r->hitScoreIndex = hit_score_index;
  r->hitScore = score;
  r->hitCollider = collider;
  // The local point lets a reader find the spot again after the collider has moved; without a
  // collider it stays at zero.
  if (collider) r->hitRelPos = collider->GetTransform()->InverseTransformPoint(hit_real_pos);
  return r;
}
