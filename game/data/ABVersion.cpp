/*
 * Lays the files of one numbered variant over the standard ones. The stored kindOfVersion picks
 * the variant, while the static path functions take the number as an argument and use no state of
 * the object. overWriteCfg works on the configuration folder and overWriteAB on the folders
 * directly under the persistent root. Both replace file by file through CopyReplacing and go on
 * after a failed copy.
 */
#include "game/data/ABVersion.h"

#include <filesystem>

#include "engine/Core/Log.h"
#include "engine/Storage/AtomicFile.h"
#include "game/data/DeviceInfo.h"

namespace KT::Data {

namespace fs = std::filesystem;

namespace {

std::string Root() {
  std::string root = DeviceInfo::PersistRootPath();
  // Callers append names directly, so the slash must be there. An empty root stays empty, as "/"
  // would point at the root of the file system.
  if (!root.empty() && root.back() != '/') root += '/';
  return root;
}

// Copies `from` over `to` through a temporary file and a rename.
bool CopyReplacing(const fs::path& from, const fs::path& to) {
  std::string error;
  auto bytes = engine::storage::AtomicFile::Read(from.string(), &error);
  // Nothing is written unless the read succeeded, and error holds the text of the step that
  // failed.
  if (bytes && engine::storage::AtomicFile::Write(to.string(), *bytes, &error)) return true;
  engine::Log::Error("ABVersion: could not copy " + from.string() + " to " + to.string() + ": " + error);
  return false;
}

}  // namespace

std::string ABVersion::defaultCfgPath() { return Root() + "ReadWritePath/Config/"; }
std::string ABVersion::verCfgPath() { return Root() + "ReadWritePath/v"; }
std::string ABVersion::streamingPath() { return Root(); }

bool ABVersion::existABVersionDir(const std::string& folder, std::int32_t variant) {
  std::error_code ec;
  // folder is a prefix, not a parent: "…/v" with variant 2 tests "…/v2". Variants of 0 or less
  // have no folder, and a failed check counts as absent.
  return variant > 0 && fs::is_directory(folder + std::to_string(variant), ec);
}

std::optional<std::string> ABVersion::abVerPath(const std::string& folder, std::int32_t variant) {
  if (!existABVersionDir(folder, variant)) return std::nullopt;
  return folder + std::to_string(variant);
}

bool ABVersion::needOverwrite(std::int32_t variant) { return existABVersionDir(verCfgPath(), variant); }

std::string ABVersion::abVerCfgPath(std::int32_t variant) {
  // Without a folder for the variant this is the standard configuration folder itself.
  return abVerPath(verCfgPath(), variant).value_or(defaultCfgPath());
}

bool ABVersion::overWriteCfg() const {
  if (!needOverwrite(_myVer)) return true;
  const fs::path from = abVerCfgPath(_myVer);
  const fs::path to = defaultCfgPath();
  std::error_code ec;
  fs::create_directories(to, ec);
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (!entry.is_regular_file()) continue;
    // The copy stands before && ok, so it runs even when an earlier file failed.
    ok = CopyReplacing(entry.path(), to / entry.path().filename()) && ok;
  }
  if (ec) {
    engine::Log::Error("ABVersion: could not list " + from.string() + ": " + ec.message());
    return false;
  }
  return ok;
}

bool ABVersion::overWriteAB() const {
  std::error_code ec;
  bool ok = true;
  std::string sub = "v";
  sub += std::to_string(_myVer);
  for (const auto& folder : fs::directory_iterator(Root(), ec)) {
    if (!folder.is_directory()) continue;
    const fs::path variant = folder.path() / sub;
    // Folders without a subfolder for this variant keep their files as they are.
    if (!fs::is_directory(variant)) continue;
    for (const auto& f : fs::directory_iterator(variant, ec))
      if (f.is_regular_file() && f.path().extension() == ".ab")
        ok = CopyReplacing(f.path(), folder.path() / f.path().filename()) && ok;
  }
  return ok && !ec;
}

void ABVersion::calculate() {
  _myVer = 0;
  if (_numOfVerKinds >= 2 && !_uuid.empty()) {
    int sum = 0;
    // unsigned char keeps each byte from 0 to 255, so the remainder is never negative. The sum
    // ignores the order of the characters.
    for (unsigned char c : _uuid) sum += c;
    _myVer = sum % _numOfVerKinds;
  }
}

}  // namespace KT::Data
