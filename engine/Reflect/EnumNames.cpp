/*
 * Maps enum types to tables of names and values, and looks them up in both directions.
 * Registration and lookup share one store under a mutex, and the conversions go through Find.
 */
#include "engine/Reflect/EnumNames.h"

#include <mutex>
#include <unordered_map>

namespace engine {
namespace {
struct Store {
  std::mutex mutex;
  std::unordered_map<std::type_index, EnumNames::Table> tables;
};
// Built on first use, so registrations from static initialisers elsewhere find it ready.
Store& Get() {
  static Store s;
  return s;
}
}  // namespace

bool EnumNames::Register(std::type_index type, Table names) {
  auto& s = Get();
  std::lock_guard lock(s.mutex);
  // The first table for a type wins; a second one is dropped and gives false.
  return s.tables.emplace(type, std::move(names)).second;
}

// Tables are only added at static initialisation, so a pointer into the map stays valid.
const EnumNames::Table* EnumNames::Find(std::type_index type) {
  auto& s = Get();
  std::lock_guard lock(s.mutex);
  auto it = s.tables.find(type);
  return it == s.tables.end() ? nullptr : &it->second;
}

std::optional<std::int64_t> EnumNames::ValueOf(std::type_index type, std::string_view name) {
  if (const Table* t = Find(type)) {
    // Searched in table order, so of two equal names the earlier entry counts.
    for (const auto& [n, v] : *t)
      if (n == name) return v;
  }
  return std::nullopt;
}

std::string EnumNames::NameOf(std::type_index type, std::int64_t value) {
  if (const Table* t = Find(type)) {
    for (const auto& [n, v] : *t)
      if (v == value) return n;
  }
  return {};
}

}  // namespace engine
