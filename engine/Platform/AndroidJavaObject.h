/*
 * Converts C++ arguments to JavaValues, sends them through Run and converts the answer to the type
 * the caller names. Call and Get share this path, and Convert chooses its branch at compile time.
 * Copies of an object share one state_, so they stand for the same Java object.
 */
#pragma once
// A Java object reached through the bridge: instance calls and field reads by name with
// typed results (void, bool, int, long, float, double, string, object). A null object
// answers every call with the type's default and a warning.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Platform/JavaBridge.h"
#include "engine/Platform/JavaValue.h"

namespace engine {

class AndroidJavaObject;

namespace detail {
JavaValue ToJava(const AndroidJavaObject& o);
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int v) { return v; }
// The width of long depends on the platform, so both long types go to the fixed 64-bit
// alternative.
inline JavaValue ToJava(long v) { return static_cast<std::int64_t>(v); }
inline JavaValue ToJava(long long v) { return static_cast<std::int64_t>(v); }
inline JavaValue ToJava(float v) { return v; }
inline JavaValue ToJava(double v) { return v; }
// Without this overload a string literal would become a bool, since that standard conversion beats
// the one to std::string. The pointer must not be null.
inline JavaValue ToJava(const char* v) { return std::string(v); }
inline JavaValue ToJava(const std::string& v) { return v; }
inline JavaValue ToJava(const JavaValue& v) { return v; }
}  // namespace detail

class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  // A new object of the class (its stand-in's "<init>" sees the arguments).
  template <class... A>
  explicit AndroidJavaObject(const std::string& className, A&&... args) {
    Construct(className, {detail::ToJava(std::forward<A>(args))...});
  }
  // Wraps an existing state without running a constructor; an empty pointer gives a null object.
  explicit AndroidJavaObject(std::shared_ptr<JavaObjectState> state) : state_(std::move(state)) {}

  bool IsNull() const { return !state_; }
  std::string GetClassName() const { return state_ ? state_->className : std::string(); }
  const std::shared_ptr<JavaObjectState>& State() const { return state_; }

  // T defaults to void, so the answer is discarded unless the caller names a type, as in
  // Call<int>(name).
  template <class T = void, class... A>
  T Call(const std::string& method, A&&... args) const {
    return Convert<T>(Run(method, false, false, {detail::ToJava(std::forward<A>(args))...}), method);
  }
  template <class T>
  T Get(const std::string& field) const {
    return Convert<T>(Run(field, false, true, {}), field);
  }

 protected:
  void Construct(const std::string& className, std::vector<JavaValue> args);
  std::optional<JavaValue> Run(const std::string& member, bool isStatic, bool isField,
                               std::vector<JavaValue> args) const;

  template <class T>
  static T Convert(const std::optional<JavaValue>& v, const std::string& member) {
    if constexpr (std::is_void_v<T>) {
      (void)v;
      (void)member;
      return;
    } else {
      // No answer at all gives the default silently; only an answer of the wrong type warns below.
      if (!v) return T{};
      if constexpr (std::is_same_v<T, AndroidJavaObject>) {
        if (auto* o = std::get_if<std::shared_ptr<JavaObjectState>>(&*v)) return AndroidJavaObject(*o);
        // Monostate is a valid null for objects and strings, so it does not warn; for bools and
        // numbers it does.
        if (!std::holds_alternative<std::monostate>(*v)) WarnType(member, "an object");
        return AndroidJavaObject();
      } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&*v)) return *s;
        if (!std::holds_alternative<std::monostate>(*v)) WarnType(member, "a string");
        // bool needs its own branch ahead of the arithmetic one, because is_arithmetic_v<bool> is
        // true. It is strict: an int 1 warns and gives false.
        return std::string();
      } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&*v)) return *b;
        WarnType(member, "a bool");
        return false;
      } else if constexpr (std::is_arithmetic_v<T>) {
        // Any numeric alternative is cast to T, so a double 3.9 read as int gives 3, and a large
        // 64-bit value may not fit. A bool answer is not taken as a number.
        if (auto* i = std::get_if<int>(&*v)) return static_cast<T>(*i);
        if (auto* l = std::get_if<std::int64_t>(&*v)) return static_cast<T>(*l);
        if (auto* f = std::get_if<float>(&*v)) return static_cast<T>(*f);
        if (auto* d = std::get_if<double>(&*v)) return static_cast<T>(*d);
        WarnType(member, "a number");
        return T{};
      } else {
        // The condition depends on T, so it fails only when an unsupported type is actually used.
        static_assert(sizeof(T) == 0, "unsupported Java result type");
      }
    }
  }
  static void WarnType(const std::string& member, const char* wanted);

  std::shared_ptr<JavaObjectState> state_;
};

}  // namespace engine
