// Stand-in for the type registry's named-method table until it is linked in: no type has
// named methods. Weak, so the registry's definition replaces it.
#include "engine/Core/MethodArg.h"

namespace engine {

__attribute__((weak)) bool CallNamedMethod(Component& c, std::string_view name, const MethodArg& arg) {
  (void)c;
  (void)name;
  (void)arg;
  return false;
}

}  // namespace engine
