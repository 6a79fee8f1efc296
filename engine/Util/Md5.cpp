/*
 * Hashes a buffer in one OpenSSL call and writes each digest byte as two hex digits, high nibble
 * first, so 0x0A becomes "0a".
 */
#include "engine/Util/Md5.h"

#include <openssl/evp.h>

namespace engine::util {

std::string Md5Hex(const void* data, std::size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data, size, digest, &len, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

}  // namespace engine::util
