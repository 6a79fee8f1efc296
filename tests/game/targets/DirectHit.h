#pragma once
// Hits applied to a target as a shot's hit time applies them (TargetObject::MultiOnCollider),
// and the lookup of a loaded level's target by row id, for tests that drive a battle's
// targets without aiming.
#include <gtest/gtest.h>

#include "engine/Physics/Collider.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"

namespace targettests {

inline void ApplyHit(TargetObject* t, engine::Collider* collider, int round, int score = 10) {
  auto shot = ShootData::GetData({}, {}, round, {}, {}, {}, {}, 0.0f);
  auto r = ShootResult::GetData(t->ID(), {}, t->getWorldPos(), 0.0f, -1, score, collider);
  shot->listResults.push_back(r);
  t->MultiOnCollider(*shot, *r, 0);
}

// The node of row `id` in `round`; a test failure when there is none.
inline TargetObject* FindTarget(const TargetManager& mgr, int id, int round = 0) {
  for (TargetObject* t : mgr.GetRoundTargets(round))
    if (t->m_targetData.ID == id) return t;
  ADD_FAILURE() << "no target " << id << " in round " << round;
  return nullptr;
}

}  // namespace targettests
