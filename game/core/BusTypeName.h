#pragma once
// Readable names of callback signatures, used in the event bus's error texts
// ("Callback", "Callback<int>", "Callback<string, float>").
#include <string>
#include <typeinfo>

namespace busdetail {

// Demangled name of a type; "string" for std::string.
std::string Demangle(const std::type_info& type);

template <class T>
std::string ArgName() {
  if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else {
    return Demangle(typeid(T));
  }
}

template <class... Args>
std::string CallbackName() {
  std::string name = "Callback";
  if constexpr (sizeof...(Args) > 0) {
    name += "<";
    bool first = true;
    ((name += (first ? "" : ", ") + ArgName<Args>(), first = false), ...);
    name += ">";
  }
  return name;
}

}  // namespace busdetail
