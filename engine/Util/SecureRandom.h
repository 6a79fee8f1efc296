#pragma once
// Cryptographic random bytes from the operating system through OpenSSL. Never seeded by the
// run's seed source: salts, IVs and device ids must differ between runs.
#include "engine/Util/Bytes.h"

namespace engine::util {

class SecureRandom {
 public:
  // `count` random bytes. The OS source failing is a fatal condition for key material, so it
  // aborts rather than hand out predictable bytes.
  static Bytes Generate(std::size_t count);
};

}  // namespace engine::util
