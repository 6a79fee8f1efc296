/*
 * Keeps three path strings in a function-local static and hands out references to them. They are
 * empty until the first Set, and a later Set changes the text behind references already given out;
 * no lock guards either.
 */
#include "engine/Platform/Paths.h"

#include <utility>

namespace engine {
namespace {

struct State {
  std::string persistentData, contentRoot, temporaryCache;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

const std::string& Paths::PersistentData() { return S().persistentData; }
const std::string& Paths::ContentRoot() { return S().contentRoot; }
const std::string& Paths::TemporaryCache() { return S().temporaryCache; }

void Paths::Set(std::string persistentData, std::string contentRoot, std::string temporaryCache) {
  State& s = S();
  s.persistentData = std::move(persistentData);
  s.contentRoot = std::move(contentRoot);
  s.temporaryCache = std::move(temporaryCache);
}

}  // namespace engine
