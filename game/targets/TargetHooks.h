#pragma once
// The targets' calls up to the battle's score and HUD, filled by the game's run start
// (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct TargetHooks {
  // Adds `points` to the battle's score.
  std::function<void(std::int32_t points)> addScore;
  // Shows `text` as a floating score text; gives its pooled object, or null.
  std::function<engine::GameObject*(const std::string& text)> scoreText;
  // A wave target came to life: the wave HUD recounts its targets.
  std::function<void()> waveTargetsChanged;
  // Whether the targets of `level` flash (the guide's hint).
  std::function<bool(std::int32_t level)> flashTargets;
};
