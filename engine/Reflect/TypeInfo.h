#pragma once
// What the registry knows about one registered type: its full and simple names, its declared
// base, how to create it and how to visit its fields. Entries live for the whole run.
#include <optional>
#include <string>
#include <typeindex>

namespace engine {

class Object;
class FieldVisitor;

struct TypeInfo {
  std::string name;        // the full registered name, e.g. "KT::Loader::ResLoaderMgr"
  std::string simpleName;  // the last part of the name, e.g. "ResLoaderMgr"
  std::type_index type = std::type_index(typeid(void));
  std::optional<std::type_index> baseType;  // as declared at registration
  bool isComponent = false;

  // Engine objects (components): a new default instance, owned by the caller.
  Object* (*createObject)() = nullptr;
  // Plain classes: a new default instance as a pointer to this exact type.
  void* (*createPlain)() = nullptr;
  void (*deletePlain)(void*) = nullptr;
  // A pointer to this type converted to a pointer to the declared base.
  void* (*upcast)(void*) = nullptr;
  // Field walks; null when the type declares no Visit. `visitObject` takes an object whose
  // exact type is this one.
  void (*visitObject)(Object*, FieldVisitor&) = nullptr;
  void (*visitPlain)(void*, FieldVisitor&) = nullptr;

  // The registered base entry, or null (none declared, or the base is not registered).
  const TypeInfo* Base() const;
  // True when `t` is this type or one of its declared bases.
  bool IsA(std::type_index t) const;
};

}  // namespace engine
