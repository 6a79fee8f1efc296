#include "engine/Util/Crc32.h"

#include <zlib.h>

namespace engine::util {

std::uint32_t Crc32::Update(std::uint32_t crc, const void* data, std::size_t size) {
  const auto* p = static_cast<const Bytef*>(data);
  // zlib takes uInt lengths; feed huge buffers in pieces.
  while (size > 0) {
    uInt n = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
    crc = static_cast<std::uint32_t>(crc32(crc, p, n));
    p += n;
    size -= n;
  }
  return crc;
}

std::uint32_t Crc32::Compute(const void* data, std::size_t size) { return Update(0, data, size); }

}  // namespace engine::util
