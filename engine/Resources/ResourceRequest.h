#pragma once
// The asynchronous form of Resources::Load: completes a fixed number of frames after the
// request, in the frame's async-completion step, with the asset (or null, warned as Load).
#include <string>
#include <typeindex>

#include "engine/Core/Ref.h"
#include "engine/Core/AsyncOperation.h"

namespace engine {

class ResourceRequest : public AsyncOperation {
 public:
  ResourceRequest(std::string path, std::type_index type) : path_(std::move(path)), type_(type) {}

  // Null until done, and when the load failed.
  Object* GetAsset() const { return asset_.Get(); }
  template <class T>
  T* GetAsset() const {
    return dynamic_cast<T*>(asset_.Get());
  }
  const std::string& GetPath() const { return path_; }

  // --- Resources ------------------------------------------------------------------------
  std::type_index GetType() const { return type_; }
  int framesLeft = 0;
  void Finish(Object* asset) {
    asset_ = Ref<Object>(asset);
    Complete();
  }

 private:
  std::string path_;
  std::type_index type_;
  Ref<Object> asset_;
};

}  // namespace engine
