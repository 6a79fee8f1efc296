#include "engine/Reflect/ComponentFactory.h"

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

}  // namespace engine
