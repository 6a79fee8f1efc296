#pragma once
// Copies one stream into another through a buffer the caller owns, so a copy of any length
// uses no more memory than that buffer.
#include <cstddef>
#include <iosfwd>
#include <span>

namespace KT::Util {

class StreamUtils {
 public:
  // Smallest buffer accepted.
  static constexpr std::size_t MIN_BUFFER = 128;

  // Reads `source` into `buffer` and writes what each read gave to `destination` until a read
  // gives nothing, then flushes `destination`. True when every byte read was written and the
  // flush succeeded; false (logged) on a read or write failure. A null stream or a buffer of
  // fewer than MIN_BUFFER bytes is a caller's mistake: std::invalid_argument, nothing copied.
  static bool Copy(std::istream* source, std::ostream* destination, std::span<char> buffer);
};

}  // namespace KT::Util
