#include "engine/Reflect/ComponentFactory.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

const TypeInfo* ComponentFactory::Find(std::string_view name) {
  const TypeInfo* t = TypeRegistry::Find(name);
  return t && t->isComponent ? t : nullptr;
}

std::unique_ptr<Component> ComponentFactory::Create(std::string_view name) {
  const TypeInfo* t = Find(name);
  return t ? Create(*t) : nullptr;
}

std::unique_ptr<Component> ComponentFactory::Create(const TypeInfo& type) {
  if (!type.isComponent || !type.createObject) return nullptr;
  std::unique_ptr<Object> obj(type.createObject());
  auto* c = dynamic_cast<Component*>(obj.get());
  if (!c) return nullptr;
  obj.release();
  return std::unique_ptr<Component>(c);
}

// The registered type of a component is that of its exact C++ type.
const TypeInfo* Component::GetTypeInfo() const { return TypeRegistry::Of(*this); }

// The registered name, else the demangled C++ name.
std::string Component::GetTypeName() const {
  if (const TypeInfo* info = GetTypeInfo()) return info->name;
  const char* raw = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : raw;
  // Engine types read better without the namespace.
  if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
  return name;
}

}  // namespace engine
