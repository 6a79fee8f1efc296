#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "support/TestWorld.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;

namespace {

constexpr int kRate = 48000;
constexpr int kFrame = kRate / 60;  // output frames per game frame
constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<AudioClip> Constant(float value, double seconds, int rate = kRate) {
  auto c = std::make_unique<AudioClip>();
  c->SetName("constant");
  c->SetSampleData(std::vector<float>(static_cast<std::size_t>(seconds * rate), value), rate, 1);
  return c;
}

std::unique_ptr<AudioClip> Sine(double hz, double seconds, int rate) {
  auto c = std::make_unique<AudioClip>();
  c->SetName("sine");
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(2 * kPi * hz * i / rate));
  c->SetSampleData(std::move(s), rate, 1);
  return c;
}

// Steps the world a frame and mixes it, as the frame's render hook does; the left channel.
std::vector<float> Frames(testsupport::TestWorld& world, AudioMixer& mixer, int count) {
  std::vector<float> left;
  for (int i = 0; i < count; ++i) {
    world.Step();
    std::vector<float> out;
    EXPECT_EQ(mixer.Mix(1.0 / 60.0, out), kFrame);
    for (std::size_t k = 0; k < out.size(); k += 2) {
      EXPECT_EQ(out[k], out[k + 1]) << "a mono clip sounds the same on both sides";
      left.push_back(out[k]);
    }
  }
  return left;
}

int CountNear(const std::vector<float>& s, float value) {
  int n = 0;
  for (float v : s) n += std::fabs(v - value) < 1e-4f;
  return n;
}

}  // namespace

TEST(AudioMixer, VolumeListenerVolumeAndAFadeRampWithinTheFrame) {
  testsupport::TestWorld world;
  AudioMixer mixer(kRate);
  auto clip = Constant(1.0f, 2.0);
  auto* src = world.CreateWith<AudioSource>("speaker");
  src->SetClip(clip.get());
  src->SetVolume(0.5f);
  src->loop = true;
  src->Play();
  std::vector<float> first = Frames(world, mixer, 2);
  EXPECT_EQ(CountNear(first, 0.5f), 2 * kFrame);

  engine::AudioListener::SetVolume(0.5f);
  std::vector<float> fade = Frames(world, mixer, 2);
  for (int k = 0; k < kFrame; ++k)  // from last frame's 0.5 to this frame's 0.25, linearly
    EXPECT_NEAR(fade[k], 0.5f - 0.25f * (k + 1) / kFrame, 1e-5f) << k;
  EXPECT_EQ(CountNear(std::vector<float>(fade.begin() + kFrame, fade.end()), 0.25f), kFrame);
  engine::AudioListener::SetVolume(1.0f);
}

TEST(AudioMixer, MuteAndListenerPauseAreSilentUnlessThePauseIsIgnored) {
  testsupport::TestWorld world;
  AudioMixer mixer(kRate);
  auto clip = Constant(0.8f, 2.0);
  auto* muted = world.CreateWith<AudioSource>("muted");
  muted->SetClip(clip.get());
  muted->mute = true;
  muted->Play();
  EXPECT_EQ(CountNear(Frames(world, mixer, 2), 0.0f), 2 * kFrame);
  muted->mute = false;
  Frames(world, mixer, 1);  // fades in

  engine::AudioListener::SetPause(true);
  EXPECT_EQ(CountNear(Frames(world, mixer, 2), 0.0f), 2 * kFrame);
  auto* ui = world.CreateWith<AudioSource>("ui");
  ui->ignoreListenerPause = true;
  ui->SetClip(clip.get());
  ui->Play();
  EXPECT_EQ(CountNear(Frames(world, mixer, 2), 0.8f), 2 * kFrame);
  engine::AudioListener::SetPause(false);
}

TEST(AudioMixer, PitchResamplesAndLoopsJoinAcrossFrames) {
  // A 480 Hz loop of whole periods at half the output rate: consecutive frames must continue
  // the wave exactly, through the loop's end, at pitch x 480 Hz (backwards for a negative one).
  for (float pitch : {1.0f, 2.0f, -1.0f}) {
    SCOPED_TRACE(pitch);
    testsupport::TestWorld world;
    AudioMixer mixer(kRate);
    auto clip = Sine(480.0, 0.05, kRate / 2);
    auto* src = world.CreateWith<AudioSource>("speaker");
    src->SetClip(clip.get());
    src->loop = true;
    src->pitch = pitch;
    src->Play();
    const std::vector<float> left = Frames(world, mixer, 12);  // the loop wraps four times or more
    double worst = 0.0;
    for (std::size_t j = 1; j < left.size(); ++j)
      worst = std::max(worst, std::fabs(left[j] - std::sin(2 * kPi * 480.0 * pitch * j / kRate)));
    EXPECT_LT(worst, 0.01);
  }
}

TEST(AudioMixer, ClipEndsShotsAddAndDelaysWaitWithoutGapsOrRepeats) {
  testsupport::TestWorld world;
  AudioMixer mixer(kRate);
  auto bed = Constant(0.25f, 0.03);  // ends within the second frame
  auto shot = Constant(0.5f, 0.05);
  auto* src = world.CreateWith<AudioSource>("speaker");
  src->SetClip(bed.get());
  src->Play();
  src->PlayOneShot(shot.get());
  const std::vector<float> s = Frames(world, mixer, 5);
  // The bed's 1440 samples, then the shot's 2400 alone: each exactly once and in order.
  const int bedFrames = static_cast<int>(0.03 * kRate), shotFrames = static_cast<int>(0.05 * kRate);
  // (The clocks are floats: a sample at either edge may fall either side.)
  const auto nearEdge = [](int k, int edge) { return std::abs(k - edge) <= 1; };
  for (int k = 0; k < static_cast<int>(s.size()); ++k) {
    if (nearEdge(k, bedFrames) || nearEdge(k, shotFrames)) continue;
    const float want = (k < bedFrames ? 0.25f : 0.0f) + (k < shotFrames ? 0.5f : 0.0f);
    ASSERT_NEAR(s[k], want, 1e-4f) << "sample " << k;
  }
  EXPECT_FALSE(src->isPlaying());

  // Waiting: silent for the delay, then the clip from its start, at the delay's sample.
  src->PlayDelayed(0.025f);
  const std::vector<float> d = Frames(world, mixer, 2);
  const int start = static_cast<int>(0.025 * kRate);
  for (int k = 0; k < static_cast<int>(d.size()); ++k)
    if (!nearEdge(k, start)) {
      ASSERT_NEAR(d[k], k < start ? 0.0f : 0.25f, 1e-4f) << "sample " << k;
    }
}

// Four loud sources at once sum to 1.6: the limiter holds every sample under full scale
// (nothing clipped) and keeps it loud; once the stack ends the gain comes back, and a source
// alone sounds at its own level again.
TEST(AudioMixer, StackedSourcesAreLimitedNotClipped) {
  testsupport::TestWorld world;
  AudioMixer mixer(kRate);
  auto loud = Constant(0.4f, 0.2);
  auto quiet = Constant(0.5f, 2.0);
  std::vector<AudioSource*> stack;
  for (int i = 0; i < 4; ++i) {
    stack.push_back(world.CreateWith<AudioSource>("shot" + std::to_string(i)));
    stack.back()->SetClip(loud.get());
    stack.back()->Play();
  }
  const std::vector<float> limited = Frames(world, mixer, 6);
  int clipped = 0, loudSamples = 0;
  for (float v : limited) {
    clipped += std::fabs(v) >= 1.0f;
    loudSamples += std::fabs(v) > 0.9f;
  }
  EXPECT_EQ(clipped, 0);
  EXPECT_GT(loudSamples, 5 * kFrame);
  EXPECT_LT(mixer.GetLimiterGain(), 0.7f);

  for (AudioSource* s : stack) s->Stop();
  auto* alone = world.CreateWith<AudioSource>("music");
  alone->SetClip(quiet.get());
  alone->loop = true;
  alone->Play();
  Frames(world, mixer, 60);  // a second: ten release time constants
  const std::vector<float> after = Frames(world, mixer, 1);
  for (float v : after) ASSERT_NEAR(v, 0.5f, 1e-3f);
}
