#pragma once
// Frames per second over fixed periods of real time: counts the frames of each period and, when
// real time passes the period's end, reports count / period (truncated) and moves the end on by
// one period. Owned by the developer tools that show or record a frame rate.
class FpsCounter {
 public:
  explicit FpsCounter(float period = 0.5f) : period_(period) {}

  // The first period ends `period` seconds after `now` (seconds of real time).
  void Start(float now);
  // One frame at real time `now`.
  void Tick(float now);
  int GetCurrentFps() const { return current_; }

 private:
  float period_;
  int accumulator_ = 0;
  float nextPeriod_ = 0.0f;
  int current_ = 0;
};
