#pragma once
// A view's go-between: named, holds its view object (opaque to the framework), lists the
// notification names it wants and handles them. OnRegister/OnRemove run when the facade
// takes it in and lets it go.
#include <any>
#include <string>
#include <vector>

#include "engine/Mvc/Notification.h"
#include "engine/Mvc/Notifier.h"

namespace engine::mvc {

class Mediator : public Notifier {
 public:
  explicit Mediator(std::string name, std::any viewComponent = {})
      : name_(std::move(name)), viewComponent_(std::move(viewComponent)) {}

  const std::string& GetMediatorName() const { return name_; }
  const std::any& GetViewComponent() const { return viewComponent_; }
  void SetViewComponent(std::any view) { viewComponent_ = std::move(view); }
  template <class T>
  T* ViewAs() const {
    auto* p = std::any_cast<T*>(&viewComponent_);
    return p ? *p : nullptr;
  }

  // Asked once, at registration.
  virtual std::vector<std::string> ListNotificationInterests() const { return {}; }
  virtual void HandleNotification(const Notification&) {}
  virtual void OnRegister() {}
  virtual void OnRemove() {}

 private:
  std::string name_;
  std::any viewComponent_;
};

}  // namespace engine::mvc
