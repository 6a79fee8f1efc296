#pragma once
// MD5 digests as lower-case hex text.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::util {

std::string Md5Hex(const void* data, std::size_t size);
inline std::string Md5Hex(std::string_view text) { return Md5Hex(text.data(), text.size()); }

}  // namespace engine::util
