#pragma once
// The data folder's calls up to sound and panels, filled by the game's run start
// (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct DataHooks {
  // The background music of the lobby (false) or of the battle (true).
  std::function<void(bool battle)> playMusic;
  // Fills and shows the pooled tip panel `tip` with `text`.
  std::function<void(engine::GameObject* tip, const std::string& text)> showTip;
  // Opens the loading panel.
  std::function<void()> openLoading;
};
