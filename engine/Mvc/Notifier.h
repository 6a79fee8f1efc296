#pragma once
// Base of commands, mediators and proxies: sends notifications through the facade it was
// registered with (or created by). Before that it has no facade and sends nothing.
#include <any>
#include <string>

namespace engine::mvc {

class Facade;

class Notifier {
 public:
  virtual ~Notifier() = default;
  void SendNotification(const std::string& name, std::any body = {}, const std::string& type = {});
  Facade* GetFacade() const { return facade_; }
  void SetFacade(Facade* facade) { facade_ = facade; }

 private:
  Facade* facade_ = nullptr;
};

}  // namespace engine::mvc
