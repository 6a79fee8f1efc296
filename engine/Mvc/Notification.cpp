/*
 * Builds a multi-line text of a notification, writing "null" for an empty body or type.
 */
#include "engine/Mvc/Notification.h"

namespace engine::mvc {

std::string Notification::ToString() const {
  std::string s = "Notification Name: " + name_;
  s += "\nBody:";
  s += body_.has_value() ? body_.type().name() : "null";
  s += "\nType:";
  s += type_.empty() ? "null" : type_;
  return s;
}

}  // namespace engine::mvc
