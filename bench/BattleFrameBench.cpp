// One battle frame: the battle of level 1 as the battle tests build it (data-source world,
// battle view, mediator, the level loaded on "sready"), the shipped rig "Prefabs/Battle/ShootScene"
// with its arm, bow, crosshair and weapon, handed a player and brought to ready, and 30 targets
// in the round (box hit zone, controller, behaviour component), in a fan 20-60 m ahead of the
// eye. Each iteration is one frame of that world, in µs; nothing is touched between frames.
#include <benchmark/benchmark.h>

// The tests' shipped settings are read from <source>/content/settings.json; the compiled
// content root holds the same file.
#define BOLTMERE_SOURCE_DIR BOLTMERE_CONTENT_DIR "/.."

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/AutoPlayer.h"
#include "bench/ShippedGame.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Scene/SceneManager.h"
#include "game/GameRun.h"

#include "../tests/game/shooting/MatchWorld.h"
#include "engine/Core/Transform.h"
#include "game/data/GamePredata.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/LevelHelper.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/Shooter.h"
#include "game/battlefield/FieldManager.h"

namespace {

constexpr int kTargets = 30;

struct BattleWithTargets {
  matchtest::MatchWorld m{1, 5, targettests::ShippedSettings()};
  FieldManager field;
  Shooter* shooter = nullptr;
  bool built = false;

  BattleWithTargets() { built = Build(); }

  bool Build() {
    shooter = m.InstallShippedRig(field);
    if (!shooter) return false;
    testsupport::TestWorld& world = m.w.world;

    const glm::vec3 eye = shooter->eyeCamera->GetTransform()->GetPosition();
    const glm::vec3 ahead = glm::normalize(shooter->m_transScopePos->GetPosition() - eye);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
    const glm::vec3 up = glm::normalize(glm::cross(ahead, right));
    for (int i = 0; i < kTargets; ++i) {
      const float yaw = glm::radians(-20.0f + 40.0f * static_cast<float>(i % 6) / 5.0f);
      const float pitch = glm::radians(-6.0f + 3.0f * static_cast<float>(i % 5));
      const glm::vec3 dir = glm::normalize(ahead + std::tan(yaw) * right + std::tan(pitch) * up);
      matchtest::FakeAnim* anim = m.AddObstacle(0, 101, matchtest::ObstacleType::None, true);
      TargetObject* t = matchtest::MatchWorld::Of(anim);
      engine::GameObject* go = t->m_objShape.Get();
      go->GetTransform()->SetPosition(eye + (20.0f + 40.0f * static_cast<float>(i) / kTargets) * dir);
      go->SetTag("target");
    }
    // Start of play as the level's entry gives it (touch input on, "START"); the rig then
    // readies itself: loaded, idle, no shot out, not filling.
    world.StepSeconds(0.1);  // the rig's menu step, which waits for "START"
    LevelHelper::ShowPlayer();
    for (int i = 0; i < 600 && !Ready(); ++i) world.Step();
    return Ready();
  }
  bool Ready() const {
    return shooter->loadStatus == 31 && shooter->GetStatus() == Shooter::Shoot_Status::Idle && !shooter->bulletFlying &&
           !shooter->isFillingBullet;
  }
};

void BM_BattleFrame30Targets(benchmark::State& state) {
  BattleWithTargets battle;
  if (!battle.built) {
    const std::string why = battle.shooter ? "the rig did not come up ready (loadStatus " +
                                                 std::to_string(battle.shooter->loadStatus) + ", status " +
                                                 std::to_string(static_cast<int>(battle.shooter->GetStatus())) + ")"
                                           : std::string("the battle world or its rig did not build");
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) battle.m.w.world.Step();
  state.counters["round_targets"] = static_cast<double>(battle.m.view->targetMgr->GetRoundTargets(0).size());
}

}  // namespace

BENCHMARK(BM_BattleFrame30Targets)->Unit(benchmark::kMicrosecond);

namespace {

// A shipped level's battle as the game plays it: the application started on the compiled
// content as `boltmere --levels 1 --seed 7` starts it (fresh data folder), the splash, the
// level's entry, and the autoplayer's match through the input source, with the battlefield,
// the HUD's layout, the event system and the level's own targets. Each battle frame (from
// the start of play to the settlement) is timed alone; printed: their median, mean and
// slowest in µs and their count, beside the bare-target frame above in the same run.
void BM_ShippedBattleFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("boltmere-bench-battle-" + std::to_string(::getpid()));
  std::vector<double> frames;
  for (auto _ : state) {
    if (!bench::StartShippedGame(state, data)) break;
    std::ostringstream lines;
    boltmere::AutoPlayer player(lines, 1);
    using Clock = std::chrono::steady_clock;
    double wall = 0;
    while (!engine::Application::IsQuitRequested() && !player.Finished()) {
      const bool battle = player.InBattle();
      const auto t0 = Clock::now();
      engine::Application::RunFrame();
      const double s = std::chrono::duration<double>(Clock::now() - t0).count();
      player.AfterFrame();
      if (battle && player.InBattle()) {
        frames.push_back(s * 1e6);
        wall += s;
      }
    }
    engine::Application::SendQuit();
    engine::Application::Shutdown();
    if (!player.Finished() || frames.empty()) {
      const std::string out = lines.str();
      state.SkipWithError(("the level did not play: " + out.substr(out.size() > 600 ? out.size() - 600 : 0)).c_str());
      break;
    }
    state.SetIterationTime(wall);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["battle_frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["mean_us"] = sum / static_cast<double>(frames.size());
  state.counters["slowest_us"] = frames.back();
}

}  // namespace

BENCHMARK(BM_ShippedBattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
