/*
 * Unpacks text in two stages, Base64 decoding and then bounded inflation, and turns the bytes into
 * text only after both have succeeded.
 */
#include "game/loading/Deflate.h"

#include "engine/Core/Log.h"
#include "engine/Util/Base64.h"
#include "engine/Util/Deflate.h"
#include "engine/Util/Utf8.h"

namespace KT::Util {

std::optional<std::string> Deflate::Decompress(std::string_view text, std::size_t maxBytes) {
  const std::optional<engine::util::Bytes> packed = engine::util::Base64::Decode(text);
  if (!packed) {
    engine::Log::Error("Deflate: the packed text is not Base64 (" + std::to_string(text.size()) +
                       " characters)");
    return std::nullopt;
  }
  const std::optional<engine::util::Bytes> bytes = engine::util::Deflate::Decompress(*packed, maxBytes);
  if (!bytes) {
    engine::Log::Error("Deflate: the packed text (" + std::to_string(packed->size()) +
                       " bytes) is a damaged Deflate stream or unpacks to more than " +
                       std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  // The size limit was applied to the inflated bytes before malformed sequences are replaced, so
  // the returned text is not itself measured against maxBytes.
  return engine::util::Utf8::Sanitize(engine::util::ToString(*bytes));
}

}  // namespace KT::Util
