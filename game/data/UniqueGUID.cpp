/*
 * Supplies the install's id as an MD5 digest and remembers it in _unique after the first request.
 * That request either digests the stored text or, when the file is not there, makes a GUID text,
 * tries to save it and digests it. The file holds the text and not the digest, so both routes hash
 * the same bytes and give the same id on a later start.
 */
#include "game/data/UniqueGUID.h"

#include <filesystem>
#include <fstream>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Util/Guid.h"
#include "game/core/MessageDigest_Algorithm.h"
#include "game/core/Singleton.h"
#include "game/data/DeviceInfo.h"

// The id belongs to one run: a new run makes a new UniqueGUID, which reads the file again.
UniqueGUID& UniqueGUID::getInstance() { return Singleton<UniqueGUID>::Instance(); }

void UniqueGUID::StartRun() { Singleton<UniqueGUID>::Make(); }

std::string UniqueGUID::UNIQUE_PATH() const { return DeviceInfo::PersisitFullPath(UNIQUE_NAME); }

bool UniqueGUID::isExist() const {
  std::error_code ec;
  const std::string path = UNIQUE_PATH();
  return !path.empty() && std::filesystem::exists(path, ec);
}

// An existing file that cannot be read takes the middle branch, where a fresh id goes to _unique
// without touching the file; GenerateUniqueIdentify would truncate it.
std::string UniqueGUID::getUniqueIdetify() {
  if (!_unique.empty()) return _unique;
  if (isExist()) {
    if (auto read = ReadUniqueIdentify()) {
      _unique = *read;
    } else {
      engine::Log::Error(std::string("UniqueGUID: ") + UNIQUE_NAME +
                         " cannot be read; using an id for this run only (the file is left as it is)");
      _unique = MessageDigest_Algorithm::getMd5Hash(engine::util::Guid::NewText());
    }
  } else {
    _unique = GenerateUniqueIdentify();
  }
  return _unique;
}

std::optional<std::string> UniqueGUID::ReadUniqueIdentify() const {
  const std::string path = UNIQUE_PATH();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string text;
  char block[UNIQUELENGTH];
  // The gcount test keeps the short last block, for which read itself reports failure: 40 bytes
  // arrive as 32 and then 8, and the next pass gets 0 and ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0)
    text.append(block, static_cast<std::size_t>(in.gcount()));
  if (in.bad() || !in.eof()) return std::nullopt;
  return MessageDigest_Algorithm::getMd5Hash(text);
}

std::string UniqueGUID::GenerateUniqueIdentify() const {
  const std::string text = engine::util::Guid::NewText();
  if (!saveToFile(text))
    engine::Log::Error(std::string("UniqueGUID: ") + UNIQUE_NAME +
                       " cannot be written; using an id for this run only");
  return MessageDigest_Algorithm::getMd5Hash(text);
}

bool UniqueGUID::saveToFile(const std::string& text) const {
  const std::string path = UNIQUE_PATH();
  if (path.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing before the state is tested lets a write error held back by buffering show up in the
  // result.
  out.flush();
  return static_cast<bool>(out);
}
