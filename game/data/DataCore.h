#pragma once
// The data service: registers the model objects (an explicit list of model types with their
// data source, in place of a scan of classes) and hands them out by type, carries DataReady
// (set once from the worker thread, read on the main thread) and owns the local record
// store. One per run, made by the run's start (game/GameRun.cpp) after the player's data and
// the record store, and owned by the run.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "game/data/ABVersion.h"
#include "game/data/IModelNetwork.h"
#include "game/data/LocalIOManager.h"

namespace KT::Data {

class DataCore {
 public:
  // One model type: its data source and how to make its object.
  struct ModelType {
    std::type_index type;
    DataSource source;
    std::function<std::unique_ptr<IModelNetwork>()> create;
  };
  template <class T>
  static ModelType Model(DataSource source) {
    return {std::type_index(typeid(T)), source, [] { return std::make_unique<T>(); }};
  }
  // The game's model types (the battle records).
  static std::vector<ModelType> ModelTypes();

  // Registers ModelTypes() and uses the run's record store.
  DataCore();
  // Registers the given types instead (tests).
  explicit DataCore(const std::vector<ModelType>& types);
  ~DataCore();

  // The run's data service; only finds it (a run without one is logged and fatal).
  static DataCore& Instance();
  static bool HasInstance();

  void Initialize(const std::vector<ModelType>& types);

  template <class T>
  T* getNetworkProxy() const {
    auto it = modelNet.find(std::type_index(typeid(T)));
    if (it == modelNet.end() || !it->second) return nullptr;
    return dynamic_cast<T*>(it->second.get());
  }
  template <class T>
  T* getConfigProxy(DataSource) const {
    return nullptr;
  }

  // The configuration has been read; may be called from the worker thread.
  void ReadLocalFile() { DataReady.store(true, std::memory_order_release); }
  bool IsDataReady() const { return DataReady.load(std::memory_order_acquire); }

  // The variant-configuration object (made by the service locator right after the core).
  void CreateABVersion() { abVer = std::make_unique<ABVersion>(); }

  LocalIOManager* ioMgr = nullptr;
  std::unique_ptr<ABVersion> abVer;
  std::vector<std::type_index> IIModelNetwork;
  std::map<std::type_index, std::unique_ptr<IModelNetwork>> modelNet;
  // Only goes from false to true.
  std::atomic<bool> DataReady{false};
};

}  // namespace KT::Data
