#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file next to the
// target, is flushed to the disk, and then renamed over the target, so a process killed at
// any moment leaves either the old file or the new one, never a mixture.
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

class AtomicFile {
 public:
  // The whole file; nullopt when it is missing or unreadable (`error` says which).
  static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);
  static bool Write(const std::string& path, std::string_view data, std::string* error = nullptr);
  // The temporary name a write uses; a leftover one is the trace of an interrupted write.
  static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }
  // Moves a damaged file aside as path + ".bad" (replacing an older one); returns the new name.
  static std::string KeepAside(const std::string& path);
};

}  // namespace engine::storage
