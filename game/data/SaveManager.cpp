/*
 * Loads the player and global records from one save file and writes them back together. Both
 * constructors end in Open when there is a path; without a data folder no file object is made,
 * file_ stays null, and FileSync returns false while the records hold defaults.
 */
#include "game/data/SaveManager.h"

#include "engine/Core/Log.h"
#include "engine/App/Application.h"
#include "engine/Storage/FileStore.h"
#include "engine/Storage/SaveFile.h"

namespace kelvo {

SaveManager::SaveManager() {
  const std::string& root = engine::Application::GetPersistentDataPath();
  if (root.empty()) {
    engine::Log::Error(std::string("SaveManager: no persistent data folder; ") + FilePath +
                       " is neither read nor written, the player starts with defaults");
    playerConfig = PlayerConfig::DefaultValue();
    globalConfig = GlobalConfig::DefaultValue();
    return;
  }
  auto path = engine::storage::FileStore(root).FullPath(FilePath);
  // FullPath may yield no path; joining the two parts still gives Open one.
  Open(path ? *path : root + "/" + FilePath);
}

SaveManager::SaveManager(const std::string& path) { Open(path); }

SaveManager::~SaveManager() = default;

void SaveManager::Open(const std::string& path) {
  path_ = path;
  file_ = std::make_unique<engine::SaveFile>(path);
  playerConfig = file_->Load(PlayerConfigKey, PlayerConfig::DefaultValue());
  globalConfig = file_->Load(GlobalConfigKey, GlobalConfig::DefaultValue());
}

bool SaveManager::FileSync() {
  if (!file_) return false;
  file_->Save(PlayerConfigKey, playerConfig);
  file_->Save(GlobalConfigKey, globalConfig);
  return file_->Sync();
}

}  // namespace kelvo
