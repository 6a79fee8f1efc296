#pragma once
// Gzip bodies for tests of compressed web replies: `repeat` copies of `chunk`, compressed as
// a stream, so a small body that inflates to a large one is made without holding the large one.
#include <zlib.h>

#include <string>

namespace testsupport {

inline std::string Gzip(const std::string& chunk, std::size_t repeat = 1) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // gzip wrapper
  std::string out;
  char buffer[1 << 16];
  for (std::size_t i = 0; i <= repeat; ++i) {
    const bool last = i == repeat;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    z.avail_in = last ? 0 : static_cast<uInt>(chunk.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

}  // namespace testsupport
