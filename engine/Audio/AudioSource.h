#pragma once
// Plays an AudioClip on a clock: without an output device nothing is heard, but the play
// state, time, volume and pitch are exactly what a device would be given. Sources advance in
// frame step 8 by scaled time times pitch; a non-looping clip stops (isPlaying false, time
// back to 0) when it reaches its end. One-shots play alongside on their own clocks.
#include <cstdint>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClip* GetClip() const { return clip_.Get(); }
  // Changing the clip stops the source.
  void SetClip(AudioClip* clip);

  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  float pitch = 1.0f;  // negative plays backwards
  float spatialBlend = 0.0f;
  int priority = 128;

  float GetVolume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0, 1]

  void Play();
  // Starts after `delay` seconds of scaled time; isPlaying is true while waiting.
  void PlayDelayed(float delay);
  // Plays `clip` once at volumeScale x volume, alongside the main clip; Stop ends it too.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  // True while the main clip plays (or waits for its delay) or a one-shot sounds.
  bool GetIsPlaying() const;
  bool isPlaying() const { return GetIsPlaying(); }
  // Seconds into the main clip.
  float GetTime() const { return time_; }
  void SetTime(float t);  // clamped to [0, clip length]
  int GetTimeSamples() const;
  int GetOneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // Starts of the main clip (Play and PlayDelayed with a clip set) since the source was made:
  // with no output device, this is how a run or a test tells that a sound was played.
  int GetPlayCount() const { return playCount_; }

  // What the mixer reads. The main clip sounds (not waiting for its delay, not paused).
  bool IsMainSounding() const { return playing_ && !paused_ && delay_ <= 0.0f; }
  bool IsPaused() const { return paused_; }
  // A one-shot as it plays now; `serial` tells it apart from the source's other shots.
  struct OneShotState {
    AudioClip* clip = nullptr;
    float time = 0.0f;
    float volumeScale = 1.0f;
    std::uint64_t serial = 0;
  };
  OneShotState GetOneShot(int index) const;

  // Moves the clocks on by `dt` seconds (already scaled); the engine calls it each frame.
  void Advance(float dt);

  template <class V>
  void Visit(V& v) {
    v("clip", clip_);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("volume", volume_);
    v("pitch", pitch);
    v("spatialBlend", spatialBlend);
    v("priority", priority);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Frame step 8 for every enabled source of live objects.
  static void AdvanceAll(float dt);
  // The enabled sources of live objects, in the order they were enabled.
  static std::vector<Ref<AudioSource>> GetLiveSources();

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    float time = 0.0f;
    float volumeScale = 1.0f;
    std::uint64_t serial = 0;
  };

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float time_ = 0.0f;
  float delay_ = 0.0f;  // seconds left before the main clip starts
  bool playing_ = false;
  bool paused_ = false;
  int playCount_ = 0;
  std::vector<OneShot> oneShots_;
  std::uint64_t nextShot_ = 0;
};

}  // namespace engine
