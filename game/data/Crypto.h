#pragma once
// The saved-data cipher: AES-256-CBC with PKCS#7 padding under a key derived by
// PBKDF2-HMAC-SHA1 (1000 iterations, 32 bytes) from the pass phrase and the current salt.
// Cipher text = Base64 of [int32 LE IV length (16)][IV, fresh random bytes][cipher text].
// Static; the salt is set once at start-up by the record store before any use. Failures are
// values: nullopt with the reason in `error` (an argument failure names "plainText",
// "cipherText" or "sharedSecret"). Never logs, and never puts the pass phrase in a message.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Util/Bytes.h"

class Crypto {
 public:
  static constexpr int ITERATIONS = 1000;
  static constexpr std::size_t KEY_LENGTH = 32;
  static constexpr std::size_t IV_LENGTH = 16;

  static std::optional<std::string> EncryptStringAES(std::string_view plainText,
                                                     std::string_view sharedSecret,
                                                     std::string* error = nullptr);
  static std::optional<std::string> DecryptStringAES(std::string_view cipherText,
                                                     std::string_view sharedSecret,
                                                     std::string* error = nullptr);
  // Reads a 4-byte little-endian length L at `offset`, then L bytes, advancing `offset`. A
  // negative L or one past the end of the stream is refused.
  static std::optional<engine::util::Bytes> ReadByteArray(const engine::util::Bytes& stream,
                                                          std::size_t& offset, std::string* error = nullptr);

  static void SetSalt(engine::util::Bytes salt);
  static engine::util::Bytes GetSalt();

  // Overwrites key material so it does not linger in freed memory.
  static void Wipe(engine::util::Bytes& bytes);
};
