#pragma once
// Zip archives for tests and benchmarks: an archive's bytes with the uncompressed size of
// every entry rewritten in both its local and its central header, as a damaged or hostile
// file would claim; entries of bytes that do not compress, for archives of a chosen size.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Util/Zip.h"

namespace testsupport {

inline std::string WithDeclaredSize(std::string zip, std::uint32_t declared) {
  auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((declared >> (8 * i)) & 0xff);
  };
  for (std::size_t at = 0; at + 30 <= zip.size(); ++at) {
    if (std::memcmp(&zip[at], "PK\3\4", 4) == 0) put(at + 22);  // local header
    if (std::memcmp(&zip[at], "PK\1\2", 4) == 0) put(at + 24);  // central directory
  }
  return zip;
}

// `count` entries "<prefix><i><suffix>" of `size` bytes each that deflate does not shrink
// (a fixed xorshift sequence), so an archive of them is about count * size bytes.
inline std::vector<engine::util::Zip::Entry> IncompressibleEntries(const std::string& prefix,
                                                                   const std::string& suffix, int count,
                                                                   std::size_t size) {
  std::vector<engine::util::Zip::Entry> out;
  std::uint64_t x = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < count; ++i) {
    engine::util::Zip::Entry e{prefix + std::to_string(i) + suffix, {}};
    e.data.resize(size);
    for (auto& b : e.data) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      b = static_cast<std::uint8_t>(x >> 56);
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace testsupport
