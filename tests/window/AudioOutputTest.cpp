#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Window/AudioOutput.h"
#include "support/TestWorld.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// SDL's disk driver for the life of the guard: the device writes what it plays, raw, to `file`.
struct DiskAudio {
  explicit DiskAudio(const std::filesystem::path& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  ~DiskAudio() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

}  // namespace

// A 440 Hz clip at volume 0.5 played through a source for half a second of frames reaches the
// device: the written samples hold the tone at its frequency and level, on both sides.
TEST(AudioOutput, PlaysASourceToTheDevice) {
  testsupport::TestWorld world;
  const std::filesystem::path file = world.DataPath() / "device.raw";
  DiskAudio disk(file);
  std::string error;
  auto output = engine::AudioOutput::Open(error);
  ASSERT_NE(output, nullptr) << error;
  const int rate = output->GetRate();
  ASSERT_GT(rate, 0);
  ASSERT_EQ(output->GetChannels(), 2);

  auto clip = std::make_unique<engine::AudioClip>();
  clip->SetName("tone");
  std::vector<float> tone(22050);  // one second, whole periods, so the loop joins
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(std::sin(2 * kPi * 440.0 * i / 22050));
  clip->SetSampleData(std::move(tone), 22050, 1);
  auto* source = world.CreateWith<engine::AudioSource>("speaker");
  source->SetClip(clip.get());
  source->loop = true;
  source->SetVolume(0.5f);
  source->Play();

  // A few frames ahead, then at the frame rate: the device never runs dry in between.
  for (int frame = 0; frame < 30; ++frame) {
    world.Step();
    output->MixFrame(1.0 / 60.0);
    if (frame >= 6) std::this_thread::sleep_for(std::chrono::microseconds(16667));
  }
  for (int i = 0; i < 200 && output->GetQueuedSeconds() > 0.0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last buffer written
  output.reset();

  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  const auto bytes = static_cast<std::size_t>(std::filesystem::file_size(file));
  std::vector<float> samples(bytes / sizeof(float));
  std::ifstream(file, std::ios::binary)
      .read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  std::vector<float> left;
  float peak = 0.0f;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    EXPECT_EQ(samples[i], samples[i + 1]);
    left.push_back(samples[i]);
    peak = std::max(peak, std::fabs(samples[i]));
  }
  int loud = 0;
  for (float s : left) loud += std::fabs(s) > 0.05f;
  EXPECT_GT(loud, rate / 4) << "half a second of tone reached the file";
  EXPECT_NEAR(peak, 0.5f, 0.02f);
  // The period from upward zero crossings (their median, so a short underrun does not count).
  std::vector<int> periods;
  int last = -1;
  for (std::size_t i = 1; i < left.size(); ++i) {
    if (left[i - 1] < 0.0f && left[i] >= 0.0f) {
      if (last >= 0) periods.push_back(static_cast<int>(i) - last);
      last = static_cast<int>(i);
    }
  }
  ASSERT_GT(periods.size(), 100u);
  std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
  EXPECT_NEAR(static_cast<double>(rate) / periods[periods.size() / 2], 440.0, 10.0);
}
