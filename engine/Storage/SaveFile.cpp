#include "engine/Storage/SaveFile.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Platform/Application.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/FileStore.h"
#include "engine/Platform/EngineAreas.h"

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
  storage::FileStore store(Application::GetPersistentDataPath());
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
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(*text, nullptr, false);
  std::string why;
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
  } else if (!j.contains("records") || !j["records"].is_object()) {
    why = "no \"records\" object";
  } else {
    std::map<std::string, std::string> records;
    for (auto it = j["records"].begin(); it != j["records"].end(); ++it) {
      if (!it.value().is_object()) {
        why = "record \"" + it.key() + "\" is not an object";
        break;
      }
      records[it.key()] = it.value().dump();
    }
    if (why.empty()) {
      records_ = std::move(records);
      openState_ = OpenState::Loaded;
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

void SaveFile::KeepRecordAside(const std::string& key, const std::string& error) const {
  std::string aside = path_ + "." + key + ".bad";
  bool kept = storage::AtomicFile::Write(aside, GetRecordJson(key));
  storage::StorageReport::Error("SaveFile: record \"" + key + "\" of " + path_ + " cannot be read (" + error +
                                "); using the default" +
                                (kept ? "; its text is kept in " + aside : std::string()));
}

void SaveFile::DeleteKey(const std::string& key) {
  if (records_.erase(key)) dirty_ = true;
}

void SaveFile::DeleteAll() {
  if (!records_.empty()) dirty_ = true;
  records_.clear();
}

std::string SaveFile::GetRecordJson(const std::string& key) const {
  auto it = records_.find(key);
  return it == records_.end() ? std::string() : it->second;
}

void SaveFile::SetRecordJson(const std::string& key, std::string json) {
  auto it = records_.find(key);
  if (it != records_.end() && it->second == json) return;
  records_[key] = std::move(json);
  dirty_ = true;
}

bool SaveFile::Sync() {
  if (!dirty_) return true;
  if (!writable_) {
    storage::StorageReport::Error("SaveFile: not writing " + path_ +
                                  ": its damaged content could not be kept aside");
    return false;
  }
  nlohmann::ordered_json j = {{"version", 1}, {"records", nlohmann::ordered_json::object()}};
  for (const auto& [key, text] : records_) {
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(text, nullptr, false);
    j["records"][key] = record.is_discarded() ? nlohmann::ordered_json::object() : record;
  }
  std::string error;
  if (!storage::AtomicFile::Write(path_, j.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                                  &error)) {
    storage::StorageReport::Error("SaveFile: cannot write " + path_ + ": " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
