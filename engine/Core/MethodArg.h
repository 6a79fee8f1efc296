#pragma once
// Argument of a named method call (SendMessage, Invoke, animation events): nothing, an int,
// a float, a string or an object. The call itself is answered by the type's method table in
// engine/Reflect (engine::CallNamedMethod).
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Object;
class Component;

using MethodArg = std::variant<std::monostate, int, float, std::string, Object*>;

// Calls the named method of the component's registered type with the argument; false when
// the type has no method of that name. Defined by the type registry.
bool CallNamedMethod(Component& c, std::string_view name, const MethodArg& arg);

}  // namespace engine
