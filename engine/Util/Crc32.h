#pragma once
// CRC-32 (the zip/PNG polynomial) over zlib.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::util {

class Crc32 {
 public:
  static std::uint32_t Compute(const void* data, std::size_t size);
  static std::uint32_t Compute(std::string_view bytes) { return Compute(bytes.data(), bytes.size()); }
  // Continues a running value (start from 0).
  static std::uint32_t Update(std::uint32_t crc, const void* data, std::size_t size);
};

}  // namespace engine::util
