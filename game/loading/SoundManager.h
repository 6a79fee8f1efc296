#pragma once
// The game's one sound front end: plays music and effects by Sound table id or by clip name,
// honours the player's two mute switches, loads clips through the sound loader and hands
// them to the eight-channel engine. Music always goes to channel 0, effects to the first
// free of channels 1 to 7. A plain singleton for the run; main thread only. The mute flags,
// the loader and the engine are looked up at each call, so a scene load or a new data core
// never leaves it holding a dead object.
#include <cstdint>
#include <set>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "game/core/Singleton.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundEnum.h"

namespace kelvo {
struct SoundDefine;
}
namespace KT::Data {
class PlayerProxy;
}

namespace KT::Sound {

class SoundEngine;
class SoundLoader;

class SoundManager {
 public:
  static constexpr std::int32_t AUDIO_BGM_MUSK = 1;
  static constexpr std::int32_t AUDIO_FX_MUSK = 254;
  static constexpr std::int32_t MUSIC_LOBBY = 3;     // BGM_LOBBY, menus
  static constexpr std::int32_t MUSIC_BATTLE = 163;  // AMB_FACTORY, battle

  static SoundManager& Instance() { return Singleton<SoundManager>::Instance(); }

  // The data core's battle records (they carry the saved mute flags), the loader and the engine.
  KT::Data::PlayerProxy* GetPlayerProxy() const;
  SoundLoader& GetLoader() const;
  // The mixer of the first scene; null (logged) when none was made.
  SoundEngine* GetEngine() const;
  // The saved mute flags when they are one of the four flag sets, else None.
  MuteType muteType() const;

  bool IsSoundOn() const;
  // Music on channel 0 (replacing what plays there), loaded in a later frame; nothing while
  // the music is muted.
  void PlayBGM(std::int32_t soundId, bool loop);
  // An effect on the first free of channels 1 to 7; the channel, or -1 when effects are
  // muted, the row or its clip is missing, or no channel is free.
  std::int32_t PlaySoundfx(std::int32_t soundId, bool loop);
  std::int32_t PlaySoundfx(SoundEnum sound, bool loop);
  // The clip "Sound/" + name, loaded in a later frame, when a bit of `mask` is not muted: on
  // an effect channel when the unmuted bits hold SoundEff, else on channel 0.
  void Play(const std::string& clipName, MuteType mask, bool loop, float volume);
  // The first free of all eight channels at volume 1, when a bit of `mask` is not muted.
  void PlayClip(engine::AudioClip* clip, bool loop, MuteType mask);
  // Length in seconds of the row's clip; 0 when it is missing.
  float getSoundTime(std::int32_t soundId);
  // Whether an effect channel plays that clip (the mask does not change the channels).
  bool IsPlaying(const std::string& clipName, MuteType mask) const;
  void Stop(const std::string& clipName, MuteType mask);
  // As Stop by name, after loading the clip in a later frame.
  void StopClip(const std::string& clipName, MuteType mask);
  // Negative channels are ignored.
  void Stop(std::int32_t channel);
  void StopAll();
  // As PlaySoundfx, on the first free of all eight channels, fading up to 1 over `seconds`.
  std::int32_t FadeInSoundFx(std::int32_t soundId, bool loop, float seconds);
  // Kept for their callers; they change nothing.
  void FadeOutSound(std::int32_t channel, float seconds);
  std::int32_t FadeInSound(SoundEnum sound, bool loop, float seconds);

 private:
  // True when a bit of `mask` survives the mute flags.
  bool Audible(MuteType mask) const;
  // The row's clip, loaded and cached; null (reported once per id) when it is missing.
  engine::AudioClip* RowClip(std::int32_t soundId, const kelvo::SoundDefine*& row);
  void ReportMissingClip(std::int32_t soundId, const std::string& name);
  static const kelvo::SoundDefine* Row(std::int32_t soundId);
  // The row's volume, an integer in the table, as a volume in [0, 1].
  static float Volume(const kelvo::SoundDefine& row);

  std::set<std::int32_t> reportedMissing;
};

}  // namespace KT::Sound
