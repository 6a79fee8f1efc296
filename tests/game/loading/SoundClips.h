#pragma once
// Settings for a test world whose content root holds audio clips "Sound/<name>" of the given
// lengths (seconds).
#include <initializer_list>
#include <string>
#include <utility>

#include "support/TestWorld.h"

namespace soundtests {

inline testsupport::TestWorld::Config WithClips(std::initializer_list<std::pair<const char*, float>> clips) {
  testsupport::TestWorld::Config config;
  for (const auto& [name, length] : clips) {
    std::string path = "resources/Sound/";
    path += name;
    path += ".audio.json";
    std::string text = "{\"length\": ";
    text += std::to_string(length);
    text += "}";
    config.files.emplace_back(std::move(path), std::move(text));
  }
  return config;
}

}  // namespace soundtests
