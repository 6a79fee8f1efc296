#pragma once
// The game's part of a run, the root that the game's start-up object fills: makes the game's
// services in a fixed order when the run starts (its generators first, then the state
// machines, the data manager, the shooting presets and the worker thread), wires the calls
// between subsystems, and at the run's end quits and waits for the worker and resets every
// cross-subsystem slot and per-run static, so the next run in the process starts clean. The
// services themselves are owned by the run (engine::Run) and destroyed newest first after the
// run's objects. Hosts (the application driver, test worlds) pass Parts() to
// engine::Application::Start.
#include <vector>

#include "engine/App/Application.h"

namespace boltmere {

class GameRun {
 public:
  static std::vector<engine::RunPart> Parts();
  static void Start();
  static void Stop();
  // Fills the hook tables through which the lower folders call up (GameRunLayers.cpp).
  static void WireLayers();
};

}  // namespace boltmere
