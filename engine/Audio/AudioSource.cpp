/*
 * Keeps the play state and clocks of sources and the list of enabled ones. Enabling a source lists
 * it and may start it, AudioFrame advances the listed sources by the frame's time, and disabling
 * stops and unlists them. Only times and flags change here; no samples are read.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioListener.h"
#include "engine/Core/Time.h"
#include "engine/Platform/LiveList.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
// Enabled sources of live objects, in the order they were enabled.
using Live = LiveList<AudioSource>;
}  // namespace

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the clip already held leaves playback alone; a different one also ends the one-shots,
  // as Stop clears them.
  if (clip_.Get() == clip) return;
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f); }

void AudioSource::Play() {
  playing_ = clip_.Get() != nullptr;
  if (playing_) ++playCount_;
  paused_ = false;
  delay_ = 0.0f;
  // Backwards play starts at the clip's end; from 0 the first step would go below 0 and finish at
  // once.
  time_ = pitch < 0 && clip_ ? clip_->length : 0.0f;
}

void AudioSource::PlayDelayed(float delay) {
  Play();
  // Set after Play, which zeroes the delay.
  delay_ = playing_ ? std::max(0.0f, delay) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) return;
  // Stop does not reset the counter, so a serial is not reused and the mixer cannot take a new
  // shot for an ended one.
  oneShots_.push_back(OneShot{clip, 0.0f, volumeScale, ++nextShot_});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delay_ = 0.0f;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing, so a one-shot started later is not held.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::GetIsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float t) {
  const float len = clip_ ? clip_->length : 0.0f;
  time_ = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, len);
}

int AudioSource::GetTimeSamples() const {
  return clip_ ? static_cast<int>(time_ * static_cast<float>(clip_->frequency)) : 0;
}

AudioSource::OneShotState AudioSource::GetOneShot(int index) const {
  if (index < 0 || index >= GetOneShotCount()) return {};
  const OneShot& s = oneShots_[static_cast<std::size_t>(index)];
  return {s.clip.Get(), s.time, s.volumeScale, s.serial};
}

void AudioSource::Advance(float dt) {
  if (paused_ || dt <= 0.0f) return;
  if (playing_) {
    AudioClip* clip = clip_.Get();
    if (!clip) {
      playing_ = false;
    } else {
      // The delay uses up its part of the step and the rest plays: with 0.01 s left and a dt of
      // 0.016 s, the clip moves 0.006 s in this frame.
      float step = dt;
      if (delay_ > 0.0f) {
        const float waited = std::min(delay_, step);
        delay_ -= waited;
        step -= waited;
      }
      if (step > 0.0f) {
        const float len = clip->length;
        time_ += step * pitch;
        if (len <= 0.0f) {
          if (!loop) Stop();
        } else if (time_ >= len || time_ < 0.0f) {
          if (loop) {
            time_ = std::fmod(time_, len);
            // fmod keeps the sign: in a 2 s clip, 2.3 wraps to 0.3, but -0.5 stays -0.5 and needs
            // the length added to give 1.5.
            if (time_ < 0.0f) time_ += len;
          } else {
            // Reached the end: the source falls silent and rewinds, as a finished voice does.
            playing_ = false;
            time_ = 0.0f;
          }
        }
      }
    }
  }
  // One-shots play at the source's pitch, forwards or backwards, and end at either edge.
  const float rate = std::fabs(pitch);
  for (auto& s : oneShots_) s.time += dt * rate;
  std::erase_if(oneShots_, [](const OneShot& s) { return !s.clip || s.time >= s.clip->length; });
}

// Visit hands out volume_ directly, past the setter, so the range is enforced here.
void AudioSource::Awake() { SetVolume(volume_); }

void AudioSource::OnEnable() {
  Live::Add(this);
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  // A disabled source stops; it starts again on enable only when it plays on awake.
  Stop();
  Live::Remove(this);
}

void AudioSource::AdvanceAll(float dt) {
  const bool listenerPaused = AudioListener::GetPause();
  const std::vector<Ref<AudioSource>> snapshot = Live::Snapshot();
  for (const auto& r : snapshot) {
    AudioSource* s = r.Get();
    if (!s || !s->IsActiveAndEnabled()) continue;
    if (listenerPaused && !s->ignoreListenerPause) continue;
    s->Advance(dt);
  }
}

std::vector<Ref<AudioSource>> AudioSource::GetLiveSources() { return Live::Snapshot(); }

void areas::AudioFrame() { AudioSource::AdvanceAll(Time::GetDeltaTime()); }
void areas::AudioStop() {
  Live::Clear();
  AudioListener::Reset();
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT(engine::AudioSource, "AudioSource")
