/*
 * Gathers file contents in memory as named entries and passes them to the zip writer in one call.
 * Both entry points read through ReadBlocks and finish in WriteArchive, so a failed read or
 * listing returns before the writer is reached. The folder variant also filters and sorts its
 * entries by their archive names.
 */
#include "game/loading/ZipClass.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Util/Zip.h"

namespace KT::Util {

namespace fs = std::filesystem;
using engine::util::Bytes;
using engine::util::Zip;

namespace {

// The whole file, `block` bytes per read; nullopt when it cannot be read to its end.
std::optional<Bytes> ReadBlocks(const fs::path& path, std::size_t block) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes out;
  // The block must be above zero: a read of zero bytes succeeds without advancing, and the loop
  // would not end. ZipFile checks its argument for this.
  std::vector<char> buffer(block);
  // The last, short read fails but still holds data, hence the gcount test. Ten bytes in blocks of
  // 4 come as 4, 4 and 2, then 0 ends the loop.
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
    out.insert(out.end(), buffer.begin(), buffer.begin() + in.gcount());
  if (in.bad()) return std::nullopt;
  return out;
}

bool EndsWith(const std::string& text, std::string_view end) {
  // The length test comes first because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> ExcludeParts(const std::string& exclude) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= exclude.size()) {
    const std::size_t bar = exclude.find('|', start);
    const std::string part =
        exclude.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // Empty parts are dropped because an empty string is found in every name and would exclude the
    // whole folder. "a||b|" gives just "a" and "b".
    if (!part.empty()) parts.push_back(part);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

bool WriteArchive(const std::string& zipFile, const std::vector<Zip::Entry>& entries, int level) {
  std::string error;
  if (Zip::Write(zipFile, entries, &error, level)) return true;
  engine::Log::Error("ZipClass: " + error);
  return false;
}

}  // namespace

bool ZipClass::ZipFile(const std::string& file, const std::string& zipFile, int level, int blockSize) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    engine::Log::Error("The specified file " + file + " could not be found. Zipping aborderd");
    return false;
  }
  if (blockSize <= 0) {
    engine::Log::Error("ZipClass: block size " + std::to_string(blockSize) + " for " + file +
                       " is not positive");
    return false;
  }
  std::optional<Bytes> data = ReadBlocks(file, static_cast<std::size_t>(blockSize));
  if (!data) {
    engine::Log::Error("ZipClass: could not read " + file);
    return false;
  }
  return WriteArchive(zipFile, {Zip::Entry{ENTRY_NAME, std::move(*data)}}, level);
}

bool ZipClass::ZipDirectory(const std::string& folder, const std::string& zipFile, int level,
                            const std::string& exclude) {
  std::error_code ec;
  // The root and the archive path are both made canonical so that they can be compared below, even
  // when the caller wrote one as relative. The weak form also accepts an archive that does not
  // exist yet.
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec || !fs::is_directory(root, ec)) {
    engine::Log::Error("ZipClass: the folder " + folder + " does not exist");
    return false;
  }
  // A path ending in a slash has no filename, and its first parent is the folder itself:
  // "/data/Config/" needs two steps to reach "/data", "/data/Config" just one.
  const fs::path base = root.has_filename() ? root.parent_path() : root.parent_path().parent_path();
  const fs::path archive = fs::weakly_canonical(zipFile, ec);
  const std::vector<std::string> parts = ExcludeParts(exclude);

  std::vector<Zip::Entry> entries;
  // Stepping with an error code ends the loop on a listing error instead of throwing; the code is
  // examined after the loop.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& path = it->path();
    const std::string full = path.generic_string();
    // Matched against the name in the archive, so the folder's own location excludes nothing.
    std::string name = path.lexically_relative(base).generic_string();
    // An archive from an earlier run may lie inside the folder, and it must not be packed into its
    // successor.
    if (EndsWith(name, ".DS_Store") || EndsWith(name, ".meta") || path == archive) continue;
    bool excluded = false;
    // A part matches anywhere in the name, not just a whole folder: "Temp" drops both
    // "Config/Temp/a.bin" and "Config/Template.bin".
    for (const std::string& part : parts) excluded = excluded || name.find(part) != std::string::npos;
    if (excluded) continue;
    std::optional<Bytes> data = ReadBlocks(path, 64 * 1024);
    if (!data) {
      engine::Log::Error("ZipClass: could not read " + full);
      return false;
    }
    entries.push_back(Zip::Entry{std::move(name), std::move(*data)});
  }
  // Without this check a listing that broke off midway would pass as a complete archive.
  if (ec) {
    engine::Log::Error("ZipClass: could not list " + root.generic_string() + ": " + ec.message());
    return false;
  }
  // The listing order depends on the file system; the archive does not.
  std::sort(entries.begin(), entries.end(),
            [](const Zip::Entry& a, const Zip::Entry& b) { return a.name < b.name; });
  return WriteArchive(zipFile, entries, level);
}

}  // namespace KT::Util
