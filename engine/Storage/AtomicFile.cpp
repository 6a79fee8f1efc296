/*
 * Reads and replaces whole files through POSIX calls, moves damaged ones aside and takes stamps
 * that reveal a changed file. Write fills a temporary file and renames it over the target;
 * KeepCopy builds on Write and then claims a free name through the helper KeepAside also uses. The
 * temporary name depends only on the path, so a path must have one writer at a time.
 */
#include "engine/Storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine::storage {

namespace fs = std::filesystem;

namespace {
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string data;
  char buf[65536];
  for (;;) {
    // A read may return less than the buffer holds, so only 0 means the end of the file.
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the call before any data came; the read is simply repeated.
      if (errno == EINTR) continue;
      SetError(error, path + ": " + std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

bool AtomicFile::Write(const std::string& path, std::string_view data, std::string* error) {
  std::error_code ec;
  fs::path target(path);
  // The error code isn't checked because a directory that is still missing makes the open below
  // fail, and that gets reported.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Being in the target's directory keeps the later rename within one directory, as replacing the
  // file in one step requires.
  std::string temp = TempPathFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, temp + ": " + std::strerror(errno));
    return false;
  }
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // A write may take only part of the data: with 10 bytes left and 4 taken, the pointer moves by
    // 4 and 6 remain for the next round.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, temp + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a power loss could leave the target's name
  // on an incomplete file. Close is checked too, since some file systems report write errors only
  // there.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    SetError(error, temp + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // Up to this point the old target is untouched, so every failure above leaves it as it was.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, path + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  // Best effort: the new file is already in place, so a directory that can't be opened doesn't
  // turn the write into a failure.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

namespace {
// Gives `from` the first free name of the series stem + ".bad", stem + ".2.bad", ... A hard
// link claims a name only when nothing has it; where the file system has no hard links, the
// name is checked first (one process writes the data folder).
std::string MoveToFreeName(const std::string& from, const std::string& stem) {
  // For the stem "save" the names tried are "save.bad", "save.2.bad", "save.3.bad" and so on; when
  // the series is used up the result is empty.
  for (int n = 1; n < 100000; ++n) {
    std::string candidate = stem;
    if (n > 1) {
      candidate += '.';
      candidate += std::to_string(n);
    }
    candidate += ".bad";
    if (::link(from.c_str(), candidate.c_str()) == 0) {
      ::unlink(from.c_str());
      return candidate;
    }
    if (errno == EEXIST) continue;
    // Errors other than a taken name end up here, a missing source among them; the rename then
    // fails as well and the result is empty.
    std::error_code ec;
    if (fs::exists(candidate, ec)) continue;
    // A rename would replace an existing file, hence the check just before it.
    fs::rename(from, candidate, ec);
    return ec ? std::string() : candidate;
  }
  return {};
}
}  // namespace

std::string AtomicFile::KeepAside(const std::string& path) { return MoveToFreeName(path, path); }

std::string AtomicFile::KeepCopy(const std::string& stem, std::string_view data) {
  // Written complete under a temporary name first, so a kept copy is never half a file.
  const std::string temp = stem + ".bad.tmp";
  if (!Write(temp, data)) return {};
  std::string kept = MoveToFreeName(temp, stem);
  // Without a free name the temporary copy would stay behind, so it is removed.
  if (kept.empty()) ::unlink(temp.c_str());
  return kept;
}

std::optional<AtomicFile::Stamp> AtomicFile::StampOf(const std::string& path) {
  struct stat st {};
  // Any stat failure gives nullopt, a path that can't be accessed as well as a missing file.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  Stamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  // Seconds are widened to 64 bits before the multiplication: 5 s and 20 ns become 5000000020.
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace engine::storage
