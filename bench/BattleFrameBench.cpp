// One battle frame: the battle of level 1 as the battle tests build it (data-source world,
// battle view, mediator, the level loaded on "sready"), the shipped rig "Prefabs/Battle/ShootScene"
// with its arm, bow, crosshair and weapon, handed a player and brought to ready, and 30 targets
// in the round (box hit zone, controller, behaviour component), in a fan 20-60 m ahead of the
// eye. Each iteration is one frame of that world, in µs; nothing is touched between frames.
#include <benchmark/benchmark.h>

// The tests' shipped settings are read from <source>/content/settings.json; the compiled
// content root holds the same file.
#define BOLTMERE_SOURCE_DIR BOLTMERE_CONTENT_DIR "/.."

#include <cmath>
#include <string>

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
