#pragma once
// The per-device salt of the saved-data cipher: 14 raw bytes in "salt.bin" of the persistent
// data folder, made once from cryptographic random bytes and read at every later start.
#include <cstddef>
#include <string>

#include "engine/Util/Bytes.h"

class salt {
 public:
  static constexpr const char* SALT_NAME = "salt.bin";
  static constexpr std::size_t SALT_LENGTH = 14;

  static std::string saltPath();
  // readSalt when the file exists, else generateSalt.
  static engine::util::Bytes getSalt();
  static bool isSaltExist();
  // 14 fresh random bytes, written to a new "salt.bin". A failed write is logged; the bytes
  // still serve this run (records written with them cannot be read after a restart).
  static engine::util::Bytes generateSalt();
  // 14 bytes from the start of the file; a shorter file leaves the rest 0 (logged).
  static engine::util::Bytes readSalt();
};
