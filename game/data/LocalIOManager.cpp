/*
 * Turns a record into the full path of its file. PathOf asks the record for its file name and
 * relevance, then generatePath picks the account or device folder and joins the name to it.
 * Failures come back as an empty string, which the header's templates test before they load or
 * save. The constructor sets only the device folder, so account records get no path until the
 * account folder is set.
 */
#include "game/data/LocalIOManager.h"

#include <filesystem>

#include "engine/App/Application.h"
#include "game/core/RunService.h"

namespace KT::Data {

LocalIOManager::LocalIOManager(std::string basePath) : baseNonAccountPath(std::move(basePath)) {}

LocalIOManager& LocalIOManager::Instance() { return RunService<LocalIOManager>(); }

LocalIOManager* LocalIOManager::dsManager() { return engine::Run::Find<LocalIOManager>(); }

std::string LocalIOManager::generatePath(const std::string& fileName, DataObject::Relevant relevance) const {
  const std::string& folder =
      relevance == DataObject::Relevant::AccountRelevant ? baseAccountPath : baseNonAccountPath;
  if (folder.empty()) {
    engine::Log::Error(std::string("LocalIOManager: no ") +
                       (relevance == DataObject::Relevant::AccountRelevant ? "account" : "device") +
                       " folder is set; \"" + fileName + "\" is not stored");
    return {};
  }
  auto path = engine::storage::FileStore(folder).FullPath(fileName);
  return path ? *path : std::string();
}

std::string LocalIOManager::PathOf(const DataObject& record) const {
  auto name = record.localFileName();
  auto relevance = record.KindOfRelevant();
  if (!name || !relevance) {
    engine::Log::Error("LocalIOManager: the record type does not name its file and relevance; not stored");
    return {};
  }
  return generatePath(*name, *relevance);
}

}  // namespace KT::Data
