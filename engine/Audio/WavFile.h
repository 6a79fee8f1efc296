#pragma once
// RIFF/WAVE files: PCM 8-bit (unsigned) and 16-bit, or 32-bit float; mono or stereo. The
// header is read apart from the samples, so a clip knows its length without holding them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::wav {

enum class Encoding { Pcm8, Pcm16, Float32 };

struct Format {
  Encoding encoding = Encoding::Pcm16;
  int channels = 0;
  int frequency = 0;
  int bytesPerFrame = 0;
  std::uint64_t dataOffset = 0;  // of the first sample, from the file's start
  std::uint64_t frames = 0;      // whole frames in the data chunk

  double Seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// The file's start (`head`, `fileSize` bytes in all) and, when `head` is shorter than the
// file, the file to read further chunk headers from. False with `error` saying what is wrong:
// too short, not RIFF/WAVE, no "fmt " or "data" chunk, an unsupported format, no channels or
// rate, or a data chunk the file does not hold in full.
bool ReadHeader(std::string_view head, std::uint64_t fileSize, const std::filesystem::path& file, Format& format,
                std::string& error);

// The samples of `data` (the data chunk's bytes, `format.frames` whole frames) as floats in
// [-1, 1], interleaved.
std::vector<float> Decode(const Format& format, std::string_view data);

// A 16-bit PCM file of interleaved `samples` (clamped to [-1, 1]).
std::string EncodePcm16(const std::vector<float>& samples, int frequency, int channels);

// Appends `v` to `out` little-endian, as RIFF stores its numbers.
void AppendLe16(std::string& out, std::uint16_t v);
void AppendLe32(std::string& out, std::uint32_t v);

}  // namespace engine::wav
