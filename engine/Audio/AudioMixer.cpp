#include "engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Audio/AudioListener.h"

namespace engine {

namespace {

// A source that moved further than this since the last frame was restarted or moved, not
// followed: its new span starts afresh.
constexpr double kMaxJoinSeconds = 0.5;

}  // namespace

AudioMixer::AudioMixer(int outputRate) : rate_(std::max(1, outputRate)) {}

void AudioMixer::Render(const AudioClip& clip, double from, double to, int first, int frames, bool wrap, float g0,
                        float g1, float* mix) const {
  const std::vector<float>& samples = clip.GetSampleData();
  const int channels = std::max(1, clip.channels);
  const auto count = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  if (count == 0 || first >= frames || from == to || (g0 == 0.0f && g1 == 0.0f)) return;
  const double freq = clip.frequency;
  const double x0 = from * freq;
  const double dx = (to - from) * freq / (frames - first);  // clip frames per output frame
  const auto at = [&](std::int64_t i, int c) -> float {
    if (wrap) {
      i %= count;
      if (i < 0) i += count;
    } else if (i >= count) {
      i = count - 1;  // the last sample holds for the fraction past it
    }
    return samples[static_cast<std::size_t>(i * channels + c)];
  };
  for (int k = first; k < frames; ++k) {
    const double x = x0 + dx * (k - first);
    if (!wrap && (x < 0.0 || x >= static_cast<double>(count))) continue;  // before or past the clip
    const double fl = std::floor(x);
    const auto i = static_cast<std::int64_t>(fl);
    const auto f = static_cast<float>(x - fl);
    const float gain = g0 + (g1 - g0) * static_cast<float>(k + 1) / static_cast<float>(frames);
    const float left = at(i, 0) + (at(i + 1, 0) - at(i, 0)) * f;
    const int rc = channels > 1 ? 1 : 0;
    const float right = at(i, rc) + (at(i + 1, rc) - at(i, rc)) * f;
    mix[2 * k] += left * gain;
    mix[2 * k + 1] += right * gain;
  }
}

void AudioMixer::MixStretch(const AudioClip& clip, Voice& v, double now, bool loop, float gain, int frames,
                            float* mix) const {
  const double span = v.rate * frames / rate_;  // clip seconds at the natural speed
  if (v.following) {
    double d = v.rate >= 0.0 ? now - v.cursor : v.cursor - now;
    if (loop && d < 0.0) d += clip.length;
    if (d >= 0.0 && d <= std::max(kMaxJoinSeconds, 4.0 * std::fabs(span))) {
      // Exactly the stretch the clock moved over since the last frame; nothing when it stood.
      if (d > 0.0) Render(clip, v.cursor, v.cursor + (v.rate >= 0.0 ? d : -d), 0, frames, loop, v.gain, gain, mix);
      return;
    }
  }
  // Afresh: the span that ends at `now`, silent for the part before the clip's start (in the
  // direction it plays), so a start within the frame lands on its sample.
  const double from = now - span;
  const double perFrame = span / frames;
  int first = 0;
  if (perFrame != 0.0) {
    const double before = v.rate >= 0.0 ? -from : from - clip.length;
    if (before > 0.0)
      first = std::min(frames, static_cast<int>(std::ceil(before / std::fabs(perFrame) - 1e-9)));
  }
  Render(clip, from + perFrame * first, now, first, frames, loop, v.gain, gain, mix);
}

void AudioMixer::MixTail(Voice& v, int frames, float* mix) const {
  if (const AudioClip* clip = v.clip.Get(); clip && v.following)
    Render(*clip, v.cursor, v.cursor + v.rate * frames / rate_, 0, frames, false, v.gain, v.gain, mix);
  v.following = false;
}

void AudioMixer::MixMain(AudioSource& s, Voice& v, float gain, bool held, int frames, float* mix) const {
  AudioClip* clip = s.GetClip();
  if (v.clip.Get() != clip) {
    if (v.clip.Get()) MixTail(v, frames, mix);
    v = Voice{};
    v.clip = clip;
    v.gain = gain;
  }
  if (!clip) return;
  if (held || s.IsPaused()) {
    v.gain = gain;  // nothing moves; the cursor waits for the clock to go on
    return;
  }
  if (!s.IsMainSounding()) {
    MixTail(v, frames, mix);  // ended (or stopped) within the frame: the rest of the clip
    v.rate = s.pitch;
    v.gain = gain;
    return;
  }
  v.rate = s.pitch;
  const double now = s.GetTime();
  MixStretch(*clip, v, now, s.loop, gain, frames, mix);
  v.cursor = now;
  v.following = true;
  v.gain = gain;
}

void AudioMixer::MixShots(AudioSource& s, SourceVoices& sv, float gain, bool held, int frames, float* mix) const {
  const bool moving = !held && !s.IsPaused();
  std::unordered_set<std::uint64_t> present;
  for (int i = 0; i < s.GetOneShotCount(); ++i) {
    const AudioSource::OneShotState shot = s.GetOneShot(i);
    if (!shot.clip) continue;
    present.insert(shot.serial);
    auto [it, added] = sv.shots.try_emplace(shot.serial);
    Voice& v = it->second;
    const float g = gain * std::max(0.0f, shot.volumeScale);
    if (added) {
      v.clip = shot.clip;
      v.gain = g;
    }
    // One-shots run forwards at the source's speed whatever the sign of its pitch.
    v.rate = std::fabs(s.pitch);
    if (moving) {
      MixStretch(*shot.clip, v, shot.time, false, g, frames, mix);
      v.cursor = shot.time;
      v.following = true;
    }
    v.gain = g;
  }
  for (auto it = sv.shots.begin(); it != sv.shots.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    MixTail(it->second, frames, mix);  // ended within the frame
    it = sv.shots.erase(it);
  }
}

int AudioMixer::Mix(double seconds, std::vector<float>& out) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
  clock_ += seconds * rate_;
  // (A hair over, so that 1/60 s at 48 kHz gives 800 frames, not 799 and then 801.)
  const auto target = static_cast<std::uint64_t>(clock_ + 1e-6);
  const int frames = static_cast<int>(target - emitted_);
  emitted_ = target;
  if (frames <= 0) return 0;
  mix_.assign(static_cast<std::size_t>(frames) * kChannels, 0.0f);
  float* mix = mix_.data();

  const float listenerVolume = AudioListener::GetVolume();
  const bool listenerPaused = AudioListener::GetPause();
  std::unordered_set<std::int64_t> present;
  for (const Ref<AudioSource>& ref : AudioSource::GetLiveSources()) {
    AudioSource* s = ref.Get();
    if (!s || !s->IsActiveAndEnabled()) continue;
    const std::int64_t id = ref.InstanceId();
    present.insert(id);
    SourceVoices& sv = voices_[id];
    const bool held = listenerPaused && !s->ignoreListenerPause;
    const float gain =
        s->mute || held ? 0.0f : std::clamp(s->GetVolume(), 0.0f, 1.0f) * std::clamp(listenerVolume, 0.0f, 1.0f);
    MixMain(*s, sv.main, gain, held, frames, mix);
    MixShots(*s, sv, gain, held, frames, mix);
  }
  // Sources disabled, deactivated or destroyed since the last frame: the rest of their sound.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    MixTail(it->second.main, frames, mix);
    for (auto& [serial, v] : it->second.shots) MixTail(v, frames, mix);
    it = voices_.erase(it);
  }

  out.reserve(out.size() + mix_.size());
  const float recover = static_cast<float>(1.0 - std::exp(-1.0 / (LIMITER_RELEASE * rate_)));
  for (int f = 0; f < frames; ++f) {
    const float* frame = mix + static_cast<std::size_t>(f) * kChannels;
    float peak = 0.0f;
    for (int c = 0; c < kChannels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    limiterGain_ += (1.0f - limiterGain_) * recover;
    if (peak * limiterGain_ > LIMITER_CEILING) limiterGain_ = LIMITER_CEILING / peak;
    // (The clamp only catches what float rounding leaves a hair over.)
    for (int c = 0; c < kChannels; ++c) out.push_back(std::clamp(frame[c] * limiterGain_, -1.0f, 1.0f));
  }
  return frames;
}

}  // namespace engine
