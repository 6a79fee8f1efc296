#pragma once
// Names of enum values, so that enum fields read and write by name (numbers are accepted
// too). An enum without registered names reads and writes numbers only. Registered from
// static initialisers with BOLTMERE_REGISTER_ENUM in the enum owner's .cpp.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class EnumNames {
 public:
  using Table = std::vector<std::pair<std::string, std::int64_t>>;

  static bool Register(std::type_index type, Table names);
  // Null when the enum has no registered names.
  static const Table* Find(std::type_index type);
  static std::optional<std::int64_t> ValueOf(std::type_index type, std::string_view name);
  // Empty when the value has no name.
  static std::string NameOf(std::type_index type, std::int64_t value);

  template <class E>
  static bool Register(std::initializer_list<std::pair<const char*, E>> names) {
    Table t;
    for (const auto& [n, v] : names) t.emplace_back(n, static_cast<std::int64_t>(v));
    return Register(std::type_index(typeid(E)), std::move(t));
  }
};

}  // namespace engine

#define BOLTMERE_ENUM_CAT2(a, b) a##b
#define BOLTMERE_ENUM_CAT(a, b) BOLTMERE_ENUM_CAT2(a, b)
// BOLTMERE_REGISTER_ENUM(UILayer, {{"Noraml", UILayer::Noraml}, {"Top", UILayer::Top}})
#define BOLTMERE_REGISTER_ENUM(Enum, ...)                                  \
  namespace {                                                              \
  [[maybe_unused]] const bool BOLTMERE_ENUM_CAT(boltmereEnum_, __LINE__) = \
      ::engine::EnumNames::Register<Enum>(__VA_ARGS__);                    \
  }
