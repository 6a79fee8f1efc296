#pragma once
// Helpers on an in-memory byte stream (a byte vector written at its end).
#include <cstddef>
#include <cstdint>
#include <vector>

class MemoryStreamExtensions {
 public:
  using Stream = std::vector<std::uint8_t>;
  // Writes bytes[0, count).
  static void Append(Stream& stream, const std::uint8_t* bytes, std::size_t count) {
    stream.insert(stream.end(), bytes, bytes + count);
  }
  // Writes bytes[offset, offset + count).
  static void Append(Stream& stream, const std::uint8_t* bytes, std::size_t offset, std::size_t count) {
    stream.insert(stream.end(), bytes + offset, bytes + offset + count);
  }
  static void Clear(Stream& stream) { stream.clear(); }
};
