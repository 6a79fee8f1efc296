#include "engine/Window/AudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Audio/AudioMixer.h"
#include "engine/Window/Gl.h"

namespace engine {

namespace {

constexpr int kRate = 48000;
// At most this much sound waits in the device's queue; a frame that would pass it is dropped
// (the game runs ahead of the device), so the queue and the latency stay bounded.
constexpr double kMaxQueuedSeconds = 0.25;

}  // namespace

struct AudioOutput::Impl {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec obtained{};
  std::unique_ptr<AudioMixer> mixer;
  std::vector<float> buffer;
};

AudioOutput::AudioOutput() : impl_(std::make_unique<Impl>()) {}

AudioOutput::~AudioOutput() {
  if (!impl_ || !impl_->device) return;
  gl::ForeignAllocations foreign;
  SDL_CloseAudioDevice(impl_->device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioOutput> AudioOutput::Open(std::string& error) {
  gl::ForeignAllocations foreign;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = 1024;
  want.callback = nullptr;  // samples are queued once a frame
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really plays.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  out->impl_->device = device;
  out->impl_->obtained = have;
  out->impl_->mixer = std::make_unique<AudioMixer>(have.freq);
  SDL_PauseAudioDevice(device, 0);
  return out;
}

void AudioOutput::MixFrame(double seconds) {
  Impl& d = *impl_;
  d.buffer.clear();
  const int frames = d.mixer->Mix(seconds, d.buffer);
  if (frames <= 0) return;
  const auto bytes = static_cast<Uint32>(d.buffer.size() * sizeof(float));
  const double bytesPerSecond = static_cast<double>(d.obtained.freq) * AudioMixer::kChannels * sizeof(float);
  const Uint32 queued = SDL_GetQueuedAudioSize(d.device);
  if (static_cast<double>(queued) + bytes > kMaxQueuedSeconds * bytesPerSecond) return;  // running ahead
  SDL_QueueAudio(d.device, d.buffer.data(), bytes);
}

double AudioOutput::GetQueuedSeconds() const {
  const double bytesPerSecond = static_cast<double>(impl_->obtained.freq) * AudioMixer::kChannels * sizeof(float);
  return SDL_GetQueuedAudioSize(impl_->device) / bytesPerSecond;
}

int AudioOutput::GetRate() const { return impl_->obtained.freq; }
int AudioOutput::GetChannels() const { return AudioMixer::kChannels; }

}  // namespace engine
