#pragma once
// The one argument a named method may take: none, an int, a float, a string or an object.
#include <string>
#include <variant>

namespace engine {

class Object;

using MethodArg = std::variant<std::monostate, int, float, std::string, Object*>;

}  // namespace engine
