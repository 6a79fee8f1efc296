/*
 * Passes a notification on to the facade, or drops it when none is set.
 */
#include "engine/Mvc/Notifier.h"

#include "engine/Mvc/Facade.h"

namespace engine::mvc {

void Notifier::SendNotification(const std::string& name, std::any body, const std::string& type) {
  if (facade_) facade_->SendNotification(name, std::move(body), type);
}

}  // namespace engine::mvc
