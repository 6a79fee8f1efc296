#pragma once
// The local record store: writes, appends and reads records (KT::Data::DataObject types) as
// JSON text files in the device folder or the account folder, optionally enciphered. One
// shared instance per application run, made by the first getInstance; forgotten at
// the end of the run (GameRun). One thread at a time.
#include <memory>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Storage/FileStore.h"
#include "game/data/SharedPrefs.h"
#include "game/core/RunState.h"

namespace KT::Data {

class LocalIOManager {
 public:
  explicit LocalIOManager(std::string basePath);

  // The shared store; `basePath` (the device folder) counts only at the first call of a run.
  static LocalIOManager* getInstance(const std::string& basePath);
  static LocalIOManager* dsManager() { return s_instance().get(); }

  void AccountPath(const std::string& path) { baseAccountPath = path; }
  void NonAccountPath(const std::string& path) { baseNonAccountPath = path; }
  // The folder of the relevance joined with the file name; empty (logged) when that folder is
  // not set or the name would leave it.
  std::string generatePath(const std::string& fileName, DataObject::Relevant relevance) const;

  template <class T>
  bool WriteToLocalFileSystem(T* record, bool encipher) {
    return Store(record, encipher, SharedPrefs::FileMode::CreateOrTruncate);
  }
  template <class T>
  bool AppendToLocalFileSystem(T* record, bool encipher) {
    return Store(record, encipher, SharedPrefs::FileMode::Append);
  }
  // A new record of the argument's type from the file the argument names; null on failure.
  template <class T>
  std::unique_ptr<T> ReadFromLocalFileSystem(const T* record, bool decipher) {
    if (!record) return nullptr;
    const std::string path = PathOf(*record);
    if (path.empty()) return nullptr;
    return prefs.loadValue<T>(path, decipher);
  }

  std::string baseAccountPath;
  std::string baseNonAccountPath;
  SharedPrefs prefs;

 private:
  template <class T>
  bool Store(T* record, bool encipher, SharedPrefs::FileMode mode) {
    if (!record) return false;
    record->Path = PathOf(*record);
    if (record->Path.empty()) return false;
    return prefs.saveValue(record, encipher, mode);
  }
  // The record's full path; empty (logged) when its type names no file or relevance.
  std::string PathOf(const DataObject& record) const;

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::unique_ptr<LocalIOManager> s_instance{};
  };
  static std::unique_ptr<LocalIOManager>& s_instance() { return RunState::Get<RunValues>().s_instance; }
};

}  // namespace KT::Data
