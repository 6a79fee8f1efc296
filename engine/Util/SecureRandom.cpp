/*
 * Fills a new buffer from OpenSSL's generator; a count of zero skips the call.
 */
#include "engine/Util/SecureRandom.h"

#include <openssl/rand.h>

#include <cstdlib>

namespace engine::util {

Bytes SecureRandom::Generate(std::size_t count) {
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) std::abort();
  return out;
}

}  // namespace engine::util
