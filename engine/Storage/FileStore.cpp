/*
 * Resolves paths relative to one root folder and reads, writes, copies, deletes and lists files
 * there. Methods that touch the disk first pass their path to FullPath, which checks it with
 * IsSafeRelativePath and prefixes root_, and they stop when it gives nullopt. Whole-file reads and
 * writes go through AtomicFile; the rest uses std::filesystem and streams. A refused path comes
 * back as false, nullopt or an empty list.
 */
#include "engine/Storage/FileStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/StorageReport.h"

namespace engine::storage {

namespace fs = std::filesystem;

bool FileStore::IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return true;  // the root itself
  if (path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    return false;
  }
  // Compares whole parts between slashes: "a/../b" yields "a", then "..", and is refused, while
  // "a..b" is one part and passes.
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> FileStore::FullPath(std::string_view relative) const {
  if (!IsSafeRelativePath(relative)) {
    StorageReport::Error("FileStore: refused path \"" + std::string(relative) + "\" (it would leave " +
                         root_ + ")");
    return std::nullopt;
  }
  if (relative.empty()) return root_;
  return root_ + "/" + std::string(relative);
}

bool FileStore::Exists(std::string_view relative) const {
  auto p = FullPath(relative);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

std::optional<std::string> FileStore::Read(std::string_view relative) const {
  auto p = FullPath(relative);
  if (!p) return std::nullopt;
  return AtomicFile::Read(*p);
}

bool FileStore::WriteAtomic(std::string_view relative, std::string_view data) const {
  auto p = FullPath(relative);
  // FullPath accepts an empty path as the root folder, which is no file to write, so it is turned
  // away here.
  if (!p || relative.empty()) return false;
  std::string error;
  if (!AtomicFile::Write(*p, data, &error)) {
    StorageReport::Error("FileStore: cannot write " + error);
    return false;
  }
  return true;
}

bool FileStore::AppendLine(std::string_view relative, std::string_view line) const {
  auto p = FullPath(relative);
  if (!p || relative.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(*p).parent_path(), ec);
  std::ofstream out(*p, std::ios::binary | std::ios::app);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.put('\n');
  // Closing flushes the buffer, so a write that fails only then still shows in the stream state
  // returned below.
  out.close();
  return static_cast<bool>(out);
}

bool FileStore::Delete(std::string_view relative) const {
  auto p = FullPath(relative);
  if (!p || relative.empty()) return false;
  std::error_code ec;
  fs::remove(*p, ec);
  // Asks for the end state, since remove also gives false for a file that was never there.
  return !fs::exists(*p, ec);
}

bool FileStore::Copy(std::string_view from, std::string_view to) const {
  auto a = FullPath(from), b = FullPath(to);
  if (!a || !b || from.empty() || to.empty()) return false;
  auto data = AtomicFile::Read(*a);
  if (!data) return false;
  return AtomicFile::Write(*b, *data);
}

bool FileStore::MakeFolders(std::string_view relative) const {
  auto p = FullPath(relative);
  if (!p) return false;
  std::error_code ec;
  fs::create_directories(*p, ec);
  return fs::is_directory(*p, ec);
}

bool FileStore::WildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and matching resumes behind it: for
      // "*.txt" and "a.b.txt" it grows from nothing to "a.b".
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // With the name used up, only stars may remain: "a*" matches "a", "a?" does not.
  return p == pattern.size();
}

std::vector<std::string> FileStore::List(std::string_view folder, std::string_view pattern,
                                         bool recursive) const {
  std::vector<std::string> out;
  auto base = FullPath(folder);
  std::error_code ec;
  if (!base || !fs::is_directory(*base, ec)) return out;
  auto consider = [&](const fs::directory_entry& e) {
    if (!e.is_regular_file(ec)) return;
    if (!WildcardMatch(pattern, e.path().filename().string())) return;
    // Relative to the root, not to `folder`, so a result can go straight into Read or Delete.
    out.push_back(fs::relative(e.path(), root_, ec).generic_string());
  };
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(*base, ec)) consider(e);
  } else {
    for (const auto& e : fs::directory_iterator(*base, ec)) consider(e);
  }
  // Directory iteration order is unspecified, so sorting makes it repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine::storage
