/*
 * Encrypts text to Base64 and back, deriving the key anew on each call from the shared secret and
 * the current salt. Encryption puts a length-prefixed IV before the cipher text; decryption uses
 * ReadByteArray to take that IV off and treats the rest as the body. Both directions need the same
 * secret and salt, so SetSalt has to run before the first call, and changing the salt later makes
 * earlier texts undecryptable.
 */
#include "game/data/Crypto.h"

#include <cstdint>
#include <mutex>

#include "engine/Util/Aes256Cbc.h"
#include "engine/Util/Base64.h"
#include "engine/Util/Pbkdf2.h"
#include "engine/Util/SecureRandom.h"
#include "game/core/RunState.h"

using engine::util::Bytes;

namespace {

// The run's salt; the worker thread may read it while the main thread sets it.
struct Salt {
  std::mutex m;
  Bytes salt;
};
std::mutex& SaltMutex() { return RunState::Get<Salt>().m; }
Bytes& CurrentSalt() { return RunState::Get<Salt>().salt; }

// The nullopt converts to whichever optional the caller returns, so one helper serves both text
// and byte results. A null error pointer just drops the message.
std::nullopt_t Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

std::string MissingArgument(const char* name) {
  return std::string("Value cannot be null or empty: ") + name;
}

// Wipes the key when the scope ends, on every path.
struct KeyGuard {
  Bytes key;
  ~KeyGuard() { Crypto::Wipe(key); }
};

}  // namespace

void Crypto::Wipe(Bytes& bytes) {
  // Writing through volatile keeps the compiler from dropping stores to memory that is about to be
  // released. The clear comes last because the loop needs the size.
  volatile std::uint8_t* p = bytes.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
  bytes.clear();
}

void Crypto::SetSalt(Bytes salt) {
  std::lock_guard lock(SaltMutex());
  CurrentSalt() = std::move(salt);
}

Bytes Crypto::GetSalt() {
  std::lock_guard lock(SaltMutex());
  // Returns a copy made under the lock, so the slow key derivation runs without holding it.
  return CurrentSalt();
}

std::optional<std::string> Crypto::EncryptStringAES(std::string_view plainText, std::string_view sharedSecret,
                                                    std::string* error) {
  if (plainText.empty()) return Fail(error, MissingArgument("plainText"));
  if (sharedSecret.empty()) return Fail(error, MissingArgument("sharedSecret"));
  KeyGuard guard{engine::util::Pbkdf2::HmacSha1(sharedSecret, GetSalt(), ITERATIONS, KEY_LENGTH)};
  if (guard.key.size() != KEY_LENGTH) return Fail(error, "key derivation failed");
  // A fresh IV makes equal plain texts encrypt to different results.
  const Bytes iv = engine::util::SecureRandom::Generate(IV_LENGTH);
  auto body = engine::util::Aes256Cbc::Encrypt(guard.key, iv, engine::util::ToBytes(plainText));
  if (!body) return Fail(error, "encryption failed");
  Bytes out;
  out.reserve(4 + iv.size() + body->size());
  const auto n = static_cast<std::uint32_t>(iv.size());
  // Lowest byte first, whatever the machine's byte order: 16 is written as 10 00 00 00 in hex. A
  // 5-byte text pads to 16, so the whole is 4 + 16 + 16 = 36 bytes, or 48 Base64 characters.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  out.insert(out.end(), iv.begin(), iv.end());
  out.insert(out.end(), body->begin(), body->end());
  return engine::util::Base64::Encode(out);
}

std::optional<std::string> Crypto::DecryptStringAES(std::string_view cipherText,
                                                    std::string_view sharedSecret, std::string* error) {
  if (cipherText.empty()) return Fail(error, MissingArgument("cipherText"));
  if (sharedSecret.empty()) return Fail(error, MissingArgument("sharedSecret"));
  auto bytes = engine::util::Base64::Decode(cipherText);
  if (!bytes) return Fail(error, "The input is not a valid Base-64 string");
  std::size_t offset = 0;
  auto iv = ReadByteArray(*bytes, offset, error);
  if (!iv) return std::nullopt;
  // Checked before the key derivation, so malformed input fails without paying for the iterations.
  if (iv->size() != IV_LENGTH)
    return Fail(error, "Specified initialization vector (IV) does not match the block size");
  KeyGuard guard{engine::util::Pbkdf2::HmacSha1(sharedSecret, GetSalt(), ITERATIONS, KEY_LENGTH)};
  if (guard.key.size() != KEY_LENGTH) return Fail(error, "key derivation failed");
  // After a 16-byte IV the offset is 20, where the cipher text begins.
  const Bytes body(bytes->begin() + static_cast<std::ptrdiff_t>(offset), bytes->end());
  auto plain = engine::util::Aes256Cbc::Decrypt(guard.key, *iv, body);
  // A wrong secret or salt normally shows up here, as the decrypted padding then rarely fits.
  if (!plain) return Fail(error, "Padding is invalid and cannot be removed");
  return engine::util::ToString(*plain);
}

std::optional<Bytes> Crypto::ReadByteArray(const Bytes& stream, std::size_t& offset, std::string* error) {
  // The first test keeps the unsigned subtraction from wrapping when the offset lies past the end.
  if (offset > stream.size() || stream.size() - offset < 4)
    return Fail(error, "Stream did not contain properly formatted byte array");
  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i)
    raw |= static_cast<std::uint32_t>(stream[offset + static_cast<std::size_t>(i)]) << (8 * i);
  const auto length = static_cast<std::int32_t>(raw);
  const std::size_t remaining = stream.size() - offset - 4;
  if (length < 0 || static_cast<std::size_t>(length) > remaining)
    return Fail(error, "Did not read byte array properly");
  const auto begin = stream.begin() + static_cast<std::ptrdiff_t>(offset + 4);
  Bytes out(begin, begin + length);
  // Advanced only on success; after a failure the offset still points at the length.
  offset += 4 + static_cast<std::size_t>(length);
  return out;
}
