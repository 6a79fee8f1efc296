#pragma once
// One shot, computed in full when the player releases: fire point, destination and curve
// point, flight time and time of the last hit, what the aim ray hit, penetration flags, and
// the ordered list of hits. Made by the shot resolution, replayed by the projectile and the
// shot camera, completed by the targets (damage fields); the player's last shot is
// PlayerInfo::curShoot.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "game/core/Startup/Global.h"
#include "game/data/BattleEnums.h"
#include "game/data/CommonDefines.h"
#include "game/data/ShootResult.h"

namespace engine {
class Collider;
}

class ShootData {
 public:
  using EnvMaterials = KT::Data::CommonDefines::EnvMaterials;
  using HitObjectType = KT::Data::CommonDefines::HitObjectType;

  float hitTime = 0.0f;    // seconds to the last hit; totalTime until a stopping hit is found
  float totalTime = 0.0f;  // flight time from firePos to fireDirectDestPos
  std::int32_t round = 0;
  glm::vec3 firePos{0.0f};
  glm::vec3 fireDirectDestPos{0.0f};  // where the hit steps walk to
  glm::vec3 fireDestPos{0.0f};        // destination of the wind cast
  glm::vec3 controlPos{0.0f};         // control point of the flight curve
  EnvMaterials targetMat = EnvMaterials::None;
  HitObjectType targetType = HitObjectType::None;
  engine::Ref<engine::Collider> collider;  // the last target collider the steps met
  bool containPenetrative = false;
  bool containUnPenetrative = false;
  TrackDis_Status shortDis = TrackDis_Status::None;
  std::int32_t weaponId = 0;
  Global::WeaponType weaponType = Global::WeaponType::Riflt;
  bool isCrit = false, isDodge = false;
  std::int32_t hitDamage = 0, baseDamage = 0;
  float hitCrit = 0.0f, hitAccuracy = 0.0f;  // percent
  bool multiRounds = false;
  std::vector<std::shared_ptr<ShootResult>> listResults;
  std::vector<std::shared_ptr<ShootResult>> allResults;

  // A record with both times = end_time and no results.
  static std::shared_ptr<ShootData> GetData(EnvMaterials hit_mat, HitObjectType type, std::int32_t hit_round,
                                            glm::vec3 fire_pos, glm::vec3 fire_direct_dest_pos,
                                            glm::vec3 fire_dest_pos, glm::vec3 mid_pos, float end_time);

  bool getHited() const { return !listResults.empty(); }
  bool isFriutHitted() const { return mIsFruitHitted; }
  // The last result; null without one.
  std::shared_ptr<ShootResult> getFinalHitTarget() const {
    return listResults.empty() ? nullptr : listResults.back();
  }
  // Marks the shot as a fruit hit when one of its targets (looked up in its round) is a
  // bursting fruit; `isFruit(target)` answers that for the target manager's target kind.
  template <class TargetMgr, class IsFruit>
  void anaylise(TargetMgr& targetMgr, IsFruit isFruit) {
    for (const auto& r : listResults) {
      auto* to = r ? targetMgr.FindObject(round, r->id) : nullptr;
      if (to && isFruit(*to)) {
        mIsFruitHitted = true;
        return;
      }
    }
    mIsFruitHitted = false;
  }

 private:
  bool mIsFruitHitted = false;
};
