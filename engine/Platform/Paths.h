#pragma once
// The run's folders: the persistent data folder, the content root (streaming assets) and the
// cache folder under the data folder. Application::Start sets them, absolute and without a
// trailing separator, before any engine area starts; they keep the last run's values after
// it ends. The areas below the application read them here; the game reads them through
// Application.
#include <string>

namespace engine {

class Paths {
 public:
  static const std::string& PersistentData();
  static const std::string& ContentRoot();
  static const std::string& TemporaryCache();

  // Application::Start.
  static void Set(std::string persistentData, std::string contentRoot, std::string temporaryCache);
};

}  // namespace engine
