/*
 * Demangles type names through the C++ ABI, falling back to the raw name on failure.
 */
#include "game/core/BusTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace busdetail {

std::string Demangle(const std::type_info& type) {
  if (type == typeid(std::string)) return "string";
  int status = 0;
  // The demangler's buffer comes from malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace busdetail
