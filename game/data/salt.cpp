/*
 * Provides the salt bytes by reading the salt file when a regular file is at saltPath, and
 * otherwise by drawing random bytes and writing them there. The choice is made again at each
 * getSalt call, since no copy is kept here. Failures of reading or writing are logged and not
 * passed on, so a caller gets SALT_LENGTH bytes back from a read in either case.
 */
#include "game/data/salt.h"

#include <filesystem>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Util/SecureRandom.h"
#include "game/data/DeviceInfo.h"

using engine::util::Bytes;

std::string salt::saltPath() { return DeviceInfo::PersisitFullPath(SALT_NAME); }

Bytes salt::getSalt() { return isSaltExist() ? readSalt() : generateSalt(); }

bool salt::isSaltExist() {
  std::error_code ec;
  return std::filesystem::is_regular_file(saltPath(), ec);
}

Bytes salt::generateSalt() {
  Bytes bytes = engine::util::SecureRandom::Generate(SALT_LENGTH);
  std::string error;
  const std::string path = saltPath();
  // The view carries its length, so a zero byte among the random ones does not cut the data short.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!engine::storage::AtomicFile::Write(path, data, &error))
    engine::Log::Error("salt: cannot write " + path + " (" + error +
                       "); records enciphered in this run will not be readable after a restart");
  return bytes;
}

Bytes salt::readSalt() {
  Bytes out(SALT_LENGTH, 0);
  const std::string path = saltPath();
  std::string error;
  auto text = engine::storage::AtomicFile::Read(path, &error);
  if (!text) {
    engine::Log::Error("salt: cannot read " + path + " (" + error + "); using a zero salt");
    return out;
  }
  // Copies at most SALT_LENGTH bytes: a file of 20 gives its first 14, a file of 10 fills out[0]
  // to out[9].
  const std::size_t n = text->size() < SALT_LENGTH ? text->size() : SALT_LENGTH;
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((*text)[i]);
  if (text->size() < SALT_LENGTH)
    engine::Log::Warning("salt: " + path + " holds " + std::to_string(text->size()) + " of " +
                         std::to_string(SALT_LENGTH) + " bytes; the rest are 0");
  return out;
}
