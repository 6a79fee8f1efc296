#pragma once
// The per-install device id: a GUID text kept in "id.bin" in the persistent data folder,
// handed out as its MD5 hex digest (the same on every start of an install). A file that
// exists but cannot be read is never overwritten; a failed read or write is logged and the
// run uses an id kept in memory for this run only. Main thread only.
#include <optional>
#include <string>

class UniqueGUID {
 public:
  static constexpr const char* UNIQUE_NAME = "id.bin";
  static constexpr int UNIQUELENGTH = 32;

  static UniqueGUID& getInstance();
  // Makes the run's id holder; called by the run's start.
  static void StartRun();

  std::string getUniqueIdetify();
  bool isExist() const;
  // The digest of the stored text; nullopt when the file cannot be read.
  std::optional<std::string> ReadUniqueIdentify() const;
  // A new GUID, saved when the file can be written; the digest of its text either way.
  std::string GenerateUniqueIdentify() const;
  bool saveToFile(const std::string& text) const;

  std::string UNIQUE_PATH() const;
  // Forgets the remembered id (the next call reads the file again).
  void Forget() { _unique.clear(); }

 private:
  std::string _unique;
};
