#pragma once
// The local record store: writes, appends and reads records (KT::Data::DataObject types) as
// JSON text files in the device folder or the account folder, optionally enciphered. One per
// run, made by the run's start (game/GameRun.cpp) with the device folder and owned by the run.
// One thread at a time.
#include <memory>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Storage/FileStore.h"
#include "game/data/SharedPrefs.h"

namespace KT::Data {

class LocalIOManager {
 public:
  explicit LocalIOManager(std::string basePath);

  // The run's store; only finds it (a run without one is logged and fatal).
  static LocalIOManager& Instance();
  // The run's store, or null when the run has none.
  static LocalIOManager* dsManager();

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
};

}  // namespace KT::Data
