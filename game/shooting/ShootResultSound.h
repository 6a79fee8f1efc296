#pragma once
// The score voice of a finished shot: the ring score spoken from one of the two score-voice
// tables, or a multi-hit call when several targets were hit. Static; the battle mediator
// calls it once per evaluated shot. Main thread.
#include <cstdint>
#include <memory>

#include "game/data/Statistic.h"

class ShootResultSound {
 public:
  // analyse: the battle's shot log; numberOfHitted: targets of the shot that scored;
  // totalScore: their summed score. Plays at most one voice, once and untracked.
  static void PlayScoreSounds(const std::shared_ptr<Statistic>& analyse, std::int32_t numberOfHitted,
                              std::int32_t totalScore);
};
