/*
 * Compares the content sources with the built content root, clip by clip. The test walks the
 * source tree for sound descriptions, turns each file name into a resource path, and loads that
 * path through the normal resource loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Resources/Resources.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

// Every clip of the content sources is a generated sound file in the content root, read by
// the clip loader with the length its source names, and not silent.
TEST(ShippedClipSounds, EveryClipIsAWavWithItsSourcesLength) {
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  const fs::path sources = fs::path(BOLTMERE_SOURCE_DIR) / "content" / "resources";
  const fs::path root = fs::path(BOLTMERE_CONTENT_DIR) / "resources";
  const std::string suffix = ".audio.json";
  int clips = 0;
  for (const auto& e : fs::recursive_directory_iterator(sources)) {
    const std::string rel = fs::relative(e.path(), sources).generic_string();
    // The size check comes first because the subtraction after it would wrap around for a name
    // shorter than the suffix.
    if (!e.is_regular_file() || rel.size() <= suffix.size() || rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string path = rel.substr(0, rel.size() - suffix.size());
    SCOPED_TRACE(path);
    ++clips;
    std::ifstream in(e.path());
    // The last argument lets the parser skip comments in the description; a missing "length"
    // throws and fails the test.
    const double length = nlohmann::json::parse(in, nullptr, true, true).at("length").get<double>();
    EXPECT_TRUE(fs::is_regular_file(root / (path + ".wav")));
    EXPECT_FALSE(fs::exists(root / (path + suffix))) << "one loader per path";
    auto* clip = engine::Resources::Load<engine::AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    // The file holds whole samples, so its length may differ from the named one by up to one
    // sample period.
    EXPECT_NEAR(clip->length, length, 1.0 / clip->frequency);
    EXPECT_FALSE(clip->HasSampleData());
    const std::vector<float>& samples = clip->GetSampleData();
    EXPECT_NEAR(static_cast<double>(samples.size()), length * clip->frequency * clip->channels, 1.0);
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << "a real sound";
  }
  // Without a lower bound, a walk that found no clips would pass.
  EXPECT_GE(clips, 200);
}
