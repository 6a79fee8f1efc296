/*
 * Runs component callbacks as objects become active, inactive or destroyed, and frees what was
 * destroyed. Turning on goes through Enliven and turning off through Disable; flags in the
 * component's engine state keep nested calls from delivering a callback twice. Destruction has two
 * stages: Mark flags the target and stops its routines and invokes, then Sweep, or
 * DestroyImmediate without waiting, runs OnDisable and OnDestroy and releases the memory.
 * Callbacks may free objects midway, so the walks hold Refs or control blocks and look again
 * before use.
 */
#include "engine/Core/Lifecycle.h"

#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Invoker.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TreeChanges.h"
#include "engine/Core/World.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"

namespace engine {
namespace {

using Control = std::shared_ptr<detail::ObjectControl>;

struct DelayedDestroy {
  Ref<Object> target;
  double due = 0;
};

std::vector<Control> gDestroyQueue;    // destroyed, waiting for the sweep
std::vector<DelayedDestroy> gDelayed;  // Destroy with a delay, not yet due

// The control block outlives its object; a null memory pointer means the object has been freed.
GameObject* AsObject(const Control& c) { return c->memory ? dynamic_cast<GameObject*>(c->memory) : nullptr; }

// Takes inactive objects too; Activate and Deactivate filter at the moment they reach each one,
// since earlier callbacks may have changed it.
void CollectPreOrder(GameObject& g, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&g);
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) CollectPreOrder(*g.ChildObject(i), out);
}

// Children come before their parent. Control blocks still reach objects that are already marked
// destroyed, which is what FinishObject works on.
void CollectPostOrder(GameObject& g, std::vector<Control>& out) {
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) CollectPostOrder(*g.ChildObject(i), out);
  out.push_back(g.Control());
}

// A snapshot, so callbacks can add or remove components while the caller iterates. The transform
// is left out because it gets no callbacks here.
std::vector<Ref<Component>> ComponentsOf(GameObject& g) {
  std::vector<Ref<Component>> out;
  for (const auto& c : g.ComponentSlots()) {
    if (c && !c->EngineState().isTransform && !c->IsDestroyed()) out.emplace_back(c.get());
  }
  return out;
}

// Awake (once) and OnEnable (when due) for one component of an active live object.
void Enliven(Component& c) {
  World& w = World::Get();
  Control ctl = c.Control();
  if (!c.EngineState().awoken) {
    // Set before the call, so that if Awake leads back into Enliven for this component, Awake does
    // not run again.
    c.EngineState().awoken = true;
    w.Guard(&c, "Awake", [&c] { c.Awake(); });
  }
  // Re-read everything: Awake may have changed it, or freed the component.
  if (!ctl->memory) return;
  auto& s = c.EngineState();
  // If Awake switched the component off and on again, the nested Enliven has already delivered
  // OnEnable, and enabledDelivered stops a second one here.
  if (c.IsDestroyed() || !c.GetEnabled() || s.enabledDelivered) return;
  GameObject* g = c.GetGameObject();
  if (!g || g->IsDestroyed() || !g->GetActiveInHierarchy() || !g->IsLive()) return;
  s.enabledDelivered = true;
  w.List(&c);
  if (!s.started) w.QueueStart(&c);
  w.Guard(&c, "OnEnable", [&c] { c.OnEnable(); });
}

// OnDisable when it is due. Memory stays valid: the caller holds the object.
void Disable(Component& c) {
  auto& s = c.EngineState();
  if (!s.enabledDelivered) return;
  // Cleared before OnDisable runs, so a nested Disable returns early and OnDisable is delivered
  // once per OnEnable.
  s.enabledDelivered = false;
  World& w = World::Get();
  w.Unlist(&c);
  w.Guard(&c, "OnDisable", [&c] { c.OnDisable(); });
}

// Marks the whole subtree at once and runs no OnDisable or OnDestroy; those wait for FinishObject.
void MarkSubtree(GameObject& g) {
  g.MarkDestroyed();
  for (const auto& c : g.ComponentSlots()) {
    if (!c) continue;
    if (!c->IsDestroyed()) c->MarkDestroyed();
    RoutineScheduler::StopAll(*c);
    Invoker::Cancel(*c, nullptr);
  }
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) MarkSubtree(*g.ChildObject(i));
}

// Calls OnDisable/OnDestroy for a destroyed subtree (children first) and frees it. The
// object stays attached during the callbacks so they can still read their hierarchy.
void FinishObject(GameObject* root) {
  Control rootCtl = root->Control();
  std::vector<Control> order;
  CollectPostOrder(*root, order);
  World& w = World::Get();
  for (const auto& ctl : order) {
    GameObject* g = AsObject(ctl);
    if (!g) continue;
    // Within one object, OnDisable goes to all components before the first OnDestroy. The list is
    // fixed beforehand because callbacks may change the slots.
    std::vector<Control> comps;
    for (const auto& c : g->ComponentSlots()) {
      if (c && !c->EngineState().isTransform) comps.push_back(c->Control());
    }
    for (const auto& cc : comps) {
      if (auto* c = static_cast<Component*>(cc->memory)) Disable(*c);
    }
    for (const auto& cc : comps) {
      auto* c = static_cast<Component*>(cc->memory);
      // A component that never got Awake gets no OnDestroy either.
      if (c && c->EngineState().awoken && !c->EngineState().destroyDelivered) {
        c->EngineState().destroyDelivered = true;  // OnDestroy once
        w.Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }
  }
  // Free: detach from the owner. A detached root held by a caller is freed by its holder.
  // A callback may already have freed it.
  if (!rootCtl->memory) return;
  std::unique_ptr<GameObject> held;
  if (Transform* p = root->GetTransform()->GetParent()) {
    auto& list = p->ChildSlots();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == root) {
        detail::NoteTreeChange();
        // Ownership moves to a local first, so the parent's list is already consistent when the
        // object's destructor runs at the reset below.
        held = std::move(*it);
        list.erase(it);
        break;
      }
    }
  } else if (Scene* s = root->SceneOfRoot()) {
    held = s->TakeRoot(root);
  }
  held.reset();
}

void FinishComponent(Component* c) {
  GameObject* g = c->GetGameObject();
  // Both control blocks are taken up front: either callback may free the component or its object,
  // and the raw pointers may be used only while memory is set.
  Control gCtl = g ? g->Control() : nullptr;
  Control ctl = c->Control();
  Disable(*c);
  if (ctl->memory && c->EngineState().awoken && !c->EngineState().destroyDelivered) {
    c->EngineState().destroyDelivered = true;
    World::Get().Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  if (ctl->memory && gCtl && gCtl->memory) g->TakeComponent(c).reset();
}

bool AncestorDestroyed(GameObject* g) {
  for (GameObject* p = g->ParentObject(); p; p = p->ParentObject()) {
    if (p->IsDestroyed()) return true;
  }
  return false;
}

// Handles one queue entry. Null memory means it was freed earlier, for example with a parent from
// the same batch.
void Finish(const Control& ctl) {
  Object* o = ctl->memory;
  if (!o) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    if (AncestorDestroyed(g)) return;  // the ancestor's sweep takes the whole subtree
    FinishObject(g);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    GameObject* g = c->GetGameObject();
    if (g && g->IsDestroyed()) return;  // goes with its object
    FinishComponent(c);
  }
}

// Marks the object destroyed; returns false when there is nothing more to do.
bool Mark(Object* obj) {
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    MarkSubtree(*g);
    return true;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->EngineState().isTransform) {
      Log::Error("Destroying the transform component is not permitted; destroy the game object instead");
      return false;
    }
    c->MarkDestroyed();
    RoutineScheduler::StopAll(*c);
    Invoker::Cancel(*c, nullptr);
    return true;
  }
  // Other kinds of object are only marked. Returning false keeps them out of the queue, as the
  // sweep frees just game objects and components.
  obj->MarkDestroyed();
  return false;
}

}  // namespace

void Lifecycle::Awaken(GameObject& root) {
  if (!root.IsLive()) {
    Log::Error("Awaken of '" + root.GetName() + "', which is in no scene");
    return;
  }
  Activate(root);
}

void Lifecycle::Activate(GameObject& root) {
  if (root.IsDestroyed() || !root.GetActiveInHierarchy() || !root.IsLive()) return;
  std::vector<Ref<GameObject>> order;
  CollectPreOrder(root, order);
  for (auto& ref : order) {
    GameObject* g = ref.Get();
    // Checked per object, because a callback on an earlier one may have deactivated, detached or
    // freed this one.
    if (!g || !g->GetActiveInHierarchy() || !g->IsLive()) continue;
    g->SetAwoken();
    for (auto& cref : ComponentsOf(*g)) {
      // A callback may have deactivated or freed the object.
      GameObject* owner = ref.Get();
      if (!owner || !owner->GetActiveInHierarchy()) break;
      if (Component* c = cref.Get()) Enliven(*c);
    }
  }
}

void Lifecycle::Deactivate(GameObject& root) {
  std::vector<Ref<GameObject>> order;
  CollectPreOrder(root, order);
  for (auto& ref : order) {
    GameObject* g = ref.Get();
    // Expects activeInHierarchy to be updated already; an object that is active again by now is
    // left alone.
    if (!g || g->GetActiveInHierarchy()) continue;
    for (auto& cref : ComponentsOf(*g)) {
      if (Component* c = cref.Get()) {
        // Routines stop on deactivation, but invokes are not cancelled and keep running.
        RoutineScheduler::StopAll(*c);
        Disable(*c);
      }
    }
  }
}

void Lifecycle::ComponentEnabledChanged(Component& c) {
  GameObject* g = c.GetGameObject();
  if (!g || c.IsDestroyed() || !g->IsLive() || !g->GetActiveInHierarchy()) return;
  if (c.GetEnabled()) {
    // A component that has not had Awake is skipped here; the Enliven that later awakens it reads
    // the enabled flag itself.
    if (c.EngineState().awoken) Enliven(c);
  } else {
    Disable(c);
  }
}

void Lifecycle::ComponentAdded(Component& c) {
  GameObject* g = c.GetGameObject();
  if (!g || !g->IsLive() || !g->GetActiveInHierarchy() || c.EngineState().isTransform) return;
  Enliven(c);
}

void Lifecycle::Destroy(Object* obj, float delay) {
  if (!obj || obj->IsDestroyed()) return;
  if (delay > 0) {
    // With a delay the object is not marked yet and works normally until then: a delay of 2 at
    // time 10 is handled by the first Sweep from time 12 on.
    gDelayed.push_back({Ref<Object>(obj), Time::GetTimeAsDouble() + delay});
    return;
  }
  if (Mark(obj)) gDestroyQueue.push_back(obj->Control());
}

void Lifecycle::DestroyImmediate(Object* obj) {
  if (!obj) return;
  // An object already marked and queued can still be finished here; its queue entry later finds
  // null memory and does nothing.
  Control ctl = obj->Control();
  if (!obj->IsDestroyed()) {
    if (!Mark(obj)) return;
  } else if (!dynamic_cast<GameObject*>(obj) && !dynamic_cast<Component*>(obj)) {
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    FinishObject(g);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    FinishComponent(c);
  }
}

void Lifecycle::Sweep() {
  const double now = Time::GetTimeAsDouble() + 1e-6;
  if (!gDelayed.empty()) {
    std::vector<Object*> due;
    for (auto it = gDelayed.begin(); it != gDelayed.end();) {
      if (!it->target) {
        it = gDelayed.erase(it);
      } else if (it->due <= now) {
        due.push_back(it->target.Get());
        it = gDelayed.erase(it);
      } else {
        ++it;
      }
    }
    for (Object* o : due) {
      // Marking one due object may mark others in its subtree, so a due child of a due parent is
      // skipped here and goes with the parent.
      if (!o->IsDestroyed() && Mark(o)) gDestroyQueue.push_back(o->Control());
    }
  }
  // Callbacks may destroy more; those are swept in the same step, within reason.
  for (int round = 0; round < 16 && !gDestroyQueue.empty(); ++round) {
    std::vector<Control> batch;
    // Swapped out so that a Destroy called from a callback fills a fresh queue for the next round.
    // In a chain where each OnDestroy destroys one more object, 16 are finished per Sweep and the
    // rest stay queued for the next.
    batch.swap(gDestroyQueue);
    for (const auto& ctl : batch) Finish(ctl);
  }
}

// Also true while a delayed destroy is not yet due.
bool Lifecycle::HasPending() { return !gDestroyQueue.empty() || !gDelayed.empty(); }

// Runs no callbacks and frees no objects; it only forgets the entries.
void Lifecycle::Reset() {
  gDestroyQueue.clear();
  gDelayed.clear();
}

// Object's static entry points live here, next to the protocol they run.
void Object::Destroy(Object* obj, float delay) { Lifecycle::Destroy(obj, delay); }
void Object::DestroyImmediate(Object* obj) { Lifecycle::DestroyImmediate(obj); }

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj || obj->IsDestroyed()) return;
  GameObject* g = dynamic_cast<GameObject*>(obj);
  if (!g) {
    if (auto* c = dynamic_cast<Component*>(obj)) g = c->GetGameObject();
  }
  if (!g) return;
  if (g->ParentObject()) {
    Log::Warning("DontDestroyOnLoad only works for root objects or components on root objects ('" +
                 g->GetName() + "')");
    return;
  }
  Scene* from = g->SceneOfRoot();
  Scene* to = SceneRegistry::GetPersistentScene();
  // Does nothing for a detached object or one already in the persistent scene. Otherwise ownership
  // passes straight from one scene to the other.
  if (!from || from == to) return;
  to->AddRoot(from->TakeRoot(g));
}

}  // namespace engine
