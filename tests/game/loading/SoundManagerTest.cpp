// The sound front end over the mixer: mute flags against music and effects, table rows and
// their clips, the music receiver on the game-play machine, and the shipped sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SoundClips.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Resources/Resources.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/data/SoundDefine.h"
#include "game/loading/BGMusic.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

using KT::Sound::MuteType;
using KT::Sound::SoundEngine;
using KT::Sound::SoundEnum;
using KT::Sound::SoundManager;

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
  }
  void TearDown() override {
    sound.StopAll();
    SetMute(0);
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
  }
  void SetMute(std::int16_t flags) { sound.GetPlayerProxy()->SetMuteType(flags); }
  SoundEngine::ChannelState Channel(int i) { return SoundEngine::Instance()->GetChannelState(i); }
  // Where a clip plays: "music", "effect" or "none".
  std::string WhereIs(const std::string& clip) {
    for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
      if (Channel(i).playing && Channel(i).clip == clip) return i == 0 ? "music" : "effect";
    return "none";
  }

  testsupport::TestWorld world{
      soundtests::WithClips({{"Fx", 3.0f}, {"BGM_LOBBY", 90.0f}, {"AMB_FACTORY", 60.0f}})};
  testsupport::TableFixture tables{{"Sound", R"([{"ID": 1, "name": "Fx", "vol": 1},
                                                 {"ID": 3, "name": "BGM_LOBBY", "vol": 1},
                                                 {"ID": 163, "name": "AMB_FACTORY", "vol": 1},
                                                 {"ID": 5, "name": "Gone", "vol": 1},
                                                 {"ID": 6, "name": "Fx", "vol": 7}])"}};
  SoundManager& sound = SoundManager::Instance();
};

}  // namespace

// Each saved mute value against each way of playing: the music channel, an effect channel,
// or nothing. A saved value outside the four flag sets counts as no flag set. A sound that may
// be an effect or music plays on an effect channel whichever kind is muted: it never replaces
// the music.
TEST_F(SoundManagerTest, MuteFlagsAgainstMusicAndEffects) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  struct Call {
    const char* name;
    std::string clip;
    void (*play)(SoundManager&);
  };
  const Call calls[] = {
      {"Play SoundEff", "Fx", [](SoundManager& s) { s.Play("Fx", MuteType::SoundEff, false, 1.0f); }},
      {"Play BG", "Fx", [](SoundManager& s) { s.Play("Fx", MuteType::BG, true, 1.0f); }},
      {"Play ALL", "Fx", [](SoundManager& s) { s.Play("Fx", MuteType::ALL, false, 1.0f); }},
      {"PlayBGM", "BGM_LOBBY", [](SoundManager& s) { s.PlayBGM(3, true); }},
      {"PlaySoundfx", "Fx", [](SoundManager& s) { s.PlaySoundfx(1, false); }},
      {"FadeInSoundFx", "Fx", [](SoundManager& s) { s.FadeInSoundFx(1, false, 0.5f); }},
  };
  struct Row {
    std::int16_t mute;
    std::vector<std::string> where;  // per call, in order
  } rows[] = {
      {0, {"effect", "music", "effect", "music", "effect", "music"}},
      {1, {"effect", "none", "effect", "none", "effect", "music"}},
      {2, {"none", "music", "effect", "music", "none", "none"}},
      {3, {"none", "none", "none", "none", "none", "none"}},
      {7, {"effect", "music", "effect", "music", "effect", "music"}},
  };
  for (const Row& row : rows) {
    SetMute(row.mute);
    EXPECT_EQ(sound.IsSoundOn(), row.mute != 2 && row.mute != 3) << "mute " << row.mute;
    for (std::size_t i = 0; i < std::size(calls); ++i) {
      SCOPED_TRACE("mute " + std::to_string(row.mute) + ", " + calls[i].name);
      calls[i].play(sound);
      world.Step(3);  // clips by name and music load in a later frame
      EXPECT_EQ(WhereIs(calls[i].clip), row.where[i]);
      sound.StopAll();
    }
  }
}

TEST_F(SoundManagerTest, RowsClipsAndVolumes) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  testsupport::LogCapture log;
  EXPECT_EQ(sound.PlaySoundfx(SoundEnum::None, false), -1);
  EXPECT_EQ(log.Entries().size(), 0u);  // no table lookup for None

  // A row whose clip is missing plays nothing and is reported once, by id and name.
  EXPECT_EQ(sound.PlaySoundfx(5, false), -1);
  EXPECT_EQ(sound.PlaySoundfx(5, true), -1);
  sound.PlayBGM(5, true);
  world.Step(3);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Sound 5 \"Gone\""), 1) << log.Text();
  EXPECT_FLOAT_EQ(sound.getSoundTime(5), 0.0f);
  EXPECT_FALSE(Channel(0).playing);
  // No row: nothing.
  EXPECT_EQ(sound.PlaySoundfx(99, false), -1);

  // The row's volume is clamped to what a speaker takes.
  const int channel = sound.PlaySoundfx(6, true);
  ASSERT_GE(channel, 1);
  EXPECT_FLOAT_EQ(Channel(channel).volume, 1.0f);
  EXPECT_TRUE(sound.IsPlaying("Fx", MuteType::None));
  EXPECT_FLOAT_EQ(sound.getSoundTime(1), 3.0f);

  // Effects take channels 1 to 7 only; the eighth is refused.
  for (int i = 1; i < 7; ++i) EXPECT_GE(sound.PlaySoundfx(1, true), 1);
  EXPECT_EQ(sound.PlaySoundfx(1, true), -1);
  EXPECT_FALSE(Channel(0).playing);
  sound.Stop("Fx", MuteType::SoundEff);
  EXPECT_FALSE(sound.IsPlaying("Fx", MuteType::SoundEff));
}

// The music receiver on the game-play machine: music off stops channel 0, music on starts the
// piece of the user game state, looping.
TEST_F(SoundManagerTest, BGMusicFollowsTheMusicSwitch) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  auto* music = world.CreateWith<BGMusic>("Global");
  KT::FSM::GamePlayFSM& fsm = KT::FSM::GamePlayFSM::Instance();
  fsm.registerStateReceiver(music);
  auto send = [&](std::int16_t flags, KT::FSM::GameState state = KT::FSM::GameState::MuteChanged) {
    SetMute(flags);
    KT::FSM::StateParam<KT::FSM::GameState> param;
    param.obj = flags;
    fsm.handleStateChg(param, state);
    world.Step(3);
  };

  sound.PlayBGM(3, true);
  world.Step(3);
  ASSERT_TRUE(Channel(0).playing);

  send(static_cast<std::int16_t>(MuteType::BG));
  EXPECT_FALSE(Channel(0).playing);
  EXPECT_EQ(Channel(0).clip, "BGM_LOBBY");

  send(0);
  EXPECT_TRUE(Channel(0).playing);
  EXPECT_TRUE(Channel(0).loop);
  EXPECT_EQ(Channel(0).clip, "BGM_LOBBY");

  // In battle the battle music comes back; an undefined value counts as no flag set.
  GlobalDataSource::Instance().gameState(GlobalDataSource::UserGameState::Game);
  send(static_cast<std::int16_t>(MuteType::BG));
  send(7);
  EXPECT_EQ(Channel(0).clip, "AMB_FACTORY");
  EXPECT_TRUE(Channel(0).playing);
  GlobalDataSource::Instance().gameState(GlobalDataSource::UserGameState::Splash);

  // Other states leave the music alone.
  KT::FSM::StateParam<KT::FSM::GameState> login;
  login.obj = static_cast<std::int16_t>(MuteType::BG);
  fsm.handleStateChg(login, KT::FSM::GameState::Logined);
  EXPECT_TRUE(Channel(0).playing);
}

// Every sound of the enumeration but None resolves from the shipped tables and clips.
TEST(ShippedSounds, EverySoundEnumPlaysFromTheShippedContent) {
  testsupport::TestWorld world;
  struct ShippedContent {
    ShippedContent() {
      engine::Resources::SetContentRootOverride(BOLTMERE_CONTENT_DIR);
      if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
    }
    ~ShippedContent() {
      engine::Resources::SetContentRootOverride({});
      if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
    }
  } shipped;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  SoundManager& sound = SoundManager::Instance();
  ASSERT_EQ(KT::Sound::SoundEnumCount, 208);
  for (std::int32_t id = 1; id < KT::Sound::SoundEnumCount; ++id) {
    const auto value = static_cast<SoundEnum>(id);
    const std::string name(KT::Sound::SoundEnumName(value));
    SCOPED_TRACE(name);
    const kelvo::SoundDefine* row = tables.Tables().GetSoundByID(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, name);
    EXPECT_EQ(KT::Sound::SoundEnumFromName(name), value);
    EXPECT_GT(sound.getSoundTime(id), 0.0f);
    const int channel = sound.PlaySoundfx(value, false);
    EXPECT_GE(channel, 1);
    EXPECT_EQ(SoundEngine::Instance()->GetChannelState(channel).clip, name);
    sound.StopAll();
  }
  for (const char* byName : {"UI_SETTINGMISS", "casing_45mm"})
    EXPECT_NE(engine::Resources::Load<engine::AudioClip>(std::string("Sound/") + byName), nullptr) << byName;
}
