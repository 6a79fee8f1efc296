#pragma once
// What a routine can wait for. Each is used as `co_await NextFrame{};` inside a Routine.
// Per-frame waits resume in the frame's routine step (after Update); EndOfFrame resumes
// after rendering, before the destroy sweep.
#include <functional>

namespace engine {

// Resumes in the next frame.
struct NextFrame {};
// Resumes at the end of the current frame (of the next one when already past it).
struct EndOfFrame {};
// Resumes once `seconds` of scaled time have passed; seconds <= 0 waits one frame.
struct WaitForSeconds {
  float seconds = 0;
};
// As WaitForSeconds in unscaled time.
struct WaitForSecondsRealtime {
  float seconds = 0;
};
// Resumes in the first frame, from the next one on, in which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
};
// Resumes in the first frame, from the next one on, in which the predicate is false.
struct WaitWhile {
  std::function<bool()> predicate;
};

}  // namespace engine
