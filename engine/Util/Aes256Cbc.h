#pragma once
// AES-256 in CBC mode with PKCS#7 padding over OpenSSL. Stateless; keys are 32 bytes and
// initialisation vectors 16. Failures (wrong key or IV size, bad padding) are values.
#include <optional>

#include "engine/Util/Bytes.h"

namespace engine::util {

class Aes256Cbc {
 public:
  static constexpr std::size_t KEY_SIZE = 32;
  static constexpr std::size_t IV_SIZE = 16;
  static constexpr std::size_t BLOCK_SIZE = 16;

  // Cipher text, a multiple of 16 bytes; nullopt when the key or IV has the wrong size.
  static std::optional<Bytes> Encrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
  // Plain text; nullopt on a wrong key or IV size, a length that is not whole blocks, or
  // padding that does not check (wrong key or damaged text).
  static std::optional<Bytes> Decrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);
};

}  // namespace engine::util
