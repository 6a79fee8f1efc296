#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file next to the
// target, is flushed to the disk, and then renamed over the target, so a process killed at
// any moment leaves either the old file or the new one, never a mixture.
#include <cstdint>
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
  // Moves a damaged file aside under a name no file has yet: path + ".bad", else path +
  // ".2.bad", ".3.bad", ...: a copy kept from an earlier incident is never replaced. Returns
  // the new name; empty when the file could not be moved.
  static std::string KeepAside(const std::string& path);
  // Writes `data` under the first free name of the same series for `stem`; empty on failure.
  static std::string KeepCopy(const std::string& stem, std::string_view data);

  // What identifies the file's present content on disk: a file removed, replaced by another
  // or written by someone else has another stamp.
  struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  // Nullopt when there is no such file.
  static std::optional<Stamp> StampOf(const std::string& path);
};

}  // namespace engine::storage
