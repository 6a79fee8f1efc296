#pragma once
// The byte buffer type the utilities take and give.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::util {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace engine::util
