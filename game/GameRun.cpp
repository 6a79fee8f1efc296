#include "game/GameRun.h"

#include "engine/App/Application.h"
#include "engine/Scene/SceneManager.h"

#include "game/ads_analytics/AdsMake.h"
#include "game/battle/BattleMake.h"
#include "game/battlefield/BattlefieldMake.h"
#include "game/core/CoreMake.h"
#include "game/data/DataMake.h"
#include "game/loading/LoadingMake.h"
#include "game/menus/MenusMake.h"
#include "game/shooting/ShootingMake.h"
#include "game/startup/SceneServices.h"

namespace boltmere {

namespace {
// A scene loaded without the root object still gets the scene's component singletons.
void MakeSceneServices(engine::Scene*, engine::LoadSceneMode) { SceneServices::Make(); }
}  // namespace

std::vector<engine::RunPart> GameRun::Parts() {
  return {engine::RunPart{"game services", engine::Action<>(&GameRun::Start), engine::Action<>(&GameRun::Stop)}};
}

// Each folder makes its own services (game/<folder>/<Folder>Make.cpp); this is their order.
void GameRun::Start() {
  // The run's plain state, the generators and the state machines.
  core_make::StateAndGenerators();
  // Services, lowest first: whatever a service reaches while it lives is made before it.
  data_make::Tables();
  core_make::TextAndPools();
  loading_make::Services();
  data_make::Records();
  core_make::Animations();
  data_make::Sources();
  battle_make::Sources();
  menus_make::Sources();
  shooting_make::Services();
  battlefield_make::Services();
  shooting_make::Arrows();
  ads_make::Analytics();
  WireLayers();
  // The objects kept for the whole run (the run's end destroys them newest first); the
  // component singletons that come with a scene are made with it.
  core_make::BusAndKeptHosts();
  ads_make::KeptClient();
  if (engine::Application::IsStarted()) engine::SceneManager::AddSceneLoaded(&MakeSceneServices);
  // Last, so that it is the first to go.
  core_make::Worker();
}

void GameRun::Stop() { core_make::StopWorker(); }

}  // namespace boltmere
