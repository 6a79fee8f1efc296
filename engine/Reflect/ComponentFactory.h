#pragma once
// Creates components by registered name for the template and scene loaders. A component
// type registers in its own .cpp:
//   BOLTMERE_REGISTER_COMPONENT(Shooter, "Shooter")
//   BOLTMERE_REGISTER_COMPONENT_BASE(KT::Loader::ResLoaderMgr, "KT::Loader::ResLoaderMgr", Singleton)
// Registration also gives the type its field list (its Visit) and its named methods.
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/Core/Component.h"
#include "engine/Reflect/TypeRegistry.h"

namespace engine {

class ComponentFactory {
 public:
  template <class T, class Base = void>
  static const TypeInfo* Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "BOLTMERE_REGISTER_COMPONENT needs a Component type");
    return TypeRegistry::RegisterObject<T, Base>(name, true);
  }
  // The registered component type for a full name (or a unique simple name); null otherwise.
  static const TypeInfo* Find(std::string_view name);
  // A new detached component; null when the name is unknown, not a component, or abstract.
  static std::unique_ptr<Component> Create(std::string_view name);
  static std::unique_ptr<Component> Create(const TypeInfo& type);
};

}  // namespace engine

#define BOLTMERE_REGISTER_COMPONENT(Type, Name)                                                    \
  namespace {                                                                                      \
  [[maybe_unused]] const ::engine::TypeInfo* const BOLTMERE_REFLECT_CAT(boltmereType_, __LINE__) = \
      ::engine::ComponentFactory::Register<Type>(Name);                                            \
  }
// The same, naming the registered base type (the base may itself be registered or not).
#define BOLTMERE_REGISTER_COMPONENT_BASE(Type, Name, BaseType)                                     \
  namespace {                                                                                      \
  [[maybe_unused]] const ::engine::TypeInfo* const BOLTMERE_REFLECT_CAT(boltmereType_, __LINE__) = \
      ::engine::ComponentFactory::Register<Type, BaseType>(Name);                                  \
  }
