/*
 * Adds static calls and static field reads to the object wrapper, through the inherited Run and
 * Convert.
 */
#pragma once
#include <string>

#include "engine/Platform/AndroidJavaObject.h"

namespace engine {

// The static side of a Java class.
class AndroidJavaClass : public AndroidJavaObject {
 public:
  explicit AndroidJavaClass(const std::string& className);

  template <class T = void, class... A>
  T CallStatic(const std::string& method, A&&... args) const {
    // The flags are isStatic, then isField; GetStatic differs by setting both.
    return Convert<T>(Run(method, true, false, {detail::ToJava(std::forward<A>(args))...}), method);
  }
  template <class T>
  T GetStatic(const std::string& field) const {
    return Convert<T>(Run(field, true, true, {}), field);
  }
};

}  // namespace engine
