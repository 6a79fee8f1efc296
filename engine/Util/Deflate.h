#pragma once
// Raw Deflate streams (no zlib or gzip header) over zlib.
#include <optional>

#include "engine/Util/Bytes.h"

namespace engine::util {

class Deflate {
 public:
  // Level 0-9, -1 for zlib's default.
  static Bytes Compress(const Bytes& data, int level = -1);
  // The inflated bytes; nullopt on a damaged or truncated stream, or when the output would
  // pass `maxOutput` bytes (a guard against inflation bombs).
  static std::optional<Bytes> Decompress(const Bytes& data, std::size_t maxOutput);
};

}  // namespace engine::util
