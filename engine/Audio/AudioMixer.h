#pragma once
// Turns the held audio state into sound: once a frame, after the sources' clocks have moved
// on, it renders every enabled source of an active object (its main clip and its one-shots)
// into interleaved float stereo at the output rate. Each source is followed across frames by
// its own cursor, so a frame renders exactly the stretch of the clip the source moved over
// since the last one (consecutive frames join without gaps or repeats); a source that has
// just started renders the span that ends at its current time. Gains (volume, mute, the
// listener's volume and pause) ramp linearly from last frame's to this frame's, so fades do
// not click. Pure: no device, no threads.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"

namespace engine {

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate);
  int GetRate() const { return rate_; }
  static constexpr int kChannels = 2;

  // Appends `seconds` of output to `out` (whole frames, the fractions carried to the next
  // call, so the frames appended follow the total time exactly), through the output limiter;
  // returns the frames appended.
  int Mix(double seconds, std::vector<float>& out);

  // The output limiter: where stacked sources would reach full scale, the gain drops at once so
  // the frame's peak sits on LIMITER_CEILING, just under it (no sample is cut off), then
  // recovers towards 1 with the time constant LIMITER_RELEASE (seconds). Sound below the
  // ceiling passes unchanged.
  static constexpr float LIMITER_CEILING = 0.995f;
  static constexpr double LIMITER_RELEASE = 0.1;
  float GetLimiterGain() const { return limiterGain_; }

 private:
  struct Voice {
    Ref<AudioClip> clip;     // a new clip starts afresh
    double cursor = 0.0;     // clip seconds where the last render ended
    double rate = 1.0;       // clip seconds per output second (the pitch) last frame
    bool following = false;  // cursor is valid
    float gain = 0.0f;       // last frame's gain
  };
  struct SourceVoices {
    Voice main;
    std::map<std::uint64_t, Voice> shots;  // by one-shot serial
  };
  // Adds the clip's samples between clip times `from` and `to` (seconds, spread evenly over
  // output frames [first, frames)) to `mix`, the gain ramping from g0 at frame 0 to g1 at the
  // last frame. `wrap`: times outside the clip wrap around (a loop); otherwise they are silent.
  void Render(const AudioClip& clip, double from, double to, int first, int frames, bool wrap, float g0, float g1,
              float* mix) const;
  // The main clip's share of this frame; `gain` is this frame's gain.
  void MixMain(AudioSource& s, Voice& v, float gain, bool held, int frames, float* mix) const;
  void MixShots(AudioSource& s, SourceVoices& sv, float gain, bool held, int frames, float* mix) const;
  // A voice whose sound stopped since the last frame: the rest of the clip, one frame at most.
  void MixTail(Voice& v, int frames, float* mix) const;
  // The stretch from the voice's cursor to `now` when it follows on from the last frame, else
  // (just started, restarted or moved) the span that ends at `now`, silent before the clip.
  void MixStretch(const AudioClip& clip, Voice& v, double now, bool loop, float gain, int frames, float* mix) const;

  int rate_;
  double clock_ = 0.0;  // output frames owed since the start
  std::uint64_t emitted_ = 0;
  float limiterGain_ = 1.0f;
  std::unordered_map<std::int64_t, SourceVoices> voices_;  // by source instance id
  std::vector<float> mix_;
};

}  // namespace engine
