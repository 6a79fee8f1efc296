#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Time.h"
#include "engine/Resources/Resources.h"
#include "support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {
std::unique_ptr<AudioClip> Clip(float length) {
  auto c = std::make_unique<AudioClip>();
  c->SetName("beep");
  c->length = length;
  return c;
}
}  // namespace

TEST(AudioSource, IsPlayingAcrossTheClipEndAtTimeScaleZeroAndOne) {
  for (float scale : {0.0f, 1.0f}) {
    testsupport::TestWorld world;
    auto clip = Clip(0.5f);
    auto* src = world.CreateWith<AudioSource>("speaker");
    src->SetClip(clip.get());
    engine::Time::SetTimeScale(scale);
    src->Play();
    world.Step(20);  // a third of a second
    EXPECT_TRUE(src->isPlaying()) << "scale " << scale;
    EXPECT_NEAR(src->GetTime(), scale * 20 / 60.0f, 1e-4f);
    world.Step(20);  // past the end at scale 1
    EXPECT_EQ(src->isPlaying(), scale == 0.0f) << "scale " << scale;
    if (scale == 1.0f) {
      EXPECT_FLOAT_EQ(src->GetTime(), 0.0f);  // a finished source rewinds
    }
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST(AudioSource, LoopPitchDelayAndOneShots) {
  testsupport::TestWorld world;
  auto clip = Clip(0.5f);
  auto shot = Clip(0.25f);
  auto* src = world.CreateWith<AudioSource>("speaker");
  src->SetClip(clip.get());
  src->loop = true;
  src->Play();
  world.Step(40);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->GetTime(), 40 / 60.0f - 0.5f, 1e-4f);

  // Pitch 2 ends a half-second clip in a quarter second.
  src->loop = false;
  src->pitch = 2.0f;
  src->Play();
  world.Step(14);
  EXPECT_TRUE(src->isPlaying());
  world.Step(2);
  EXPECT_FALSE(src->isPlaying());

  // A delayed start counts as playing and keeps the time at 0 until the delay is over.
  src->pitch = 1.0f;
  src->PlayDelayed(0.5f);
  world.Step(15);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->GetTime(), 0.0f);
  world.Step(30);
  EXPECT_NEAR(src->GetTime(), 0.25f, 1e-4f);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());

  // A one-shot sounds on its own clock; Stop ends it too.
  src->PlayOneShot(shot.get());
  EXPECT_TRUE(src->isPlaying());
  world.Step(16);
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot(shot.get());
  src->Stop();
  EXPECT_EQ(src->GetOneShotCount(), 0);

  // Pause holds the time; UnPause goes on.
  src->Play();
  world.Step(6);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  world.Step(30);
  src->UnPause();
  EXPECT_NEAR(src->GetTime(), 0.1f, 1e-4f);

  // Each start of the main clip counts (a delayed one too); one-shots, pauses and a source
  // without a clip do not.
  EXPECT_EQ(src->GetPlayCount(), 4);
  auto* silent = world.CreateWith<AudioSource>("silent");
  silent->Play();
  EXPECT_EQ(silent->GetPlayCount(), 0);
}

TEST(AudioSource, VolumeIsClampedAndClipsLoadFromContent) {
  testsupport::TestWorld world;
  world.WriteContent("resources/Sound/UI_BUTTON.audio.json", R"({"length": 0.25, "channels": 2})");
  world.WriteContent("resources/Sound/Bad.audio.json", R"({"length": -1})");
  auto* src = world.CreateWith<AudioSource>("speaker");
  src->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(src->GetVolume(), 1.0f);
  src->SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(src->GetVolume(), 0.0f);
  engine::AudioListener::SetVolume(7.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);

  auto* clip = engine::Resources::Load<AudioClip>("Sound/UI_BUTTON");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetName(), "UI_BUTTON");
  EXPECT_FLOAT_EQ(clip->length, 0.25f);
  EXPECT_EQ(clip->channels, 2);
  std::string error;
  EXPECT_EQ(engine::Resources::LoadQuiet("Sound/Bad", std::type_index(typeid(AudioClip)), error), nullptr);
  EXPECT_NE(error.find("length"), std::string::npos) << error;
}

// A described clip whose length at its frequency is more samples than an int counts is refused
// when read, so its sample count is never out of range; up to that bound it is read.
TEST(AudioClip, DescriptionsPastTheSampleCountAreRefused) {
  struct Case {
    const char* text;
    int samples;  // -1: refused
  } cases[] = {
      {R"({"length": 1e10, "frequency": 44100})", -1},
      {R"({"length": 1e10})", -1},
      {R"({"length": 48700, "frequency": 44100})", -1},
      {R"({"length": 3e38, "frequency": 44100})", -1},
      {R"({"length": 1, "frequency": 2147483647})", -1},
      {R"({"length": 48000, "frequency": 44100})", 2116800000},
      {R"({"length": 0, "frequency": 2147483647})", 0},
      {R"({"length": 0.5, "frequency": 8000})", 4000},
  };
  for (const auto& c : cases) {
    std::string error;
    auto clip = AudioClip::Parse(c.text, error);
    if (c.samples < 0) {
      EXPECT_EQ(clip, nullptr) << c.text;
      EXPECT_NE(error.find("length"), std::string::npos) << c.text << ": " << error;
    } else {
      ASSERT_NE(clip, nullptr) << c.text << ": " << error;
      EXPECT_EQ(clip->GetSamples(), c.samples) << c.text;
    }
  }
}
