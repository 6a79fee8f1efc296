#pragma once
// The start-up's calls up to the data core and the loaders, filled by the game's run start
// (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <functional>

namespace KT::Data {
class DataCore;
}

struct CoreHooks {
  // Makes the data core with its A/B version and puts it in the locator (Core::DCore).
  std::function<void()> makeDataCore;
  // Makes the resource loader and the sound manager and puts them in the locator.
  std::function<void()> makeLoaders;
  // Reads the saved local files into the data core (on the worker thread).
  std::function<void(KT::Data::DataCore& core)> readLocalFile;
};
