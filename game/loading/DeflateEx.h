#pragma once
// Both ways between UTF-8 text and Base64 of raw Deflate data (no zlib header); unpacking
// follows KT::Util::Deflate, with its bound on the inflated size.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/loading/Deflate.h"

namespace KT::Util {

class DeflateEx {
 public:
  // The text's UTF-8 bytes, raw Deflate at zlib's default level, as Base64.
  static std::string Compress(std::string_view text);
  // As Deflate::Decompress.
  static std::optional<std::string> Decompress(std::string_view text,
                                               std::size_t maxBytes = Deflate::MAX_TEXT_BYTES);
};

}  // namespace KT::Util
