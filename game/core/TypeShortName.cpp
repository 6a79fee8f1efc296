/*
 * Demangles a type's name and keeps what follows its last scope separator outside template
 * arguments.
 */
#include "game/core/TypeShortName.h"

#include "game/core/BusTypeName.h"

std::string TypeShortName(const std::type_info& type) {
  std::string full = busdetail::Demangle(type);
  // The last "::" outside template arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    // "A::B<C::D>" gives "B<C::D>", since depth is 1 at the inner separator.
    if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}
