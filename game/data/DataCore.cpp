#include "game/data/DataCore.h"

#include "engine/App/Application.h"
#include "game/data/DeviceInfo.h"
#include "game/data/PlayerProxy.h"

namespace KT::Data {

std::vector<DataCore::ModelType> DataCore::ModelTypes() {
  return {Model<PlayerProxy>(DataSource::FromNetwork)};
}

DataCore::DataCore() : DataCore(ModelTypes()) {}

DataCore::DataCore(const std::vector<ModelType>& types) {
  Initialize(types);
  ioMgr = LocalIOManager::getInstance(DeviceInfo::PersistRootPath());
  DataReady.store(false, std::memory_order_release);
}

DataCore::~DataCore() = default;

// Made when first reached in the run, not at the run's start: its record store writes the salt
// when it is made. The slot is the run's.
DataCore& DataCore::Instance() {
  if (!s_instance()) s_instance() = std::make_unique<DataCore>();
  return *s_instance();
}

bool DataCore::HasInstance() { return s_instance() != nullptr; }

void DataCore::Initialize(const std::vector<ModelType>& types) {
  for (const ModelType& t : types) {
    if (t.source != DataSource::FromNetwork) continue;
    IIModelNetwork.push_back(t.type);
    modelNet[t.type] = t.create ? t.create() : nullptr;
  }
}

}  // namespace KT::Data
