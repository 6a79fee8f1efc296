#pragma once
// Turns a released shot into its ShootData at once, before the projectile flies: the aim ray
// with and without wind gives the destination and the flight curve's control point, then the
// straight line from the fire point to the destination is walked in 50 steps (10 for a
// shotgun; ray casts, capsule casts for the shotgun's growing spread) against the round's
// targets, giving the ordered hits with their hit times. The walk spans at most three frames;
// the hand-off callback runs a third of the way through (or at the end when the walk stops
// earlier). Owned by the shooter, which keeps it alive while its fire routine runs.
//
// `TM` is the battle's target manager kind: foundTarget(round, collider) -> target*,
// FindObject(round, id), isInteractive(round), roundInteractiveCollision(round, on),
// roundCollision(round, on); a target has ID, targetCtrl (with GetScore(collider)),
// distanceLimist() and IsStopArrowMoving().
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Core/Routine.h"
#include "game/core/Startup/Global.h"
#include "game/data/CommonDefines.h"
#include "game/data/GamePredata.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/shooting/WindManager.h"

// What the aim cast found.
struct ShootResult_Raycast {
  bool hited = false;  // the wind ray hit something
  glm::vec3 result_nowind{0.0f};
  glm::vec3 result_wind{0.0f};
  std::string tag;
  int layer = 0;
};

template <class TM>
class ShotResolver {
 public:
  using Target = std::remove_pointer_t<decltype(std::declval<TM&>().foundTarget(0, nullptr))>;
  using PostFire = engine::Action<std::shared_ptr<ShootData>>;

  static constexpr float RANGE = 500.0f;
  static constexpr float SHOTGUN_RANGE = 1000.0f;
  static constexpr int STEPS = 50;
  static constexpr int SHOTGUN_STEPS = 10;
  static constexpr float LAST_STEP_OVERSHOOT = 1.01f;
  static constexpr float CURVE_POINT = 0.618f;
  static constexpr std::size_t HIT_BUFFER = 30;
  static constexpr const char* AIM_TAG = "target";

  // What the shooter gives: the battle's targets and record, its eye, the frame the wind
  // blows in (the shooter's parent) and its flight-curve lift (bezierMaxY, MinY, MaxZ, MinZ).
  TM* targetMgr = nullptr;
  PlayerInfo* player = nullptr;
  engine::Ref<engine::Transform> eye;
  engine::Ref<engine::Transform> windFrame;
  float bezierMaxY = 8.0f, bezierMinY = 0.0f, bezierMaxZ = 130.0f, bezierMinZ = 30.0f;
  // Whether a target is a bursting fruit (the target kind's behaviour); none by default.
  std::function<bool(const Target&)> isFruit;

  static float Range(Global::WeaponType type) { return type == Global::WeaponType::Shotgun ? SHOTGUN_RANGE : RANGE; }

  // The aim ray along dir and the wind ray beside it. When the wind ray misses, its point is
  // the no-wind hit, or the end of the range along dir when both miss (never the origin).
  ShootResult_Raycast roughlyGetTarget(glm::vec3 fireStartPos, glm::vec3 dir, Global::WeaponType type) const;

  // One step from prev to curr: the hits in distance order, one result per target; true when a
  // stopping target ends the shot here.
  bool CheckValidCollision(ShootData& sdata, glm::vec3 curr, glm::vec3 prev, float time, float delta_time);

  // The release: resolves the shot over up to three frames, records it as the player's shot
  // and hands it to postFire once. bulletSpeed is the arm's flight speed.
  engine::Routine Fire(glm::vec3 fireStartPos, Global::WeaponType weaponType, float bulletSpeed, PostFire postFire);

  // The shot the last Fire made (also PlayerInfo::curShoot).
  std::shared_ptr<ShootData> lastShot;

 private:
  std::array<engine::RaycastHit, HIT_BUFFER> hits_{};
};

template <class TM>
ShootResult_Raycast ShotResolver<TM>::roughlyGetTarget(glm::vec3 fireStartPos, glm::vec3 dir,
                                                       Global::WeaponType type) const {
  ShootResult_Raycast sr;
  const bool triggers = engine::Physics::GetQueriesHitTriggers();
  engine::Physics::SetQueriesHitTriggers(false);
  const float range = Range(type);
  const float len = glm::length(dir);
  const glm::vec3 unit = len > 0.0f ? dir / len : engine::math::FORWARD;
  engine::RaycastHit hit;
  bool first = false;
  if (engine::Physics::Raycast(fireStartPos, unit, hit, range)) {
    first = true;
    sr.result_nowind = hit.point;
    sr.tag = hit.GetCollider()->GetTag();
    sr.layer = hit.GetCollider()->GetGameObject()->GetLayer();
    sr.hited = true;
  }
  const glm::vec3 wind = WindManager::Instance().WindWithRotation(windFrame.Get());
  glm::vec3 second = glm::dot(wind, wind) > 0.0f ? dir + wind : dir;
  const float secondLen = glm::length(second);
  second = secondLen > 0.0f ? second / secondLen : unit;
  if (engine::Physics::Raycast(fireStartPos, second, hit, range)) {
    sr.result_wind = hit.point;
    sr.tag = hit.GetCollider()->GetTag();
    sr.layer = hit.GetCollider()->GetGameObject()->GetLayer();
    sr.hited = true;
  } else {
    sr.hited = false;
    sr.result_wind = first ? sr.result_nowind : fireStartPos + range * unit;
  }
  engine::Physics::SetQueriesHitTriggers(triggers);
  return sr;
}

template <class TM>
bool ShotResolver<TM>::CheckValidCollision(ShootData& sdata, glm::vec3 curr, glm::vec3 prev, float time,
                                           float delta_time) {
  const glm::vec3 seg = curr - prev;
  const float L = glm::length(seg);
  hits_.fill(engine::RaycastHit{});
  int count = 0;
  const glm::vec3 u = L > 0.0f ? seg / L : glm::vec3(0.0f);
  if (L > 0.0f) {
    if (sdata.weaponType == Global::WeaponType::Shotgun) {
      const float radius = GamePredata::Instance().ShotgunRange * kelvo::Player::Instance().GetShotgunRangeRatio() *
                           glm::length(curr - sdata.firePos);
      count = engine::Physics::CapsuleCastNonAlloc(prev, curr, radius, u, hits_, L);
    } else {
      count = engine::Physics::RaycastNonAlloc(prev, u, hits_, L);
    }
  }
  bool stop = false;
  if (count > 0 && targetMgr) {
    auto used = std::span(hits_).first(static_cast<std::size_t>(count));
    auto sq = [prev](const engine::RaycastHit& h) {
      const glm::vec3 d = h.point - prev;
      return glm::dot(d, d);
    };
    std::stable_sort(used.begin(), used.end(),
                     [&sq](const engine::RaycastHit& a, const engine::RaycastHit& b) { return sq(a) < sq(b); });
    for (const engine::RaycastHit& h : used) {
      engine::Collider* c = h.GetCollider();
      if (!c) continue;
      Target* to = targetMgr->foundTarget(sdata.round, c);
      if (!to) continue;
      sdata.collider = c;
      if (!to->targetCtrl) continue;
      const bool seen = std::any_of(sdata.listResults.begin(), sdata.listResults.end(),
                                    [to](const auto& r) { return r && r->id == to->ID(); });
      if (seen) continue;
      const float at = time + (glm::length(h.point - prev) / L) * delta_time;
      sdata.listResults.push_back(ShootResult::GetData(to->ID(), u, h.point, at, -1, to->targetCtrl->GetScore(c), c));
      sdata.shortDis = static_cast<TrackDis_Status>(to->distanceLimist());
      if (to->IsStopArrowMoving()) {
        sdata.containUnPenetrative = true;
        stop = true;
        break;
      }
      sdata.containPenetrative = true;
    }
  }
  if (targetMgr) sdata.anaylise(*targetMgr, [this](const Target& t) { return isFruit && isFruit(t); });
  return stop;
}

template <class TM>
engine::Routine ShotResolver<TM>::Fire(glm::vec3 fireStartPos, Global::WeaponType weaponType, float bulletSpeed,
                                       PostFire postFire) {
  const std::int32_t round = player ? player->curRound : 0;
  const bool interactive = targetMgr && targetMgr->isInteractive(round);
  if (interactive) targetMgr->roundInteractiveCollision(round, false);
  const glm::vec3 eyePos = eye ? eye->GetPosition() : glm::vec3(0.0f);
  ShootResult_Raycast sr = roughlyGetTarget(fireStartPos, fireStartPos - eyePos, weaponType);
  if (interactive) targetMgr->roundInteractiveCollision(round, true);
  sr.result_nowind = sr.result_wind;
  const glm::vec3 D = sr.result_wind;

  glm::vec3 C = (D + fireStartPos) / 2.0f;
  if (!interactive && sr.tag == AIM_TAG) {
    const glm::vec3 E = engine::math::Lerp(fireStartPos, D, CURVE_POINT);
    C = glm::vec3(E.x, E.y + std::max(bezierMinY, (D.z - bezierMinZ) / bezierMaxZ * bezierMaxY), E.z);
  }

  // Flight time; a speed that is not positive gives none rather than divide by it.
  float T = 0.0f;
  if (player) player->ArrowSpeedFactor = bulletSpeed;
  const float speed = player ? player->ArrowSpeed() : bulletSpeed;
  if (speed > 0.0f) {
    T = glm::length(D - fireStartPos) / speed;
  } else {
    engine::Log::Error("Shot: flight speed " + std::to_string(speed) + " is not positive; the shot takes no flight time");
  }

  auto data = ShootData::GetData(
      static_cast<ShootData::EnvMaterials>(KT::Data::CommonDefines::getMaterial(sr.tag)),
      static_cast<ShootData::HitObjectType>(KT::Data::CommonDefines::getHitType(engine::LayerMask::LayerToName(sr.layer))),
      round, fireStartPos, D, D, C, T);
  data->weaponId = player ? player->weapon().id : 0;
  data->weaponType = weaponType;
  data->multiRounds = player && player->maxRoundIndex > 0;
  lastShot = data;

  const int n = weaponType == Global::WeaponType::Shotgun ? SHOTGUN_STEPS : STEPS;
  const float dt = T / static_cast<float>(n);
  const int y = n / 3 + 1;
  glm::vec3 prev = fireStartPos;
  float t = 0.0f, tPrev = 0.0f;
  bool handed = false;
  for (int i = 0; i < n; ++i) {
    t += dt;
    glm::vec3 P = engine::math::Lerp(fireStartPos, D, T > 0.0f ? t / T : 1.0f);
    if (i == n - 1) P += LAST_STEP_OVERSHOOT * (engine::math::LookRotation(P - prev) * engine::math::FORWARD);
    if (CheckValidCollision(*data, P, prev, tPrev, dt)) {
      data->hitTime = data->listResults.back()->hitTime;
      break;
    }
    prev = P;
    tPrev = t;
    if (i == y) {
      handed = true;
      postFire(data);
      co_await engine::NextFrame{};
    }
    if (i == 2 * y) co_await engine::NextFrame{};
  }
  if (player) player->curShoot(data);
  if (targetMgr) targetMgr->roundCollision(round, false);
  if (!handed) postFire(data);
}
