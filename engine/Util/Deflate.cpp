/*
 * Compresses and inflates whole buffers through zlib. Compression runs in a single call into a
 * buffer sized beforehand; inflation cannot know its output size, so it loops over a fixed chunk
 * and checks the cap before each append.
 */
#include "engine/Util/Deflate.h"

#include <zlib.h>

namespace engine::util {

Bytes Deflate::Compress(const Bytes& data, int level) {
  z_stream zs{};
  // Negative window bits select a raw stream with a 32 KB window; the inflating side passes the
  // same value.
  if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 16);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  std::size_t produced = zs.total_out;
  deflateEnd(&zs);
  // An empty result means failure, since even empty input compresses to a few bytes.
  if (rc != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

std::optional<Bytes> Deflate::Decompress(const Bytes& data, std::size_t maxOutput) {
  z_stream zs{};
  if (inflateInit2(&zs, -15) != Z_OK) return std::nullopt;
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  Bytes out;
  unsigned char chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof(chunk);
    rc = inflate(&zs, Z_NO_FLUSH);
    // Truncated input often ends here, as zlib reports Z_BUF_ERROR when it can make no progress.
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&zs);
      return std::nullopt;
    }
    std::size_t got = sizeof(chunk) - zs.avail_out;
    if (out.size() + got > maxOutput) {
      inflateEnd(&zs);
      return std::nullopt;
    }
    out.insert(out.end(), chunk, chunk + got);
    if (rc == Z_OK && got == 0 && zs.avail_in == 0) {  // input ended before the stream did
      inflateEnd(&zs);
      return std::nullopt;
    }
  }
  inflateEnd(&zs);
  return out;
}

}  // namespace engine::util
