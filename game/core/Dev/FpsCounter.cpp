/*
 * Turns frame counts into a rate: 31 ticks in a 0.5 s period report 62.
 */
#include "game/core/Dev/FpsCounter.h"

void FpsCounter::Start(float now) {
  accumulator_ = 0;
  nextPeriod_ = now + period_;
}

void FpsCounter::Tick(float now) {
  ++accumulator_;
  if (now > nextPeriod_) {
    current_ = static_cast<int>(static_cast<float>(accumulator_) / period_);
    accumulator_ = 0;
    nextPeriod_ += period_;
  }
}
