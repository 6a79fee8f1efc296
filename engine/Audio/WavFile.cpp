/*
 * Reads WAV headers apart from their samples, decodes sample bytes to floats and writes floats as
 * 16-bit files. ReadHeader walks the chunks through a Reader, lets ReadFmt check the format, and
 * stops at the data chunk with its offset and frame count. Decode needs the Format filled that
 * way, plus the bytes of the data chunk. EncodePcm16 works on its own.
 */
#include "engine/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine::wav {

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// Sound files carry a handful of chunks before their samples (format, facts, lists, cues); a
// header is not walked further than this.
constexpr std::size_t kMaxChunks = 1024;

// The caller makes sure that four bytes exist from `at`. Each goes through unsigned char first:
// where char is signed, 0x80 would widen to 0xFFFFFF80 and overwrite the higher bytes in the OR.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// Low byte first: 0x44 0xAC gives 0xAC44, which is 44100. Needs two bytes from `at`.
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

// Bytes of the file by offset: from the head when it holds them, else from the file, opened
// once on the first read past the head.
class Reader {
 public:
  // Keeps a view of the head and a reference to the path, so both must outlive the reader.
  Reader(std::string_view head, std::uint64_t size, const std::filesystem::path& file)
      : head_(head), size_(size), file_(file) {}
  std::optional<std::string> Read(std::uint64_t at, std::size_t n) {
    if (at + n > size_) return std::nullopt;
    // A read that straddles the head's end is taken whole from the file, not pieced together.
    if (at + n <= head_.size()) return std::string(head_.substr(static_cast<std::size_t>(at), n));
    if (file_.empty()) return std::nullopt;
    if (!in_.is_open()) in_.open(file_, std::ios::binary);
    // A failed read leaves failbit set, and seekg does nothing until it is cleared.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(at));
    std::string out(n, '\0');
    if (!in_.read(out.data(), static_cast<std::streamsize>(n))) return std::nullopt;
    return out;
  }

 private:
  std::string_view head_;
  std::uint64_t size_;
  const std::filesystem::path& file_;
  std::ifstream in_;
};

// On failure `format` may be partly filled, so callers must not use it then.
bool ReadFmt(std::string_view fmt, Format& format, std::string& error) {
  if (fmt.size() < 16) {
    error = "\"fmt \" chunk of " + std::to_string(fmt.size()) + " bytes (needs 16)";
    return false;
  }
  std::uint16_t tag = U16(fmt, 0);
  const int channels = U16(fmt, 2);
  const std::uint32_t rate = U32(fmt, 4);
  const int blockAlign = U16(fmt, 12);
  const int bits = U16(fmt, 14);
  if (tag == kTagExtensible) {
    // The sub-format starts at byte 24, and its first two bytes are needed, hence 26.
    if (fmt.size() < 26) {
      error = "extensible \"fmt \" chunk without its sub-format";
      return false;
    }
    tag = U16(fmt, 24);  // the first two bytes of the sub-format GUID name the format
  }
  if (channels == 0) {
    error = "zero channels";
    return false;
  }
  if (channels > 2) {
    error = std::to_string(channels) + " channels (only mono or stereo)";
    return false;
  }
  // The upper bound also keeps the rate within int for the cast below.
  if (rate == 0 || rate > 1000000) {
    error = rate == 0 ? "zero sample rate" : "sample rate " + std::to_string(rate) + " Hz";
    return false;
  }
  if (tag == kTagPcm && bits == 8) {
    format.encoding = Encoding::Pcm8;
  } else if (tag == kTagPcm && bits == 16) {
    format.encoding = Encoding::Pcm16;
  } else if (tag == kTagFloat && bits == 32) {
    format.encoding = Encoding::Float32;
  } else {
    error = "unsupported format (tag " + std::to_string(tag) + ", " + std::to_string(bits) +
            " bits): only PCM 8 or 16 bits and float 32 bits";
    return false;
  }
  format.channels = channels;
  format.frequency = static_cast<int>(rate);
  format.bytesPerFrame = channels * bits / 8;
  // Decode steps through tightly packed samples, so frames with padding are refused. Stereo at 16
  // bits must give 2 * 16 / 8 = 4.
  if (blockAlign != format.bytesPerFrame) {
    error = "block align " + std::to_string(blockAlign) + " for " + std::to_string(channels) + " channel(s) of " +
            std::to_string(bits) + " bits";
    return false;
  }
  return true;
}

}  // namespace

bool ReadHeader(std::string_view head, std::uint64_t fileSize, const std::filesystem::path& file, Format& format,
                std::string& error) {
  format = Format{};
  Reader reader(head, fileSize, file);
  const auto riff = reader.Read(0, 12);
  if (!riff) {
    error = "too short for a RIFF header (" + std::to_string(fileSize) + " bytes)";
    return false;
  }
  if (riff->compare(0, 4, "RIFF") != 0 || riff->compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFmt = false;
  std::uint64_t at = 12;
  for (std::size_t chunks = 0;; ++chunks) {
    if (chunks == kMaxChunks) {
      error = "more than " + std::to_string(kMaxChunks) + " chunks before the \"data\" chunk";
      return false;
    }
    const auto chunk = reader.Read(at, 8);
    if (!chunk) {
      // Running out of chunks ends the walk here. One to seven bytes left over are too few for a
      // chunk header and are reported as truncated.
      error = haveFmt ? "no \"data\" chunk" : "no \"fmt \" chunk";
      if (at + 8 > fileSize && at < fileSize) error += " (truncated chunk header)";
      return false;
    }
    const std::string id = chunk->substr(0, 4);
    const std::uint64_t size = U32(*chunk, 4);
    const std::uint64_t body = at + 8;
    if (id == "fmt ") {
      // ReadFmt looks no further than byte 25, so 64 bytes are plenty, and a huge declared size
      // cannot cause a huge allocation.
      const auto fmt = reader.Read(body, static_cast<std::size_t>(std::min<std::uint64_t>(size, 64)));
      if (!fmt) {
        error = "truncated \"fmt \" chunk";
        return false;
      }
      if (!ReadFmt(*fmt, format, error)) return false;
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) {
        error = "\"data\" chunk before the \"fmt \" chunk";
        return false;
      }
      // The chunk header was read in full, so body is at most fileSize and the subtraction in the
      // message cannot wrap below zero.
      if (body + size > fileSize) {
        error = "truncated: the data chunk declares " + std::to_string(size) + " bytes, the file holds " +
                std::to_string(fileSize - body);
        return false;
      }
      format.dataOffset = body;
      // The division drops a partial last frame: 10 bytes at 4 per frame make 2 frames. ReadFmt
      // has passed by now, so the divisor is at least 1.
      format.frames = size / static_cast<std::uint64_t>(format.bytesPerFrame);
      return true;
    }
    // A chunk at 12 with size 5 has its body at 20 and the next chunk at 26. Chunks with other ids
    // are skipped the same way.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
}

std::vector<float> Decode(const Format& format, std::string_view data) {
  const std::size_t count = static_cast<std::size_t>(format.frames) * static_cast<std::size_t>(format.channels);
  // Starts as zeros, so samples that `data` is too short to hold stay silent.
  std::vector<float> out(count);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t have = data.size();
  for (std::size_t i = 0; i < count; ++i) {
    switch (format.encoding) {
      case Encoding::Pcm8:
        // Unsigned bytes centre on 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
        if (i < have) out[i] = (static_cast<float>(p[i]) - 128.0f) / 128.0f;
        break;
      case Encoding::Pcm16:
        // The cast to int16_t restores the sign: bytes 0x00 0x80 make 0x8000, which is -32768 and
        // so -1.
        if (2 * i + 1 < have)
          out[i] = static_cast<float>(static_cast<std::int16_t>(p[2 * i] | p[2 * i + 1] << 8)) / 32768.0f;
        break;
      case Encoding::Float32:
        if (4 * i + 3 < have) {
          const std::uint32_t bits = U32(data, 4 * i);
          float f;
          // Copies the bit pattern; a cast would convert the integer's value instead.
          std::memcpy(&f, &bits, sizeof f);
          // NaN and infinities become silence, so they cannot spread through the mix.
          out[i] = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        }
        break;
    }
  }
  return out;
}

void AppendLe16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void AppendLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string EncodePcm16(const std::vector<float>& samples, int frequency, int channels) {
  std::string out;
  const auto put32 = [&](std::uint32_t v) { AppendLe32(out, v); };
  const auto put16 = [&](std::uint16_t v) { AppendLe16(out, v); };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte start: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. Two samples give 36 + 4 = 40.
  put32(36 + dataBytes);
  out += "WAVEfmt ";
  put32(16);
  put16(kTagPcm);
  put16(static_cast<std::uint16_t>(channels));
  put32(static_cast<std::uint32_t>(frequency));
  // Bytes per second, at two bytes per sample: 44100 Hz stereo gives 176400.
  put32(static_cast<std::uint32_t>(frequency * channels * 2));
  put16(static_cast<std::uint16_t>(channels * 2));
  put16(16);
  out += "data";
  put32(dataBytes);
  for (float s : samples) {
    const float c = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 within int16_t, where 32768 would not fit. Decode divides by
    // 32768, so a full-scale sample comes back as about 0.99997.
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}

}  // namespace engine::wav
