#pragma once
// The game's door to the Android activity: calls a method of the current activity by name
// through the Java bridge. Kept across scene loads from its creation; the activity it
// reaches lives in the run's state, so a new run finds it empty until the component is made.
// Method names are the game's own: only a string literal that is a Java identifier converts
// to a NativeMethod, so no text from outside (a table, a server answer) picks the method.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Platform/AndroidJavaClass.h"
#include "engine/Platform/AndroidJavaObject.h"

namespace kelvo {

class NativeMethod {
 public:
  template <std::size_t N>
  consteval NativeMethod(const char (&name)[N]) : name_(name, N - 1) {  // NOLINT: implicit by design
    if (!IsJavaIdentifier(name_)) throw "a native method is named by a Java identifier";
  }
  std::string Name() const { return std::string(name_); }

 private:
  static constexpr bool IsJavaIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
      const bool digit = c >= '0' && c <= '9';
      if (!letter && !(digit && i > 0)) return false;
    }
    return true;
  }
  std::string_view name_;
};

class NativeInterface : public engine::Component {
 public:
  // Keeps its object across scene loads and takes the current activity from the engine's
  // Java player class.
  void Awake() override;

  // The current activity (null before a NativeInterface was made in this run).
  static engine::AndroidJavaObject& context();
  // The engine's Java player class, once a NativeInterface was made.
  static const engine::AndroidJavaClass* _activityCls();

  // Calls funcName on the activity; with no activity, or a method it lacks, the bridge warns
  // and the result is T's empty value.
  template <class T = void, class... A>
  static T Invoke(NativeMethod funcName, A&&... args) {
    return context().template Call<T>(funcName.Name(), std::forward<A>(args)...);
  }
  // The makers' ad partner's entry points: nothing to call on this platform.
  template <class T = void, class... A>
  static T InvokeBytedance(NativeMethod, A&&...) {
    if constexpr (!std::is_void_v<T>) return T{};
  }
  static void RefreshLayoutByAndroid(const std::string&) {}
};

}  // namespace kelvo
