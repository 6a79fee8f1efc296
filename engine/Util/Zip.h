#pragma once
// Zip archives over libzip: read whole archives (from a file or memory), extract into a
// folder, write new archives. Every entry name is checked before anything is read or
// written: a name with a ".." part, an absolute path, a backslash or a drive letter makes
// the whole archive refused, so nothing of it lands outside its folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Util/Bytes.h"

namespace engine::util {

class Zip {
 public:
  struct Entry {
    std::string name;  // '/'-separated; folders end with '/'
    Bytes data;
    bool IsDirectory() const { return !name.empty() && name.back() == '/'; }
  };

  // Default cap on the inflated size of a whole archive.
  static constexpr std::size_t DEFAULT_MAX_TOTAL = std::size_t(1) << 30;

  static bool IsSafeEntryName(std::string_view name);

  // All entries in archive order; nullopt (with `error` set) when the archive is missing,
  // damaged (an entry whose real size is not its declared one among them), holds an unsafe
  // name, or inflates past `maxTotal`. Memory follows the real bytes, not the declared sizes.
  static std::optional<std::vector<Entry>> ReadAll(const std::string& path, std::string* error = nullptr,
                                                   std::size_t maxTotal = DEFAULT_MAX_TOTAL);
  static std::optional<std::vector<Entry>> ReadAllFromMemory(const Bytes& archive,
                                                             std::string* error = nullptr,
                                                             std::size_t maxTotal = DEFAULT_MAX_TOTAL);
  // Names only, after the same checks.
  static std::optional<std::vector<std::string>> List(const std::string& path, std::string* error = nullptr);

  // Extracts every entry under `folder` (made when missing). Nothing is written unless the
  // whole archive reads and checks; a write that fails halfway removes what it wrote.
  static bool ExtractTo(const std::string& path, const std::string& folder, std::string* error = nullptr);

  // Writes a new archive, replacing `path` only when complete. Entries are Deflate-compressed
  // at `level` (1-9, -1 for zlib's default) or stored when `level` is 0; each gets its CRC-32
  // and the current time.
  static bool Write(const std::string& path, const std::vector<Entry>& entries, std::string* error = nullptr,
                    int level = -1);
};

}  // namespace engine::util
