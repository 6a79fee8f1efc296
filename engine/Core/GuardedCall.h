#pragma once
// The one guard at a callback boundary: no failure thrown by a callback, routine step or
// queued job goes past it. The caller says how a failure is reported; the guard only catches.
#include <exception>
#include <utility>

namespace engine {

// Runs `call`; a failure it throws is handed to `report` as the std::exception, or as null
// for anything else, and goes no further. True when `call` returned normally.
template <class F, class R>
bool GuardedCall(F&& call, R&& report) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (const std::exception& e) {
    report(&e);
  } catch (...) {
    report(static_cast<const std::exception*>(nullptr));
  }
  return false;
}

}  // namespace engine
