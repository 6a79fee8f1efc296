#pragma once
// Text packed as Base64 of raw Deflate data (no zlib header), unpacked to UTF-8 text. The
// packed text may come from outside the game, so its inflated size is bounded and a bad
// Base64 text or Deflate stream is an error value, never a partial text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace KT::Util {

class Deflate {
 public:
  // Inflated bytes a text may unpack to; more is refused as a damaged or hostile stream.
  static constexpr std::size_t MAX_TEXT_BYTES = std::size_t(16) << 20;

  // The unpacked text (malformed UTF-8 replaced), or nullopt, logged, when the text is not
  // Base64, the stream is damaged or truncated, or it inflates past `maxBytes`.
  static std::optional<std::string> Decompress(std::string_view text, std::size_t maxBytes = MAX_TEXT_BYTES);
};

}  // namespace KT::Util
