#include "engine/Storage/SaveFile.h"

#include <map>
#include <memory>

#include "engine/Platform/Paths.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/FileStore.h"
#include "engine/Util/JsonNesting.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<SaveFile>>& Open() {
  static std::map<std::string, std::unique_ptr<SaveFile>> files;
  return files;
}
}  // namespace

// The end of a run closes every file; each syncs when destroyed.
void areas::SaveFileStop() { Open().clear(); }

SaveFile* SaveFile::Named(const std::string& name) {
  auto it = Open().find(name);
  if (it != Open().end()) return it->second.get();
  storage::FileStore store(Paths::PersistentData());
  auto path = store.FullPath(name);
  if (!path || name.empty()) return nullptr;
  auto file = std::make_unique<SaveFile>(*path);
  SaveFile* raw = file.get();
  Open()[name] = std::move(file);
  return raw;
}

SaveFile::SaveFile(std::string path) : path_(std::move(path)) { Read(); }

SaveFile::~SaveFile() {
  if (dirty_) Sync();
}

void SaveFile::Read() {
  std::string error;
  auto text = storage::AtomicFile::Read(path_, &error);
  if (!text) {
    openState_ = OpenState::Missing;
    return;
  }
  std::string why;
  auto doc = JsonDocument::Parse(*text, &why);
  JsonIn records = doc ? doc->Root().Get("records") : JsonIn();
  if (!doc) {
    why = "not JSON: " + why;
  } else if (!doc->Root().IsObject()) {
    why = "not a JSON object";
  } else if (!records.IsObject()) {
    why = "no \"records\" object";
  } else {
    std::map<std::string, std::string> loaded;
    for (const auto& [key, value] : records.Members()) {
      if (!value.IsObject()) {
        why = "record \"" + key + "\" is not an object";
        break;
      }
      loaded[key] = value.Text();
    }
    if (why.empty()) {
      records_ = std::move(loaded);
      // Members of a file within the nesting limit: each one fits where it was read from.
      checked_.clear();
      for (const auto& entry : records_) checked_.insert(checked_.end(), entry.first);
      openState_ = OpenState::Loaded;
      stamp_ = storage::AtomicFile::StampOf(path_);
      return;
    }
  }
  openState_ = OpenState::Damaged;
  std::string aside = storage::AtomicFile::KeepAside(path_);
  if (aside.empty()) writable_ = false;  // never overwrite a damaged file we could not move
  storage::StorageReport::Error("SaveFile: " + path_ + " is damaged (" + why + "); kept aside as " +
                                (aside.empty() ? std::string("(could not move it)") : aside) +
                                ", starting with no records");
}

namespace {
// A record key as one file-name part: letters, digits, '-' and '_' stay, every other byte
// (the '/' and '.' of a path among them) becomes %XX, so the copy stays beside the save.
std::string KeyFileName(const std::string& key) {
  constexpr const char* HEX = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : key) {
    if (out.size() >= 120) break;  // file names have a length limit; the report names the key
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}
}  // namespace

void SaveFile::KeepRecordAside(const std::string& key, const std::string& error) const {
  if (!keptAside_.insert(key).second) return;  // this text is reported and kept already
  const std::string aside = storage::AtomicFile::KeepCopy(path_ + "." + KeyFileName(key), GetRecordJson(key));
  storage::StorageReport::Error("SaveFile: record \"" + key + "\" of " + path_ + " cannot be read (" + error +
                                "); using the default" +
                                (aside.empty() ? std::string("; its text could not be kept")
                                               : "; its text is kept in " + aside));
}

void SaveFile::DeleteKey(const std::string& key) {
  keptAside_.erase(key);
  checked_.erase(key);
  if (records_.erase(key)) dirty_ = true;
}

void SaveFile::DeleteAll() {
  if (!records_.empty()) dirty_ = true;
  records_.clear();
  keptAside_.clear();
  checked_.clear();
}

std::string SaveFile::GetRecordJson(const std::string& key) const {
  auto it = records_.find(key);
  return it == records_.end() ? std::string() : it->second;
}

void SaveFile::SetRecordJson(const std::string& key, std::string json) {
  StoreRecord(key, std::move(json), {}, /*isObject=*/false);
}

void SaveFile::StoreRecord(const std::string& key, std::string json, const std::string& adjusted, bool isObject) {
  auto it = records_.find(key);
  if (it != records_.end() && it->second == json) return;
  if (!adjusted.empty())
    storage::StorageReport::Warning("SaveFile: record \"" + key + "\" of " + path_ + ": " + adjusted);
  const bool fits = isObject && !util::JsonNesting::Check(json, util::JsonNesting::MAX_DEPTH - 2);
  records_[key] = std::move(json);
  keptAside_.erase(key);
  if (fits)
    checked_.insert(key);
  else
    checked_.erase(key);
  dirty_ = true;
}

bool SaveFile::Fits(const std::string& key, const std::string& record) const {
  if (checked_.count(key)) return true;
  // Two levels are left for the wrapper.
  if (util::JsonNesting::Check(record, util::JsonNesting::MAX_DEPTH - 2)) return false;
  auto parsed = JsonDocument::Parse(record);
  if (!parsed || !parsed->Root().IsObject()) return false;
  checked_.insert(key);
  return true;
}

bool SaveFile::OnDiskAsLeft() const {
  const auto now = storage::AtomicFile::StampOf(path_);
  if (!now) return !stamp_ && records_.empty();  // no file, and none is needed
  return stamp_ && *now == *stamp_;
}

bool SaveFile::Sync() {
  if (!dirty_ && (!writable_ || OnDiskAsLeft())) return true;
  if (!writable_) {
    storage::StorageReport::Error("SaveFile: not writing " + path_ +
                                  ": its damaged content could not be kept aside");
    return false;
  }
  if (!dirty_)
    storage::StorageReport::Warning("SaveFile: " + path_ + " was removed or changed on disk; writing it again");
  // Assembled as compact text: every record is already compact JSON, checked (once per text)
  // so that one bad record cannot make the whole file unreadable.
  std::size_t size = 32;
  for (const auto& [key, record] : records_) size += key.size() + record.size() + 8;
  std::string text;
  text.reserve(size);
  text += "{\"version\":1,\"records\":{";
  bool first = true;
  for (const auto& [key, record] : records_) {
    if (!first) text += ',';
    first = false;
    JsonDocument name;
    name.MutableRoot().SetString(key);
    text += name.Dump();
    text += ':';
    text += Fits(key, record) ? std::string_view(record) : std::string_view("{}");
  }
  text += "}}";
  std::string error;
  if (!storage::AtomicFile::Write(path_, text, &error)) {
    storage::StorageReport::Error("SaveFile: cannot write " + path_ + ": " + error);
    return false;
  }
  stamp_ = storage::AtomicFile::StampOf(path_);
  dirty_ = false;
  return true;
}

}  // namespace engine
