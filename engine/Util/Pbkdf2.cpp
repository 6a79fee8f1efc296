/*
 * Derives key bytes by handing password, salt and round count to OpenSSL.
 */
#include "engine/Util/Pbkdf2.h"

#include <openssl/evp.h>

namespace engine::util {

Bytes Pbkdf2::HmacSha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length) {
  if (iterations < 1 || length == 0) return {};
  Bytes out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                        out.data()) != 1) {
    // An OpenSSL failure looks the same to the caller as refused arguments: an empty buffer, not a
    // partial key.
    return {};
  }
  return out;
}

}  // namespace engine::util
