/*
 * Builds the model objects from a list of types and stores them by type for getNetworkProxy. The
 * record store is only borrowed through ioMgr, so it must exist before this service is
 * constructed.
 */
#include "game/data/DataCore.h"

#include "engine/App/Application.h"
#include "game/core/RunService.h"
#include "game/data/PlayerProxy.h"

namespace KT::Data {

std::vector<DataCore::ModelType> DataCore::ModelTypes() {
  return {Model<PlayerProxy>(DataSource::FromNetwork)};
}

DataCore::DataCore() : DataCore(ModelTypes()) {}

DataCore::DataCore(const std::vector<ModelType>& types) {
  Initialize(types);
  ioMgr = &LocalIOManager::Instance();
  DataReady.store(false, std::memory_order_release);
}

DataCore::~DataCore() = default;

DataCore& DataCore::Instance() { return RunService<DataCore>(); }

bool DataCore::HasInstance() { return engine::Run::Find<DataCore>() != nullptr; }

void DataCore::Initialize(const std::vector<ModelType>& types) {
  for (const ModelType& t : types) {
    if (t.source != DataSource::FromNetwork) continue;
    IIModelNetwork.push_back(t.type);
    // Without a create function a null is stored, which getNetworkProxy returns as nullptr.
    modelNet[t.type] = t.create ? t.create() : nullptr;
  }
}

}  // namespace KT::Data
