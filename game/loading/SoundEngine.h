#pragma once
// The mixer below the sound manager: eight audio channels on one scene object, each with its
// own volume fade counted in scaled game time. Channel 0 carries the music, channels 1 to 7
// the effects; callers pick channels by a bit mask (bit i = channel i). A component
// singleton that moves under the root object (tagged "Global") when it is created, so it
// lives as long as that object.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Scene/SceneManager.h"
#include "game/core/MonoSingleton.h"

namespace KT::Sound {

class SoundEngine : public MonoSingleton<SoundEngine> {
 public:
  static constexpr std::int32_t AUDIO_SOURCE_MAX_COUNT = 8;

  // What one channel's speaker would be given at this moment.
  struct ChannelState {
    std::int32_t channel = 0;
    std::string clip;  // empty when the channel never got a clip
    bool playing = false;
    bool loop = false;
    float volume = 0.0f;
    float time = 0.0f;  // seconds into the clip
  };

  // Immediate: the channel's volume, and the fade's start and target, become `volume`.
  void SetVolume(std::int32_t channel, float volume);
  // Fades the channel from its current volume to `volume` over `seconds` of game time;
  // `seconds` <= 0 sets it at once.
  void SetVolume(std::int32_t channel, float volume, float seconds);
  // The same for every channel whose clip is `clip`.
  void SetVolume(const engine::AudioClip* clip, float volume);
  void SetVolume(const engine::AudioClip* clip, float volume, float seconds);

  // The first of all eight channels that is not playing gets the clip and starts at volume
  // 1; the channel, or -1 when all eight play (or there is no clip).
  std::int32_t PlayClip(engine::AudioClip* clip, bool loop);
  // As above, the volume fading from the channel's current volume to 1 over `seconds`.
  std::int32_t PlayClip(engine::AudioClip* clip, bool loop, float seconds);
  // The first channel of `mask`, in ascending order, that is not playing; -1 when none.
  std::int32_t PlayClip(engine::AudioClip* clip, std::int32_t mask, bool loop, float volume);
  // The first channel of `mask`, replacing whatever it plays; -1 only for an empty mask.
  std::int32_t PlayClipForce(engine::AudioClip* clip, std::int32_t mask, bool loop, float volume);

  // The first channel of `mask` holding a clip of that name decides; false when none does.
  // A stopped channel keeps its clip, so it may answer false before a later one plays.
  bool IsPlaying(std::string_view clipName, std::int32_t mask) const;
  void StopClip(const engine::AudioClip* clip);
  void Stop(std::string_view clipName);
  // Channels outside 0 to 7 are ignored.
  void StopChannel(std::int32_t channel);
  void StopAllExcept(std::int32_t mask);

  // Channels outside 0 to 7 answer an empty state with that number.
  ChannelState GetChannelState(std::int32_t channel) const;
  // "channel 0: BGM_LOBBY playing loop volume 1.00 at 0.00 s".
  static std::string Describe(const ChannelState& state);

  engine::AudioSource* GetSource(std::int32_t channel) const;

  std::array<float, AUDIO_SOURCE_MAX_COUNT> oldVolume{};
  std::array<float, AUDIO_SOURCE_MAX_COUNT> newVolume{};
  std::array<float, AUDIO_SOURCE_MAX_COUNT> transitionStart{};
  std::array<float, AUDIO_SOURCE_MAX_COUNT> transitionTime{};
  engine::Ref<engine::Transform> cam;

  // Steps every playing channel's fade; a fade that ends at silence stops the channel.
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  static bool InRange(std::int32_t channel) { return channel >= 0 && channel < AUDIO_SOURCE_MAX_COUNT; }
  static bool InMask(std::int32_t mask, std::int32_t channel) { return (mask >> channel) & 1; }
  static constexpr std::int32_t kAllChannels = (1 << AUDIO_SOURCE_MAX_COUNT) - 1;
  // The first channel of `mask`, in ascending order, that is not playing; -1 when none.
  std::int32_t FirstFree(std::int32_t mask) const;
  // Puts the clip on the channel from its start, at `volume` (faded over `seconds` when
  // above 0); the channel, or -1 for no channel or no clip.
  std::int32_t Start(std::int32_t channel, engine::AudioClip* clip, bool loop, float volume, float seconds);
  void StopAndLog(std::int32_t channel);
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
  void FindCamera();

  std::array<engine::Ref<engine::AudioSource>, AUDIO_SOURCE_MAX_COUNT> sources;
};

}  // namespace KT::Sound
