#pragma once
// The registry of types that can be created and visited by name: components (created by the
// template and scene loaders) and the plain classes the game makes by name. Types register
// from static initialisers in their own .cpp with the macros at the end of this file; only
// registered types can be created by name.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Reflect/FieldVisitor.h"
#include "engine/Reflect/TypeInfo.h"

namespace engine {

class TypeRegistry {
 public:
  // Adds a type; a name or C++ type registered twice keeps the first entry and records an
  // error (see RegistrationErrors). Returns the stored entry.
  static const TypeInfo* Register(TypeInfo info);

  // By full name, then by simple name when exactly one type has it.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* FindByFullName(std::string_view name);
  // True when no full name matches and several types share `name` as their simple name.
  static bool IsAmbiguous(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  template <class T>
  static const TypeInfo* Of() {
    return Find(std::type_index(typeid(T)));
  }
  // The entry of an object's exact dynamic type, or null when that type is not registered.
  static const TypeInfo* Of(const Object& obj);

  // Registered types that have `base` among their declared bases (not `base` itself), by name.
  static std::vector<const TypeInfo*> SubclassesOf(std::type_index base);
  template <class B>
  static std::vector<const TypeInfo*> SubclassesOf() {
    return SubclassesOf(std::type_index(typeid(B)));
  }
  static std::vector<const TypeInfo*> All();
  static std::vector<std::string> RegistrationErrors();

  // A new instance of the plain class registered under `fullName`, as a B; null when the name
  // is unknown or the type is not a B.
  template <class B>
  static std::unique_ptr<B> Create(std::string_view fullName) {
    const TypeInfo* info = FindByFullName(fullName);
    if (!info) return nullptr;
    if constexpr (std::is_base_of_v<Object, B>) {
      if (!info->createObject || !info->IsA(std::type_index(typeid(B)))) return nullptr;
      return std::unique_ptr<B>(dynamic_cast<B*>(info->createObject()));
    } else {
      // The instance may be of a subclass and is deleted through B.
      static_assert(std::has_virtual_destructor_v<B>, "plain types created by name need a virtual destructor");
      void* p = CreateAs(info, std::type_index(typeid(B)));
      return std::unique_ptr<B>(static_cast<B*>(p));
    }
  }

  // Collects the fields and methods of a registered object (empty when not registered).
  static FieldVisitor VisitObject(Object& obj);

  template <class T, class Base = void>
  static const TypeInfo* RegisterObject(std::string_view name, bool isComponent);
  template <class T, class Base = void>
  static const TypeInfo* RegisterClass(std::string_view name);

 private:
  static void* CreateAs(const TypeInfo* info, std::type_index base);
  static std::string SimpleName(std::string_view name);
};

template <class T, class Base>
const TypeInfo* TypeRegistry::RegisterObject(std::string_view name, bool isComponent) {
  static_assert(std::is_base_of_v<Object, T>, "registered objects derive from engine::Object");
  TypeInfo info;
  info.name = std::string(name);
  info.simpleName = SimpleName(name);
  info.type = std::type_index(typeid(T));
  info.isComponent = isComponent;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.createObject = []() -> Object* { return new T(); };
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the named base must be a base of the type");
    info.baseType = std::type_index(typeid(Base));
    info.upcast = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  if constexpr (Visitable<T>)
    info.visitObject = [](Object* o, FieldVisitor& v) { static_cast<T*>(o)->Visit(v); };
  return Register(std::move(info));
}

template <class T, class Base>
const TypeInfo* TypeRegistry::RegisterClass(std::string_view name) {
  TypeInfo info;
  info.name = std::string(name);
  info.simpleName = SimpleName(name);
  info.type = std::type_index(typeid(T));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.createPlain = []() -> void* { return new T(); };
    info.deletePlain = [](void* p) { delete static_cast<T*>(p); };
  }
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the named base must be a base of the type");
    // Subclasses made by name are deleted through their base.
    static_assert(std::has_virtual_destructor_v<Base>, "the named base needs a virtual destructor");
    info.baseType = std::type_index(typeid(Base));
    info.upcast = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  if constexpr (Visitable<T>)
    info.visitPlain = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Visit(v); };
  return Register(std::move(info));
}

}  // namespace engine

#define BOLTMERE_REFLECT_CAT2(a, b) a##b
#define BOLTMERE_REFLECT_CAT(a, b) BOLTMERE_REFLECT_CAT2(a, b)

// A plain class the game creates by name: BOLTMERE_REGISTER_CLASS(Maker, "Game::Maker").
#define BOLTMERE_REGISTER_CLASS(Type, Name)                                                        \
  namespace {                                                                                      \
  [[maybe_unused]] const ::engine::TypeInfo* const BOLTMERE_REFLECT_CAT(boltmereType_, __LINE__) = \
      ::engine::TypeRegistry::RegisterClass<Type>(Name);                                           \
  }
// The same, naming the base type that SubclassesOf and Create<Base> see.
#define BOLTMERE_REGISTER_CLASS_BASE(Type, Name, BaseType)                                         \
  namespace {                                                                                      \
  [[maybe_unused]] const ::engine::TypeInfo* const BOLTMERE_REFLECT_CAT(boltmereType_, __LINE__) = \
      ::engine::TypeRegistry::RegisterClass<Type, BaseType>(Name);                                 \
  }
