/*
 * Reads, unpacks and writes zip archives through libzip, with entry data held wholly in memory.
 * The readers open the archive with a consistency check and share one routine, which vets names
 * and declared sizes before it inflates anything. Extraction builds on the full read, so the disk
 * is not touched until the entries have been inflated and checked. Extraction and writing both
 * work under temporary names and rename at the end. Failures come back as an empty result or
 * false, with a message if the caller gave a place for one.
 */
#include "engine/Util/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine::util {

namespace fs = std::filesystem;

namespace {
// A null `error` means the caller wants no message.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The caller keeps ownership of `za` and discards it whatever the outcome. Without `withData` the
// entries carry names alone and nothing is inflated.
std::optional<std::vector<Zip::Entry>> ReadOpen(zip_t* za, std::string* error, std::size_t maxTotal,
                                                bool withData) {
  zip_int64_t count = zip_get_num_entries(za, 0);
  std::vector<Zip::Entry> entries;
  if (count < 0) {
    SetError(error, "zip: cannot count entries");
    return std::nullopt;
  }
  // Names first: one bad name refuses the whole archive.
  std::size_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The valid mask tells which fields libzip filled in, so the name is read only once its bit is
    // known to be set.
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      SetError(error, "zip: damaged entry " + std::to_string(i));
      return std::nullopt;
    }
    std::string name = st.name;
    if (!Zip::IsSafeEntryName(name)) {
      SetError(error, "zip: unsafe entry name \"" + name + "\"");
      return std::nullopt;
    }
    if (st.valid & ZIP_STAT_SIZE) {
      // The size is tested alone first because the sum could wrap: with 10 bytes counted, a
      // claimed 2^64 - 5 would bring it to 5.
      if (st.size > maxTotal || total + st.size > maxTotal) {
        SetError(error, "zip: archive inflates past the size limit");
        return std::nullopt;
      }
      total += static_cast<std::size_t>(st.size);
    }
    entries.push_back({std::move(name), {}});
  }
  if (!withData) return entries;
  // The declared sizes are only claims: memory grows with what really inflates, so a small
  // file declaring a huge entry costs what it holds, and the cap holds for the real bytes.
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t inflated = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    // The first pass pushed one entry per index, in order, so `i` fits both the archive and the
    // vector.
    Zip::Entry& e = entries[static_cast<std::size_t>(i)];
    if (e.IsDirectory()) continue;
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    if (!zf) {
      SetError(error, "zip: cannot open entry \"" + e.name + "\": " + zip_strerror(za));
      return std::nullopt;
    }
    bool failed = false, tooLarge = false;
    for (;;) {
      const std::size_t at = e.data.size();
      // The buffer grows by a chunk and is then cut back to what was read, so its size stays the
      // real byte count.
      e.data.resize(at + kChunk);
      const zip_int64_t got = zip_fread(zf, e.data.data() + at, kChunk);
      if (got < 0) {
        failed = true;
        e.data.resize(at);
        break;
      }
      e.data.resize(at + static_cast<std::size_t>(got));
      inflated += static_cast<std::size_t>(got);
      // The count runs across entries, so the cap is for the archive as a whole; it is passed by
      // at most one chunk before reading stops.
      if (inflated > maxTotal) {
        tooLarge = true;
        break;
      }
      // The loop runs until a read returns 0 instead of stopping at the declared size, because a
      // CRC mismatch shows at the end of the data.
      if (got == 0) break;
    }
    zip_fclose(zf);
    if (tooLarge) {
      SetError(error, "zip: archive inflates past the size limit");
      return std::nullopt;
    }
    // The real size must be the stored size (the CRC is checked at the end of the data).
    if (failed || ((st.valid & ZIP_STAT_SIZE) && e.data.size() != st.size)) {
      SetError(error, "zip: damaged entry \"" + e.name + "\"");
      return std::nullopt;
    }
    // Growing by chunks leaves spare capacity: even a 1-byte entry has room for more than 64 KB.
    e.data.shrink_to_fit();
  }
  return entries;
}
}  // namespace

// Refuses names that could lead outside the target folder. Whole segments are compared, so
// "a/../b" is refused while "a..b" passes.
bool Zip::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  if (name.find(':') != std::string_view::npos) return false;  // drive letters, streams
  std::size_t start = 0;
  // The <= lets the empty segment after a trailing slash be looked at: "dir/" splits into "dir"
  // and "", and `start` then ends at 5, past the size of 4.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<Zip::Entry>> Zip::ReadAll(const std::string& path, std::string* error,
                                                    std::size_t maxTotal) {
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) {
    zip_error_t ze;
    // zip_open reports a bare number, which has to be wrapped in a zip_error_t to get its text.
    // The text is copied into the message before the wrapper is released.
    zip_error_init_with_code(&ze, code);
    SetError(error, "zip: cannot open " + path + ": " + zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return std::nullopt;
  }
  auto result = ReadOpen(za, error, maxTotal, true);
  zip_discard(za);
  return result;
}

std::optional<std::vector<Zip::Entry>> Zip::ReadAllFromMemory(const Bytes& archive, std::string* error,
                                                              std::size_t maxTotal) {
  zip_error_t ze;
  zip_error_init(&ze);
  // The 0 leaves the buffer with the caller, so `archive` must stay unchanged until the discard
  // below.
  zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &ze);
  if (!src) {
    SetError(error, std::string("zip: ") + zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (!za) {
    SetError(error, std::string("zip: cannot open archive: ") + zip_error_strerror(&ze));
    // A failed open does not take over the source, so it is freed here; after a successful one it
    // belongs to the archive.
    zip_source_free(src);
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_error_fini(&ze);
  auto result = ReadOpen(za, error, maxTotal, true);
  zip_discard(za);  // frees the source too
  return result;
}

std::optional<std::vector<std::string>> Zip::List(const std::string& path, std::string* error) {
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) {
    SetError(error, "zip: cannot open " + path);
    return std::nullopt;
  }
  // Listing too refuses an unsafe name or a declared total above the default limit.
  auto entries = ReadOpen(za, error, DEFAULT_MAX_TOTAL, false);
  zip_discard(za);
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  for (auto& e : *entries) names.push_back(std::move(e.name));
  return names;
}

bool Zip::ExtractTo(const std::string& path, const std::string& folder, std::string* error) {
  auto entries = ReadAll(path, error);
  if (!entries) return false;
  // Every file is written under a temporary name first and moved into place once all are
  // written; on a failure the temporary files and the folders made here are removed, and
  // files that were there before are left as they were.
  std::vector<fs::path> made;  // folders created here, parents first
  struct Written {
    fs::path temp, target;
    bool existed;  // a file of that name was there before
  };
  std::vector<Written> written;
  // Walks up to the nearest folder that exists, then creates the missing ones parents first: with
  // only "a" present, "a/b/c" collects "a/b/c" and "a/b" and makes them in reverse. A folder is
  // recorded only if this call created it, so undo leaves older ones alone.
  auto makeFolders = [&](const fs::path& dir) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
      missing.push_back(p);
      // A root is its own parent, so without this stop a missing root would loop forever.
      if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
      if (fs::create_directory(*it, ec)) made.push_back(*it);
    return fs::is_directory(dir, ec);
  };
  // Temporary files go first, since a folder can be removed only when empty; children go before
  // parents for the same reason. It returns false so that callers can return its result directly.
  auto undo = [&](const std::string& why) {
    std::error_code ec;
    for (const auto& w : written) fs::remove(w.temp, ec);
    for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);  // only if empty
    SetError(error, why);
    return false;
  };
  if (!makeFolders(folder)) return undo("zip: cannot make " + folder);
  for (const Entry& e : *entries) {
    fs::path target = fs::path(folder) / e.name;
    if (e.IsDirectory()) {
      if (!makeFolders(target)) return undo("zip: cannot make " + target.string());
      continue;
    }
    if (!makeFolders(target.parent_path())) return undo("zip: cannot make " + target.parent_path().string());
    fs::path temp = target;
    temp += ".part";
    std::error_code ec;
    // Recorded before the file is opened, so undo also removes a half-written one. Whether the
    // target existed must be asked now, as after the rename it exists either way.
    written.push_back({temp, target, fs::exists(target, ec)});
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(e.data.data()), static_cast<std::streamsize>(e.data.size()));
    out.close();
    // Checked after closing, so that a failed open, write or final flush is caught by this one
    // test.
    if (!out) return undo("zip: cannot write " + target.string());
  }
  for (std::size_t i = 0; i < written.size(); ++i) {
    std::error_code ec;
    fs::rename(written[i].temp, written[i].target, ec);
    if (ec) {
      // Files new with this extraction go again; one that replaced an older file stays.
      for (std::size_t k = 0; k < i; ++k)
        if (!written[k].existed) fs::remove(written[k].target, ec);
      return undo("zip: cannot move into place " + written[i].target.string() + ": " + ec.message());
    }
  }
  return true;
}

bool Zip::Write(const std::string& path, const std::vector<Entry>& entries, std::string* error, int level) {
  // Checking the names before anything is created means a bad one leaves no file behind.
  for (const Entry& e : entries) {
    if (!IsSafeEntryName(e.name)) {
      SetError(error, "zip: unsafe entry name \"" + e.name + "\"");
      return false;
    }
  }
  // The temporary file sits beside the target, so the rename stays in one folder and an older
  // archive at `path` remains until then.
  std::string temp = path + ".tmp";
  std::remove(temp.c_str());
  int code = 0;
  zip_t* za = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    SetError(error, "zip: cannot create " + temp);
    return false;
  }
  for (const Entry& e : entries) {
    zip_int64_t idx;
    if (e.IsDirectory()) {
      idx = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip reads the buffer at close; the entries outlive this call.
      zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
      idx = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
      // A successful add hands the source to libzip; after a failed one it is still ours to free.
      if (idx < 0 && src) zip_source_free(src);
      if (idx >= 0) {
        // libzip takes 0 as its default Deflate level; a level of 0 asked for here stores.
        const zip_int32_t method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        // A level of 12 is cut to 9, while -1 gives 0 and so libzip's default.
        const zip_uint32_t flags = level > 0 ? static_cast<zip_uint32_t>(std::min(level, 9)) : 0;
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), method, flags);
      }
    }
    if (idx < 0) {
      SetError(error, "zip: cannot add \"" + e.name + "\": " + zip_strerror(za));
      zip_discard(za);
      return false;
    }
  }
  // Compression and writing happen in this call, so most disk errors show up here. On failure the
  // archive stays open and must be discarded.
  if (zip_close(za) != 0) {
    SetError(error, std::string("zip: cannot write ") + path + ": " + zip_strerror(za));
    zip_discard(za);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  if (entries.empty()) {
    // libzip writes no file for an empty archive: write the 22-byte end record ourselves.
    static const unsigned char EMPTY[22] = {0x50, 0x4b, 0x05, 0x06};
    std::ofstream(temp, std::ios::binary).write(reinterpret_cast<const char*>(EMPTY), sizeof(EMPTY));
  }
  fs::rename(temp, path, ec);
  if (ec) {
    SetError(error, "zip: cannot move into place " + path + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace engine::util
