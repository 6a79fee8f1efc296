/*
 * Packs text by deflating its bytes before the Base64 step, and hands unpacking to Deflate so both
 * classes share the same checks.
 */
#include "game/loading/DeflateEx.h"

#include "engine/Util/Base64.h"
#include "engine/Util/Deflate.h"

namespace KT::Util {

std::string DeflateEx::Compress(std::string_view text) {
  return engine::util::Base64::Encode(engine::util::Deflate::Compress(engine::util::ToBytes(text)));
}

std::optional<std::string> DeflateEx::Decompress(std::string_view text, std::size_t maxBytes) {
  return Deflate::Decompress(text, maxBytes);
}

}  // namespace KT::Util
