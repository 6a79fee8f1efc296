#pragma once
// PBKDF2 key derivation with HMAC-SHA1 (OpenSSL).
#include <string_view>

#include "engine/Util/Bytes.h"

namespace engine::util {

class Pbkdf2 {
 public:
  // `length` bytes derived from the password's bytes and the salt; empty on failure
  // (iterations < 1 or length 0).
  static Bytes HmacSha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length);
};

}  // namespace engine::util
