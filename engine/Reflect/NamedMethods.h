#pragma once
// Named methods: the calls by name that messages, invokes and animation events make. A type
// declares them in its Visit with v.Method("Fire", &Shooter::Fire); the method takes no
// argument or one int, float, string or object argument. CallNamedMethod is declared with
// MethodArg in engine/Core/MethodArg.h and defined here from the registered type's list.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/MethodArg.h"

namespace engine {

class Component;

// Names of the named methods of a component's registered type, in declaration order.
std::vector<std::string> NamedMethodsOf(Component& c);
bool HasNamedMethod(Component& c, std::string_view name);

}  // namespace engine
