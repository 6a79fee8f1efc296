#pragma once
// Sends one event to the handlers of an object: every enabled component on it that
// implements the handler interface is called (a throwing handler is logged, the others still
// run). ExecuteHierarchy walks up from the object to the first one that handles the event.
#include <exception>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go || go->IsDestroyed()) return false;
    for (Component* c : go->GetAllComponents()) {
      if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return true;
    }
    return false;
  }

  // Calls fn(handler) on each handler of `go`; true when there was at least one. A handler
  // may destroy anything, `go` included: later handlers are skipped when they died.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& fn) {
    if (!go || go->IsDestroyed()) return false;
    std::vector<Ref<Component>> handlers;
    for (Component* c : go->GetAllComponents()) {
      if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) handlers.emplace_back(c);
    }
    const std::string name = handlers.empty() ? std::string() : go->GetName();
    for (const auto& r : handlers) {
      Component* c = r.Get();
      if (!c) continue;  // destroyed by an earlier handler
      GuardedCall([&] { fn(*dynamic_cast<H*>(c)); }, [&](const std::exception* e) {
        if (e)
          Log::Exception(*e, "UI event handler on " + name);
        else
          Log::Exception("UI event handler on " + name + ": unknown exception");
      });
    }
    return !handlers.empty();
  }

  // The first object from `go` up that handles the event gets it; returns a handle to that
  // object (null when none handled it, or when its handler destroyed it).
  template <class H, class F>
  static Ref<GameObject> ExecuteHierarchy(GameObject* go, F&& fn) {
    for (GameObject* g = go; g; g = g->ParentObject()) {
      if (CanHandle<H>(g)) {
        Ref<GameObject> handled(g);
        Execute<H>(g, fn);
        return handled;
      }
    }
    return nullptr;
  }

  // The first object from `go` up that has a handler for the event.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->ParentObject()) {
      if (CanHandle<H>(g)) return g;
    }
    return nullptr;
  }
};

}  // namespace engine
