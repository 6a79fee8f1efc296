#pragma once
// A lifetime token for classes that are not engine objects (panel controllers, mediators):
// actions bound through it do nothing from the moment the token is gone, as actions bound to
// an Object do once it is destroyed. Owned by value by the class it serves; not copyable, so
// a copy of the class cannot share or outlive the original's token.
#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // What a bound action watches; expired once the token is gone.
  std::weak_ptr<const void> Watch() const { return token_; }

 private:
  std::shared_ptr<const void> token_;
};

}  // namespace engine
