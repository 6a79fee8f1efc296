// The eight-channel mixer on live audio sources: allocation by mask, stops, fades in scaled
// time and clips that end by themselves.
#include <gtest/gtest.h>

#include "SoundClips.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Core/Time.h"
#include "engine/Resources/Resources.h"
#include "game/loading/SoundEngine.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using KT::Sound::SoundEngine;

namespace {

class SoundEngineTest : public ::testing::Test {
 protected:
  engine::AudioClip* Clip(const char* name) {
    std::string path = "Sound/";
    path += name;
    return engine::Resources::Load<engine::AudioClip>(path);
  }
  std::vector<int> Playing() const {
    std::vector<int> out;
    for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
      if (mixer->GetChannelState(i).playing) out.push_back(i);
    return out;
  }

  testsupport::TestWorld world{soundtests::WithClips({{"Long", 30.0f}, {"Other", 30.0f}, {"Short", 0.5f}})};
  SoundEngine* mixer = SoundEngine::Instance();
};

}  // namespace

TEST_F(SoundEngineTest, AllocatesTheFirstFreeChannelOfTheMask) {
  engine::AudioClip* clip = Clip("Long");
  ASSERT_NE(clip, nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(mixer->PlayClip(clip, true), i);
  EXPECT_EQ(mixer->PlayClip(clip, true), -1);
  EXPECT_EQ(mixer->PlayClip(clip, 254, true, 0.5f), -1);
  EXPECT_EQ(Playing(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FLOAT_EQ(mixer->GetChannelState(7).volume, 1.0f);

  // Effects never take the music channel, even when it is free.
  mixer->StopChannel(0);
  mixer->StopChannel(3);
  EXPECT_EQ(mixer->PlayClip(clip, 254, false, 0.5f), 3);
  EXPECT_FLOAT_EQ(mixer->GetChannelState(3).volume, 0.5f);
  EXPECT_EQ(mixer->PlayClip(clip, 254, false, 0.5f), -1);
  EXPECT_FALSE(mixer->GetChannelState(0).playing);

  // A forced play replaces what the first channel of the mask plays.
  engine::AudioClip* other = Clip("Other");
  EXPECT_EQ(mixer->PlayClipForce(other, 1, true, 0.8f), 0);
  EXPECT_EQ(mixer->PlayClipForce(other, 2, false, 0.8f), 1);
  EXPECT_EQ(mixer->GetChannelState(1).clip, "Other");
  EXPECT_FALSE(mixer->GetChannelState(1).loop);
  EXPECT_EQ(mixer->PlayClipForce(other, 0, true, 1.0f), -1);
  EXPECT_EQ(mixer->PlayClip(nullptr, true), -1);
}

TEST_F(SoundEngineTest, StopsByChannelMaskClipAndName) {
  engine::AudioClip* clip = Clip("Long");
  engine::AudioClip* other = Clip("Other");
  for (int i = 0; i < 8; ++i) mixer->PlayClip(i % 2 ? other : clip, true);

  mixer->StopChannel(8);
  mixer->StopChannel(-1);
  EXPECT_EQ(Playing().size(), 8u);

  EXPECT_TRUE(mixer->IsPlaying("Other", 254));
  mixer->Stop("Other");
  EXPECT_EQ(Playing(), (std::vector<int>{0, 2, 4, 6}));
  // The first channel of the mask holding the name decides, stopped or not.
  mixer->PlayClipForce(other, 8, true, 1.0f);
  EXPECT_FALSE(mixer->IsPlaying("Other", 254));
  EXPECT_TRUE(mixer->IsPlaying("Other", 8));
  EXPECT_FALSE(mixer->IsPlaying("Nothing", 255));

  mixer->StopClip(clip);
  EXPECT_EQ(Playing(), (std::vector<int>{3}));
  for (int n = 0; n < 3; ++n) mixer->PlayClip(clip, true);
  mixer->StopAllExcept(1);
  EXPECT_EQ(Playing(), (std::vector<int>{0}));
  EXPECT_EQ(mixer->GetChannelState(1).clip, "Long");  // a stopped channel keeps its clip
}

TEST_F(SoundEngineTest, FadesInScaledTimeAndStopsAtSilence) {
  engine::AudioClip* clip = Clip("Long");
  const int down = mixer->PlayClip(clip, true);
  const int half = mixer->PlayClip(clip, true);
  mixer->SetVolume(down, 0.0f, 2.0f);
  mixer->SetVolume(half, 0.5f, 2.0f);

  world.StepSeconds(1.0);
  EXPECT_NEAR(mixer->GetChannelState(down).volume, 0.5f, 0.02f);
  // Fades stand still while game time does.
  engine::Time::SetTimeScale(0.0f);
  world.StepSeconds(5.0);
  EXPECT_NEAR(mixer->GetChannelState(down).volume, 0.5f, 0.02f);
  engine::Time::SetTimeScale(1.0f);

  world.StepSeconds(0.95);
  EXPECT_TRUE(mixer->GetChannelState(down).playing);
  world.StepSeconds(0.1);
  EXPECT_FALSE(mixer->GetChannelState(down).playing);
  EXPECT_TRUE(mixer->GetChannelState(half).playing);
  EXPECT_FLOAT_EQ(mixer->GetChannelState(half).volume, 0.5f);

  // A fade of no length arrives at once: to a level, or to silence in the next frame.
  mixer->SetVolume(half, 0.25f, 0.0f);
  EXPECT_FLOAT_EQ(mixer->GetChannelState(half).volume, 0.25f);
  world.Step(1);
  EXPECT_FLOAT_EQ(mixer->GetChannelState(half).volume, 0.25f);
  mixer->SetVolume(half, 0.0f, 0.0f);
  world.Step(1);
  EXPECT_FALSE(mixer->GetChannelState(half).playing);

  // A fade-in play rises from the channel's current volume to 1.
  const int in = mixer->PlayClip(clip, true, 1.0f);
  EXPECT_EQ(in, down);
  EXPECT_FLOAT_EQ(mixer->GetChannelState(in).volume, 0.0f);
  world.StepSeconds(0.5);
  EXPECT_NEAR(mixer->GetChannelState(in).volume, 0.5f, 0.02f);
  world.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(mixer->GetChannelState(in).volume, 1.0f);
}

TEST_F(SoundEngineTest, NonLoopingClipFreesItsChannelAtItsEnd) {
  testsupport::LogCapture log;
  engine::AudioClip* shortClip = Clip("Short");
  EXPECT_EQ(mixer->PlayClip(shortClip, false), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "Sound channel 0: Short playing volume 1.00 at 0.00 s"));
  world.StepSeconds(0.4);
  EXPECT_TRUE(mixer->GetChannelState(0).playing);
  EXPECT_NEAR(mixer->GetChannelState(0).time, 0.4f, 0.02f);
  EXPECT_EQ(mixer->PlayClip(Clip("Long"), true), 1);
  world.StepSeconds(0.15);
  EXPECT_FALSE(mixer->GetChannelState(0).playing);
  EXPECT_EQ(mixer->PlayClip(shortClip, false), 0);
}
