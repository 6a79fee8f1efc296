/*
 * Starts a shot record from the values known at firing, with one end time used for both hitTime
 * and totalTime. The remaining fields keep their defaults, so the hit lists begin empty.
 */
#include "game/data/ShootData.h"

std::shared_ptr<ShootData> ShootData::GetData(EnvMaterials hit_mat, HitObjectType type, std::int32_t hit_round,
                                              glm::vec3 fire_pos, glm::vec3 fire_direct_dest_pos,
                                              glm::vec3 fire_dest_pos, glm::vec3 mid_pos, float end_time) {
  auto d = std::make_shared<ShootData>();
  d->targetMat = hit_mat;
  d->targetType = type;
  d->round = hit_round;
  d->firePos = fire_pos;
  d->fireDirectDestPos = fire_direct_dest_pos;
  d->fireDestPos = fire_dest_pos;
  d->controlPos = mid_pos;
  d->hitTime = end_time;
  d->totalTime = end_time;
  return d;
}
