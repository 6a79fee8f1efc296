#include "engine/Platform/Run.h"

#include <vector>

namespace engine {
namespace {

struct Entry {
  std::type_index type;
  void* service;
  void (*deleter)(void*);
  bool retired;
};

// Leaked on purpose: services may be looked up from destructors that run at process exit.
std::vector<Entry>& Entries() {
  static auto* entries = new std::vector<Entry>();
  return *entries;
}

}  // namespace

std::recursive_mutex& Run::Mutex() {
  static auto* m = new std::recursive_mutex();
  return *m;
}

void* Run::FindLocked(std::type_index type) {
  for (const Entry& e : Entries())
    if (!e.retired && e.type == type) return e.service;
  return nullptr;
}

void Run::AddLocked(std::type_index type, void* service, void (*deleter)(void*)) {
  Entries().push_back(Entry{type, service, deleter, false});
}

void Run::RetireLocked(std::type_index type) {
  for (Entry& e : Entries())
    if (e.type == type) e.retired = true;
}

void Run::Release() {
  for (;;) {
    Entry last{typeid(void), nullptr, nullptr, true};
    {
      std::lock_guard lock(Mutex());
      if (Entries().empty()) return;
      last = Entries().back();
      // Hidden before it is destroyed, so its destructor and later ones do not find it.
      Entries().back().retired = true;
      Entries().back().service = nullptr;
    }
    last.deleter(last.service);
    std::lock_guard lock(Mutex());
    // Destructors may have made services; only the destroyed entry goes.
    auto& entries = Entries();
    for (auto it = entries.end(); it != entries.begin();) {
      --it;
      if (it->service == nullptr && it->retired) {
        entries.erase(it);
        break;
      }
    }
  }
}

}  // namespace engine
