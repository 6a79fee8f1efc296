#pragma once
// UTF-8 decoding and encoding. Malformed input (bad lead bytes, truncated or over-long
// sequences, surrogates, values past U+10FFFF) decodes to U+FFFD per maximal bad
// subsequence, so text from files never fails to decode.
#include <string>
#include <string_view>

namespace engine::util {

class Utf8 {
 public:
  static constexpr char32_t REPLACEMENT = 0xFFFD;
  static std::u32string Decode(std::string_view bytes);
  static std::string Encode(std::u32string_view text);
  static void Append(std::string& out, char32_t c);
  // The input with every malformed sequence replaced: always valid UTF-8. A leading
  // byte-order mark is kept as it is.
  static std::string Sanitize(std::string_view bytes);
  static bool IsValid(std::string_view bytes);
};

}  // namespace engine::util
