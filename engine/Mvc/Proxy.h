#pragma once
// A named holder of model data, reached through the facade by name.
#include <any>
#include <string>

#include "engine/Mvc/Notifier.h"

namespace engine::mvc {

class Proxy : public Notifier {
 public:
  explicit Proxy(std::string name, std::any data = {}) : name_(std::move(name)), data_(std::move(data)) {}

  const std::string& GetProxyName() const { return name_; }
  const std::any& GetData() const { return data_; }
  void SetData(std::any data) { data_ = std::move(data); }
  virtual void OnRegister() {}
  virtual void OnRemove() {}

 private:
  std::string name_;
  std::any data_;
};

}  // namespace engine::mvc
