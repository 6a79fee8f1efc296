/*
 * Reads the archive into memory as a list of entries, then turns each file entry into a path under
 * the target folder and writes it there.
 */
#include "game/loading/UnZipClass.h"

#include <filesystem>

#include "engine/Core/Log.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Util/Zip.h"

namespace KT::Util {

namespace fs = std::filesystem;

namespace {

void EraseAll(std::string& text, const std::string& part) {
  // An empty part would match at every position and erase nothing, so the loop would never end.
  if (part.empty()) return;
  // The search resumes at the cut, which catches neighbouring repeats: "a/b/b/c" without "b/"
  // becomes "a/b/c", then "a/c".
  for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos))
    text.erase(pos, part.size());
}

bool WriteEntry(const fs::path& target, const engine::util::Bytes& data) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  if (engine::storage::AtomicFile::Write(target.string(), bytes, &error)) return true;
  engine::Log::Error("UnZip: could not write " + target.string() + ": " + error);
  return false;
}

}  // namespace

bool UnZipClass::UnZip(const std::string& zipFile, const std::string& targetFolder,
                       const std::string& exclude) {
  std::string error;
  auto entries = engine::util::Zip::ReadAll(zipFile, &error);
  if (!entries) {
    engine::Log::Error("UnZip: " + zipFile + " refused: " + error);
    return false;
  }
  bool ok = true;
  for (const auto& entry : *entries) {
    if (entry.IsDirectory() || fs::path(entry.name).filename().empty()) continue;
    std::string target = (fs::path(targetFolder) / entry.name).generic_string();
    if (!exclude.empty()) EraseAll(target, exclude + "/");
    // WriteEntry stands left of the && so that later entries are still written after one has
    // failed, while the result stays false.
    ok = WriteEntry(target, entry.data) && ok;
  }
  return ok;
}

}  // namespace KT::Util
