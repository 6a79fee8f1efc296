#pragma once
// Test-world settings read from the shipped content/settings.json, so that shipped templates
// find the game's physics layers.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/TestWorld.h"

namespace targettests {

inline testsupport::TestWorld::Config ShippedSettings() {
  testsupport::TestWorld::Config config;
  std::ifstream in(std::filesystem::path(BOLTMERE_SOURCE_DIR) / "content" / "settings.json");
  config.settingsJson.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return config;
}

}  // namespace targettests
