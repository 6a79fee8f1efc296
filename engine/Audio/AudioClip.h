#pragma once
// A sound asset: its name, length and, for clips loaded from sound files, its samples. Loaded
// from content: ".wav" (RIFF PCM 8/16-bit or float32, mono or stereo; length, frequency and
// channels come from the file's header, the samples are read on their first use, so a run
// that never mixes sound never reads them) or ".audio.json" ({"length": seconds, "frequency",
// "channels"}: a silent clip of that length). Shared by every source that plays it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/WavFile.h"
#include "engine/Core/Object.h"

namespace engine {

struct AssetFile;

class AudioClip : public Object {
 public:
  float length = 0.0f;    // seconds
  int frequency = 44100;  // samples per second
  int channels = 1;

  // Null with `error` saying what is wrong.
  static std::unique_ptr<AudioClip> Parse(const std::string& text, std::string& error);
  // A WAV file: its header now, its samples on first use (read again from `file.file` when
  // `file.partial`, else kept from `file.bytes`). Null with `error` saying what is wrong.
  static std::unique_ptr<AudioClip> ParseWav(const AssetFile& file, std::string& error);

  int GetSamples() const { return static_cast<int>(length * static_cast<float>(frequency)); }

  // Interleaved samples in [-1, 1], `channels` per frame at `frequency`; empty for a silent
  // clip. A WAV clip reads its samples here the first time (an unreadable file logs one error
  // and stays silent).
  const std::vector<float>& GetSampleData() const;
  // Whether the samples are held (read already, or set).
  bool HasSampleData() const { return !pending_; }
  // Sets the samples; the length becomes their duration.
  void SetSampleData(std::vector<float> samples, int frequency, int channels);

 private:
  // Where a WAV clip's samples are until their first use.
  struct Pending {
    wav::Format format;
    std::filesystem::path file;  // read from here when not empty
    std::string data;            // else the data chunk's bytes
  };
  mutable std::vector<float> samples_;
  mutable std::unique_ptr<Pending> pending_;
};

}  // namespace engine
