#pragma once
// File helpers confined to one root folder (the persistent data folder, usually): every
// path is relative to the root, '/'-separated, and a path with a ".." part, an absolute
// path, a backslash or a drive letter is refused with an error, so data-built names can
// never reach outside the root.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::storage {

class FileStore {
 public:
  explicit FileStore(std::string root) : root_(std::move(root)) {}

  const std::string& GetRoot() const { return root_; }
  static bool IsSafeRelativePath(std::string_view path);
  // The full path of a safe relative path; nullopt (reported) for an unsafe one.
  std::optional<std::string> FullPath(std::string_view relative) const;

  bool Exists(std::string_view relative) const;
  std::optional<std::string> Read(std::string_view relative) const;
  bool WriteAtomic(std::string_view relative, std::string_view data) const;
  // Appends `line` and a line feed, creating the file (and its folders) when missing.
  bool AppendLine(std::string_view relative, std::string_view line) const;
  // True when the file is gone afterwards (also when it never existed).
  bool Delete(std::string_view relative) const;
  bool Copy(std::string_view from, std::string_view to) const;
  bool MakeFolders(std::string_view relative) const;
  // Relative paths of the files under `folder` ("" is the root) whose file name matches
  // `pattern` ('*' any run, '?' one character), sorted; recursive when asked.
  std::vector<std::string> List(std::string_view folder, std::string_view pattern,
                                bool recursive = false) const;

  static bool WildcardMatch(std::string_view pattern, std::string_view name);

 private:
  std::string root_;
};

}  // namespace engine::storage
