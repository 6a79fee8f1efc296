#include "engine/Window/AudioOutput.h"

namespace engine {

struct AudioOutput::Impl {};

AudioOutput::AudioOutput() : impl_(std::make_unique<Impl>()) {}
AudioOutput::~AudioOutput() = default;
std::unique_ptr<AudioOutput> AudioOutput::Open(std::string& error) {
  error = "no audio output yet";
  return nullptr;
}
void AudioOutput::MixFrame(double) {}
int AudioOutput::GetRate() const { return 0; }
int AudioOutput::GetChannels() const { return 0; }

}  // namespace engine
