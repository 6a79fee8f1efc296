#pragma once
// Owns every started routine and resumes them in the frame: per-frame waits in the routine
// step (after Update), end-of-frame waits after rendering. A routine runs only while its
// host component lives and its object is active; otherwise it is dropped unresumed.
// Engine-internal: game code uses Component::StartCoroutine and friends.
#include <cstddef>
#include <cstdint>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  // Runs the first step at once.
  static Coroutine Start(Component& host, Routine routine);
  static void Stop(Component& host, const Coroutine& handle);
  static void StopAll(Component& host);
  static bool IsRunning(std::uint64_t id);
  // Frame step 6 (frame waits, seconds, predicates, async operations) and step 11.
  static void RunFrameWaits();
  static void RunEndOfFrame();
  // Count of end-of-frame passes begun; an end-of-frame wait resumes at the next pass.
  static std::uint64_t EndOfFramePass();
  // Frees the frames of finished and dropped routines.
  static void Collect();
  static void Clear();
  static std::size_t Count();
};

}  // namespace engine
