#pragma once
// The save-file package: one named file of typed records. Each record is the JSON of a
// type's visited fields under a key; Load<T>(key, default) reads one (the default when it is
// missing or cannot be read as a T), Save<T>(key, value) replaces one in memory, Sync()
// writes the whole file atomically. Records are read as JsonUtility reads: members a type no
// longer has are ignored and missing ones keep the default's values, so saves of an older
// or newer build still load. A file that cannot be read (not JSON, nested too deep, not a
// save) is kept aside under a new ".bad" name and reported; the records start empty and the
// damaged file is never overwritten. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/Storage/AtomicFile.h"

#include "engine/Storage/JsonUtility.h"
#include "engine/Storage/StorageReport.h"

namespace engine {

class SaveFile {
 public:
  enum class OpenState { Missing, Loaded, Damaged };

  // Opens the file at `path` (reads it now).
  explicit SaveFile(std::string path);
  // The save file `name` in the persistent data folder, opened once per application run and
  // synced when the application shuts down. Null (reported) for a name that would leave the
  // folder.
  static SaveFile* Named(const std::string& name);
  // Unsynced changes are written at destruction.
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  const std::string& GetPath() const { return path_; }
  OpenState GetOpenState() const { return openState_; }

  template <class T>
  T Load(const std::string& key, const T& defaultValue) const {
    auto it = records_.find(key);
    if (it == records_.end()) return defaultValue;
    T value = defaultValue;
    std::string error;
    if (!JsonUtility::FromJsonOverwrite(it->second, value, &error)) {
      KeepRecordAside(key, error);
      return defaultValue;
    }
    return value;
  }
  // A non-finite float is stored as the nearest finite number (NaN as 0), with one warning,
  // so that the record reads back.
  template <class T>
  void Save(const std::string& key, const T& value) {
    std::string adjusted;
    std::string json = JsonUtility::ToJson(value, false, &adjusted);
    StoreRecord(key, std::move(json), adjusted, /*isObject=*/true);
  }

  bool HasKey(const std::string& key) const { return records_.count(key) > 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Leaves the file holding every record: writes it when anything changed, and also when the
  // file was removed or replaced since this object last read or wrote it. False (reported)
  // on failure.
  bool Sync();
  bool IsDirty() const { return dirty_; }

  // The raw JSON text of a record (empty when missing).
  std::string GetRecordJson(const std::string& key) const;
  void SetRecordJson(const std::string& key, std::string json);

 private:
  void Read();
  // `isObject`: the text is known to be one compact JSON object (the records' own writer).
  void StoreRecord(const std::string& key, std::string json, const std::string& adjusted, bool isObject);
  // Whether a record's text goes into the file as it is (else "{}" stands in for it).
  bool Fits(const std::string& key, const std::string& record) const;
  bool OnDiskAsLeft() const;
  // Reports an unreadable record and copies its text to path + "." + key + ".bad" (a new
  // name per incident, the key confined to a file name) so that a later Save of the default
  // loses nothing. Once per record until its text changes.
  void KeepRecordAside(const std::string& key, const std::string& error) const;

  std::string path_;
  std::map<std::string, std::string> records_;
  mutable std::set<std::string> keptAside_;
  // Records whose current text is known to be a JSON object that fits in the file's nesting,
  // so that a sync need not parse it again.
  mutable std::set<std::string> checked_;
  // The file as this object last read or wrote it (none: there was no file).
  std::optional<storage::AtomicFile::Stamp> stamp_;
  bool dirty_ = false;
  bool writable_ = true;
  OpenState openState_ = OpenState::Missing;
};

}  // namespace engine
