#pragma once
// The asynchronous forms of opening a bundle and of loading from one: each starts
// Resources::kAsyncFrames frames after the request, in the frame's async-completion step,
// and completes there (an open reads the file and a load of all assets loads over several
// steps, reporting progress below 1) with its result (or null, logged as the synchronous call
// logs it). Awaitable by routines.
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/AsyncOperation.h"

namespace engine {

class AssetBundle;

class AssetBundleCreateRequest : public AsyncOperation {
 public:
  explicit AssetBundleCreateRequest(std::string name) : name_(std::move(name)) {}

  // Null until done, and when the bundle could not be opened (or was unloaded since).
  AssetBundle* GetAssetBundle() const;
  const std::string& GetName() const { return name_; }

  // --- AssetBundle ----------------------------------------------------------------------
  int framesLeft = 0;
  void Report(float progress) { SetProgress(progress); }
  void Finish(AssetBundle* bundle);

 private:
  std::string name_;
  Ref<Object> bundle_;
};

class AssetBundleRequest : public AsyncOperation {
 public:
  // `name` is empty for a load of all assets.
  AssetBundleRequest(AssetBundle* bundle, std::string name, std::type_index type);

  // The asset (the first one for a load of all); null until done and when none was found.
  Object* GetAsset() const { return assets_.empty() ? nullptr : assets_.front().Get(); }
  template <class T>
  T* GetAsset() const {
    return dynamic_cast<T*>(GetAsset());
  }
  // Every loaded asset that is still alive.
  std::vector<Object*> GetAllAssets() const {
    std::vector<Object*> out;
    for (const auto& a : assets_)
      if (a) out.push_back(a.Get());
    return out;
  }

  // --- AssetBundle ----------------------------------------------------------------------
  AssetBundle* GetBundle() const;
  const std::string& GetName() const { return name_; }
  std::type_index GetType() const { return type_; }
  bool all = false;
  int framesLeft = 0;
  void Report(float progress) { SetProgress(progress); }
  void Finish(const std::vector<Object*>& assets) {
    for (Object* a : assets) assets_.emplace_back(a);
    Complete();
  }

 private:
  Ref<Object> bundle_;
  std::string name_;
  std::type_index type_;
  std::vector<Ref<Object>> assets_;
};

}  // namespace engine
