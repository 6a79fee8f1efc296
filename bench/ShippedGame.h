#pragma once
// Starts the game on the shipped content with its run services and loads its first scene, over a
// fresh data folder; on failure the bench run is skipped with a reason and the application is
// shut down again. Seed 7, as the road tests play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <system_error>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Scene/SceneManager.h"
#include "game/GameRun.h"

namespace bench {

inline bool StartShippedGame(benchmark::State& state, const std::filesystem::path& data) {
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  engine::Log::SetSilent(true);
  engine::Application::Options o;
  o.contentRoot = BOLTMERE_CONTENT_DIR;
  o.dataPath = data.string();
  o.seed = 7;
  o.parts = boltmere::GameRun::Parts();
  if (engine::Application::Start(o) && engine::SceneManager::LoadScene("Splash")) return true;
  state.SkipWithError("the application did not start on the content root");
  engine::Application::Shutdown();
  return false;
}

}  // namespace bench
