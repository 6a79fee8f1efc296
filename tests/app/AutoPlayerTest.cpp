// The autoplayer on a battle of level 1 with the shipped rig: the battle view's data, mediator
// and target manager of the mediator tests, one ring target off the first line of aim, and the
// shot camera played by the test (it finishes each shot as the camera will, and the view's
// refill brings the rig back to ready). The autoplayer only touches through the input source.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../game/shooting/MatchWorld.h"
#include "../game/targets/ShippedSettings.h"
#include "app/AutoPlayer.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "game/data/GamePredata.h"
#include "game/data/ShootData.h"
#include "app/UiReading.h"
#include "engine/UI/Button.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/Shooter.h"
#include "game/battlefield/FieldManager.h"

namespace {

using targettests::ShippedSettings;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

struct Battle {
  static constexpr int kZoneScore = 10;
  matchtest::MatchWorld m{1, 5, ShippedSettings()};
  FieldManager field;
  Shooter* shooter = nullptr;
  TargetObject* target = nullptr;
  std::vector<std::shared_ptr<ShootData>> shots;

  // The kept rig and the battle scene as the battle loader leaves them, handed to the view
  // as the battle view will hand it; one ring target `yaw`/`pitch` degrees off the line of aim.
  bool Build(float yaw, float pitch) {
    shooter = m.InstallShippedRig(field);
    if (!shooter) return false;

    const glm::vec3 eye = shooter->eyeCamera->GetTransform()->GetPosition();
    const glm::vec3 ahead = glm::normalize(shooter->m_transScopePos->GetPosition() - eye);
    const glm::vec3 up(0, 1, 0), right = glm::normalize(glm::cross(up, ahead));
    const glm::vec3 dir = glm::normalize(ahead + std::tan(glm::radians(yaw)) * right +
                                         std::tan(glm::radians(pitch)) * glm::normalize(glm::cross(ahead, right)));
    target = m.AddTarget(0, 101);
    engine::GameObject* go = target->m_objShape.Get();
    go->GetTransform()->SetPosition(eye + 30.0f * dir);
    go->SetTag("target");
    auto* ctrl = go->AddComponent<kelvo::TargetController>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(1.6f, 1.6f, 0.5f));
    ctrl->colliders.push_back({box, kZoneScore});
    target->m_dicScoreColliders.clear();
    target->targetCtrl = ctrl;
    return true;
  }

  // One frame, then the shot camera's part: a shot handed off lands 20 frames later; then the
  // view refills and readies the rig.
  void Frame(boltmere::AutoPlayer& player) {
    m.w.world.Step();
    auto shot = matchtest::MatchWorld::Player().curShoot();
    if (shot && (shots.empty() || shots.back() != shot)) {
      shots.push_back(shot);
      landing = 20;
    }
    if (landing > 0 && --landing == 0) {
      m.view->trackCameraEvent();
      if (!m.mediator->isMatchEnd) {
        shooter->armCtrl->OnWeaponFill(1, engine::Action<std::int32_t>([](std::int32_t) {}), engine::Action<>([] {}));
        shooter->PlayerOnReady(false, false, false);
      }
    }
    player.AfterFrame();
  }
  int landing = 0;
};

}  // namespace

// The shot camera's end-of-shot handler is wrapped, not replaced: the view's handler still
// runs, once per raise, and a handler set again is wrapped again.
TEST(AutoPlayer, WatchesTheShotCameraWithoutTakingItsHandler) {
  struct Cam {
    engine::Action<> CameraTrackFinished;
  };
  struct Bare {};
  static_assert(!boltmere::TrackFinishedWatch<Bare>::Available());
  boltmere::TrackFinishedWatch<Cam> watch;
  Cam cam;
  int viewCalls = 0;
  cam.CameraTrackFinished = [&] { ++viewCalls; };
  watch.Watch(&cam);
  watch.Watch(&cam);
  cam.CameraTrackFinished();
  EXPECT_EQ(viewCalls, 1);
  EXPECT_EQ(watch.Raised(), 1);
  int laterCalls = 0;
  cam.CameraTrackFinished = [&] { ++laterCalls; };
  watch.Watch(&cam);
  cam.CameraTrackFinished();
  EXPECT_EQ(laterCalls, 1);
  EXPECT_EQ(viewCalls, 1);
  EXPECT_EQ(watch.Raised(), 2);
}

// A match of level 1: each drag is steered from the first line of aim onto the ring target
// several degrees off it, held and released; each shot strikes the target, and the lines
// follow the score to gold (the first shot waits for the weapon's attribute bonus to land).
// The same battle played again prints the same lines.
TEST(AutoPlayer, SteersOntoTheTargetAndPlaysTheMatchToItsEnd) {
  std::vector<std::string> runs;
  for (int run = 0; run < 2; ++run) {
    Battle b;
    ASSERT_TRUE(b.Build(5.0f, 2.5f));
    std::ostringstream out;
    boltmere::AutoPlayer player(out, 1);
    bool pressed = false;
    for (int i = 0; i < 6000 && !player.Finished() && !player.Failed(); ++i) {
      // This world has no UI raycasting: the reward panel's Play, which the autoplayer taps in
      // the game's scene, is pressed here once the autoplayer has gone for it.
      if (!pressed && out.str().find("tapping its Play") != std::string::npos) {
        if (engine::GameObject* play = boltmere::PanelNamed(Vanto::GlobalConstans::UITag::BattleReward, "PlayBtn")) {
          if (auto* button = play->GetComponent<engine::Button>()) button->onClick.Invoke();
          pressed = true;
        }
      }
      b.Frame(player);
    }
    ASSERT_TRUE(player.Finished()) << out.str();
    ASSERT_FALSE(b.shots.empty());
    for (const auto& shot : b.shots) {
      ASSERT_EQ(shot->listResults.size(), 1u) << out.str();
      EXPECT_EQ(shot->listResults[0]->id, b.target->ID());  // the shot names the node
      EXPECT_EQ(shot->listResults[0]->hitScore, Battle::kZoneScore);
    }
    const KT::Data::PlayerShootParam result = matchtest::MatchWorld::Proxy().shootParam();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), b.shots.size() + 3) << out.str();
    EXPECT_EQ(lines[0], "autoplayer: level 1: the battle is loaded; starting play");
    // A weapon not yet strengthened brings no bonus: the first shot's score is its zone's.
    EXPECT_EQ(lines[1].rfind("autoplayer: level 1 shot 1: target 101 hit +", 0), 0u) << lines[1];
    EXPECT_EQ(std::stoi(lines[1].substr(lines[1].find(", score ") + 8)), Battle::kZoneScore) << lines[1];
    const std::string done = "autoplayer: level 1 done: score " + std::to_string(result.score) + ", medal gold, " +
                             std::to_string(b.shots.size()) + " shots, ";
    auto line = [&lines](const std::string& start) {
      for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return l;
      return std::string();
    };
    EXPECT_NE(line(done), "") << out.str();
    EXPECT_EQ(line("autoplayer: played "), "autoplayer: played 1 level, " + std::to_string(b.shots.size()) + " shots");
    // The summary table ends the lines: its header, the level's row, the totals.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3].rfind("level  weapon", 0), 0u) << out.str();
    EXPECT_EQ(lines.back().rfind("  all", 0), 0u) << out.str();
    runs.push_back(out.str());
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// A rig that never becomes ready (nothing hands it a player) stops the run with a line that
// says what it waited for.
TEST(AutoPlayer, ARigThatNeverGetsReadyStopsWithALine) {
  matchtest::MatchWorld m{1, 5, ShippedSettings()};
  engine::GameObject* scene = m.w.world.Instantiate("Prefabs/Battle/ShootScene");
  ASSERT_TRUE(scene);
  engine::Object::DestroyImmediate(m.shooter->GetGameObject());
  std::ostringstream out;
  boltmere::AutoPlayer::Limits limits;
  limits.ready = 1.0;
  boltmere::AutoPlayer player(out, 1, limits);
  for (int i = 0; i < 600 && !player.Failed(); ++i) {
    m.w.world.Step();
    player.AfterFrame();
  }
  EXPECT_TRUE(player.Failed());
  EXPECT_NE(out.str().find("autoplayer: level 1: the rig was not ready within 1 s (loadStatus 0, status Disable"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("; stopping"), std::string::npos);
}
