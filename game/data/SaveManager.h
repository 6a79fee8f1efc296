#pragma once
// Owns the save file "VantoData.bin" and its two live records. Loads both when created
// (defaults for a first start, a missing key, or a damaged file, which the save-file
// package keeps aside as name + ".bad" and reports); writes both only on FileSync.
// Main thread only; lives inside kelvo::Player.
#include <memory>
#include <string>

#include "game/data/GlobalConfig.h"
#include "game/data/PlayerConfig.h"

namespace engine {
class SaveFile;
}

namespace kelvo {

class SaveManager {
 public:
  static constexpr const char* FilePath = "VantoData.bin";
  static constexpr const char* PlayerConfigKey = "PlayerConfig";
  static constexpr const char* GlobalConfigKey = "GlobalConfigKey";

  // The save file in the persistent data folder.
  SaveManager();
  // The save file at `path` (tests, tools).
  explicit SaveManager(const std::string& path);
  ~SaveManager();
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  // Stages both records and writes the file. A failed write is reported by the save-file
  // package and otherwise ignored: the records stay in memory and the next call tries again.
  bool FileSync();
  const std::string& GetPath() const { return path_; }

  PlayerConfig playerConfig;
  GlobalConfig globalConfig;

 private:
  void Open(const std::string& path);

  std::string path_;
  std::unique_ptr<engine::SaveFile> file_;
};

}  // namespace kelvo
