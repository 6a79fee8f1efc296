#pragma once
// The sound of the held audio state on the audio device: once a frame (after the sources have
// advanced) the mixer's output for that frame's time is queued to an SDL audio device. Without
// a device nothing is opened and the game runs as headless.
#include <memory>
#include <string>

namespace engine {

class AudioOutput {
 public:
  // Null with `error` set when no audio device can be opened (SDL's driver is chosen by
  // SDL_AUDIODRIVER as usual; "disk" writes the queued samples to SDL_DISKAUDIOFILE).
  static std::unique_ptr<AudioOutput> Open(std::string& error);
  ~AudioOutput();
  // Mixes `seconds` of the sources' current state and queues it.
  void MixFrame(double seconds);
  // Sound queued and not yet played (frames that would queue more than a quarter second are
  // dropped: the game ran ahead of the device).
  double GetQueuedSeconds() const;
  int GetRate() const;
  int GetChannels() const;

 private:
  AudioOutput();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
