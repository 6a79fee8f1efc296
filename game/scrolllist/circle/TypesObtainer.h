#pragma once
// Lookup of the game's registered plain classes that derive from T, by full type name (the
// engine's type registry is the game's one module of types). Stateless.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Reflect/TypeInfo.h"
#include "engine/Reflect/TypeRegistry.h"

namespace UIPlugs::ScrollCircleMaker {

template <class T>
class TypesObtainer {
 public:
  // A new T of the class registered under `name` exactly; null (logged) when no class has that
  // name. A class that exists but is not a T is a failed type cast: a runtime_error that the
  // caller's component border catches.
  static std::unique_ptr<T> CreateInstanceByName(std::string_view name) {
    if (!name.empty()) {
      if (const engine::TypeInfo* info = engine::TypeRegistry::FindByFullName(name)) {
        std::unique_ptr<T> made = engine::TypeRegistry::Create<T>(name);
        if (made) return made;
        if (!info->IsA(std::type_index(typeid(T)))) {
          std::string what = "type cast failed: ";
          what += name;
          throw std::runtime_error(what);
        }
      }
    }
    std::string message = "can't create instance by ";
    message += name;
    engine::Log::Error(message);
    return nullptr;
  }

  static const engine::TypeInfo* GetTypeByName(std::string_view name) {
    if (!name.empty()) {
      if (const engine::TypeInfo* info = engine::TypeRegistry::FindByFullName(name)) return info;
    }
    std::string message = "can't get type by ";
    message += name;
    engine::Log::Error(message);
    return nullptr;
  }

  // Every registered type whose chain of bases (from its direct base up) holds a type with T's
  // simple name. T itself is listed only when one of its own bases has that name.
  static std::vector<const engine::TypeInfo*> GetTypes() {
    std::vector<const engine::TypeInfo*> out;
    const engine::TypeInfo* self = engine::TypeRegistry::Of<T>();
    if (!self) return out;
    for (const engine::TypeInfo* t : engine::TypeRegistry::All()) {
      const engine::TypeInfo* base = t->Base();
      for (int depth = 0; base && depth < 64; ++depth, base = base->Base()) {
        if (base->simpleName == self->simpleName) {
          out.push_back(t);
          break;
        }
      }
    }
    return out;
  }

  static std::vector<std::string> GetNames() {
    std::vector<std::string> out;
    for (const engine::TypeInfo* t : GetTypes()) out.push_back(t->name);
    return out;
  }

  // The third "."-separated part of each full name (the class name under the toolkit's
  // two-level namespace) with the source extension; the simple name for shorter names.
  static std::vector<std::string> GetScripts() {
    std::vector<std::string> out;
    for (const engine::TypeInfo* t : GetTypes()) {
      std::string part = t->simpleName;
      std::size_t first = t->name.find('.');
      std::size_t second = first == std::string::npos ? first : t->name.find('.', first + 1);
      if (second != std::string::npos) {
        std::size_t third = t->name.find('.', second + 1);
        part =
            t->name.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
      }
      out.push_back(part + ".cpp");
    }
    return out;
  }
};

}  // namespace UIPlugs::ScrollCircleMaker
