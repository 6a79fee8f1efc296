/*
 * Keeps one process-wide table of TypeInfo entries and answers lookups by full name, simple name
 * and C++ type. Register appends to a deque and fills three indexes that point into it; the
 * finders read those indexes, and IsA and CreateAs follow baseType links through Find. Register
 * takes the mutex exclusively and readers share it. The mutex is not recursive, so a method must
 * not hold it while calling another method that locks. Entries are not removed here, so returned
 * pointers last as long as the store.
 */
#include "engine/Reflect/TypeRegistry.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/Core/Object.h"

namespace engine {
namespace {
struct Store {
  std::shared_mutex mutex;
  std::deque<TypeInfo> types;  // stable addresses
  std::unordered_map<std::string, const TypeInfo*> byName;
  std::unordered_map<std::string, std::vector<const TypeInfo*>> bySimpleName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::vector<std::string> errors;
};
// Built on the first call, so static initialisers in other .cpp files can register in whatever
// order they run.
Store& S() {
  static Store s;
  return s;
}
}  // namespace

const TypeInfo* TypeInfo::Base() const { return baseType ? TypeRegistry::Find(*baseType) : nullptr; }

// The 64-step cap ends the walk even if the links loop, as when a type names itself as its base.
bool TypeInfo::IsA(std::type_index t) const {
  const TypeInfo* cur = this;
  for (int depth = 0; cur && depth < 64; ++depth) {
    if (cur->type == t) return true;
    // Compared before Base() looks it up, so a declared base matches even when it is not
    // registered itself; the walk can't go past such a base.
    if (cur->baseType && *cur->baseType == t) return true;
    cur = cur->Base();
  }
  return false;
}

// Keeps what follows the last "::" or ".", whichever ends later: "Game::Maker" has cut 4, so start
// is 6 and the result is "Maker".
std::string TypeRegistry::SimpleName(std::string_view name) {
  std::size_t cut = name.rfind("::");
  std::size_t dot = name.rfind('.');
  std::size_t start = 0;
  if (cut != std::string_view::npos) start = cut + 2;
  if (dot != std::string_view::npos && dot + 1 > start) start = dot + 1;
  return std::string(name.substr(start));
}

const TypeInfo* TypeRegistry::Register(TypeInfo info) {
  Store& s = S();
  std::unique_lock lock(s.mutex);
  if (info.name.empty()) {
    s.errors.push_back("a type was registered without a name");
    return nullptr;
  }
  if (auto it = s.byName.find(info.name); it != s.byName.end()) {
    s.errors.push_back("type name \"" + info.name + "\" is registered twice");
    return it->second;
  }
  if (auto it = s.byType.find(info.type); it != s.byType.end()) {
    s.errors.push_back("one type is registered as both \"" + it->second->name + "\" and \"" + info.name +
                       "\"");
    return it->second;
  }
  s.types.push_back(std::move(info));
  // `info` has been moved from, so the indexes are filled from the stored copy. A deque's
  // push_back leaves earlier elements in place, which the raw pointers rely on.
  const TypeInfo* stored = &s.types.back();
  s.byName[stored->name] = stored;
  s.bySimpleName[stored->simpleName].push_back(stored);
  s.byType[stored->type] = stored;
  return stored;
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view name) {
  Store& s = S();
  std::shared_lock lock(s.mutex);
  auto it = s.byName.find(std::string(name));
  return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  // FindByFullName has released its own shared lock by the time this method takes one.
  if (const TypeInfo* t = FindByFullName(name)) return t;
  Store& s = S();
  std::shared_lock lock(s.mutex);
  auto it = s.bySimpleName.find(std::string(name));
  if (it == s.bySimpleName.end() || it->second.size() != 1) return nullptr;
  return it->second.front();
}

bool TypeRegistry::IsAmbiguous(std::string_view name) {
  if (FindByFullName(name)) return false;
  Store& s = S();
  std::shared_lock lock(s.mutex);
  auto it = s.bySimpleName.find(std::string(name));
  return it != s.bySimpleName.end() && it->second.size() > 1;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Store& s = S();
  std::shared_lock lock(s.mutex);
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object& obj) { return Find(std::type_index(typeid(obj))); }

std::vector<const TypeInfo*> TypeRegistry::SubclassesOf(std::type_index base) {
  std::vector<const TypeInfo*> out;
  // All() returns a copy with the lock released, which lets IsA lock again through Base().
  for (const TypeInfo* t : All())
    if (t->type != base && t->IsA(base)) out.push_back(t);
  return out;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  {
    Store& s = S();
    std::shared_lock lock(s.mutex);
    for (const auto& t : s.types) out.push_back(&t);
  }
  std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return out;
}

std::vector<std::string> TypeRegistry::RegistrationErrors() {
  Store& s = S();
  std::shared_lock lock(s.mutex);
  return s.errors;
}

// `info` must not be null. With C : B : A all registered, asking for A from C gives the chain [C,
// B]; the pointer then goes from C* to B* to A*.
void* TypeRegistry::CreateAs(const TypeInfo* info, std::type_index base) {
  if (!info->createPlain) return nullptr;
  // Find the chain of upcasts first so that nothing is created for a type that is not a B.
  std::vector<const TypeInfo*> chain;
  const TypeInfo* cur = info;
  bool found = false;
  for (int depth = 0; cur && depth < 64; ++depth) {
    if (cur->type == base) {
      found = true;
      break;
    }
    if (!cur->baseType || !cur->upcast) break;
    chain.push_back(cur);
    if (*cur->baseType == base) {
      found = true;
      break;
    }
    cur = cur->Base();
  }
  if (!found) return nullptr;
  void* p = info->createPlain();
  // Each upcast reads the void* as exactly the type it was registered for, so the steps must run
  // in chain order; a base may lie at a different address within the object.
  for (const TypeInfo* step : chain) p = step->upcast(p);
  return p;
}

FieldVisitor TypeRegistry::VisitObject(Object& obj) {
  FieldVisitor v;
  if (const TypeInfo* t = Of(obj); t && t->visitObject) t->visitObject(&obj, v);
  return v;
}

}  // namespace engine
