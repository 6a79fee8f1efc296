#pragma once
// Damaged zip archives for tests and benchmarks: an archive's bytes with the uncompressed size
// of every entry rewritten in both its local and its central header, as a damaged or hostile
// file would claim.
#include <cstdint>
#include <cstring>
#include <string>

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

}  // namespace testsupport
