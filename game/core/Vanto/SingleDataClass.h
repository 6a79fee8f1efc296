#pragma once
// Lazily built data singleton that can be destroyed and rebuilt: after Destroy the next
// Instance() makes a fresh T. The destroyed instance is kept until the following Destroy,
// so a caller still holding it at the moment of Destroy does not touch freed memory.
#include <memory>

namespace Vanto {

template <class T>
class SingleDataClass {
 public:
  static T& Instance() {
    if (!s_instance) s_instance = std::make_unique<T>();
    return *s_instance;
  }
  static bool HasInstance() { return s_instance != nullptr; }

  void Destroy() {
    if (s_instance.get() == static_cast<T*>(this)) s_retired = std::move(s_instance);
  }

 private:
  static inline std::unique_ptr<T> s_instance;
  static inline std::unique_ptr<T> s_retired;
};

}  // namespace Vanto
