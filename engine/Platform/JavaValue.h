#pragma once
// Values passed through the Java bridge: nothing (void or null), bool, int, long, float,
// double, string, or an object (shared state of a Java object stand-in).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

struct JavaObjectState;

using JavaValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string,
                               std::shared_ptr<JavaObjectState>>;

// One Java object (or class, for static members) as the stand-ins see it.
struct JavaObjectState {
  std::string className;
  bool isClass = false;  // the static side of a class
  std::int64_t id = 0;
  std::map<std::string, JavaValue> fields;
};

// Text of a value for logs and the call record.
std::string JavaValueText(const JavaValue& v);

}  // namespace engine
