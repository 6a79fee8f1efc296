#pragma once
// One message through the facade: a name, a body of any type (empty when none) and a type
// text. Lives for the duration of one send.
#include <any>
#include <string>

namespace engine::mvc {

class Notification {
 public:
  explicit Notification(std::string name, std::any body = {}, std::string type = {})
      : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

  const std::string& GetName() const { return name_; }
  const std::any& GetBody() const { return body_; }
  void SetBody(std::any body) { body_ = std::move(body); }
  const std::string& GetType() const { return type_; }
  void SetType(std::string type) { type_ = std::move(type); }
  bool HasBody() const { return body_.has_value(); }
  // The body as T, or null when it is empty or of another type.
  template <class T>
  const T* BodyAs() const {
    return std::any_cast<T>(&body_);
  }
  // "Notification Name: x" with body type and type text, for logs.
  std::string ToString() const;

 private:
  std::string name_;
  std::any body_;
  std::string type_;
};

}  // namespace engine::mvc
