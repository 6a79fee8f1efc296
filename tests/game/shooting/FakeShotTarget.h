#pragma once
// A target as the shot resolution reads it (id, the zone score of its controller, the distance
// limit and whether it stops the shot), for worlds that resolve shots against plain colliders
// without target nodes: the drag-to-shot tests and the shot bench.
#include <cstdint>
#include <memory>

#include "engine/Physics/Collider.h"
#include "game/data/BattleEnums.h"

namespace shottest {

template <int Score>
struct FakeCtrl {
  int GetScore(engine::Collider*) const { return Score; }
};

template <int Score>
struct FakeShotTarget {
  std::int32_t id = 0;
  std::int32_t ID() const { return id; }
  std::unique_ptr<FakeCtrl<Score>> targetCtrl = std::make_unique<FakeCtrl<Score>>();
  TrackDis_Status distanceLimit = TrackDis_Status::None;
  TrackDis_Status distanceLimist() const { return distanceLimit; }
  bool stops = false;
  engine::Collider* collider = nullptr;
  bool IsStopArrowMoving() const { return stops; }
};

}  // namespace shottest
