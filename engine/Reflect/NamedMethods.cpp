/*
 * Runs a type's field visit with a visitor that collects only methods, then calls, lists or tests
 * for what was collected. Nothing is cached, so each query repeats the visit.
 */
#include "engine/Reflect/NamedMethods.h"

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/TypeRegistry.h"

namespace engine {
namespace {
// Cases follow the order of MethodArg's alternatives; reordering that variant would make the
// warning name the wrong kind.
const char* ArgKind(const MethodArg& arg) {
  switch (arg.index()) {
    case 0:
      return "no";
    case 1:
      return "an int";
    case 2:
      return "a float";
    case 3:
      return "a string";
    default:
      return "an object";
  }
}
}  // namespace

bool CallNamedMethod(Component& c, std::string_view name, const MethodArg& arg) {
  const TypeInfo* t = TypeRegistry::Of(c);
  if (!t || !t->visitObject) return false;
  FieldVisitor v = FieldVisitor::MethodsOnly(name);
  t->visitObject(&c, v);
  if (v.Methods().empty()) return false;
  // Several entries may be tried; the first whose call returns true ends the search, so
  // declaration order can matter.
  for (const auto& m : v.Methods()) {
    if (m.call(&c, m.fn, arg)) return true;
  }
  // Reached only when the name exists but every entry refused the argument; an unknown name
  // returns false silently.
  Log::Warning("method \"" + std::string(name) + "\" of " + t->name + " does not take " + ArgKind(arg) +
               " argument; not called");
  return false;
}

std::vector<std::string> NamedMethodsOf(Component& c) {
  std::vector<std::string> names;
  const TypeInfo* t = TypeRegistry::Of(c);
  if (!t || !t->visitObject) return names;
  FieldVisitor v = FieldVisitor::MethodsOnly();
  t->visitObject(&c, v);
  for (const auto& m : v.Methods()) names.emplace_back(m.name);
  return names;
}

bool HasNamedMethod(Component& c, std::string_view name) {
  const TypeInfo* t = TypeRegistry::Of(c);
  if (!t || !t->visitObject) return false;
  FieldVisitor v = FieldVisitor::MethodsOnly(name);
  t->visitObject(&c, v);
  return !v.Methods().empty();
}

}  // namespace engine
