#pragma once
// The game's part of a run, the root that the game's start-up object fills. Start makes
// everything the game keeps for the run, in one fixed order: the run's plain state
// (game/core/RunState.h), the generators, the state machines, the data manager, the shooting
// presets, the other services, the component singletons kept for the whole run and the worker
// thread last; each folder's share is made by its own maker (game/<folder>/<Folder>Make.h),
// and Start only orders them. It wires the calls between subsystems. The run (engine::Run) owns all of it and destroys it newest first after the run's
// objects, so the next run in the process starts clean; nothing is made on first use. Stop
// quits and waits for the worker. Hosts (the application driver, test worlds) pass Parts() to
// engine::Application::Start.
#include <vector>

#include "engine/App/Application.h"

namespace boltmere {

class GameRun {
 public:
  static std::vector<engine::RunPart> Parts();
  static void Start();
  static void Stop();
  // Fills the hook tables through which the lower folders call up, and the battle record's
  // panel-message slot (GameRunLayers.cpp).
  static void WireLayers();
};

}  // namespace boltmere
