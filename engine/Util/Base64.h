#pragma once
// Standard Base64 (RFC 4648 alphabet with "=" padding).
#include <optional>
#include <string>
#include <string_view>

#include "engine/Util/Bytes.h"

namespace engine::util {

class Base64 {
 public:
  static std::string Encode(const Bytes& bytes);
  static std::string Encode(std::string_view bytes);
  // nullopt on a character outside the alphabet, a wrong length or misplaced padding.
  // ASCII white space is skipped.
  static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace engine::util
