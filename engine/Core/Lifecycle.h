#pragma once
// The activation protocol and destruction of objects: who gets Awake, OnEnable, OnDisable
// and OnDestroy, and when. Loaders build detached subtrees, attach them, then call Awaken.
namespace engine {

class GameObject;
class Component;
class Object;

class Lifecycle {
 public:
  // Runs Awake then OnEnable per component, in hierarchy order, for the active parts of a
  // live subtree; inactive parts get theirs when they become active. Start is queued for the
  // next start step. Safe to call more than once: each callback runs once per activation.
  static void Awaken(GameObject& root);

  // --- engine bookkeeping --------------------------------------------------------------
  // Brings callbacks of a live subtree in line with activeInHierarchy after it changed.
  static void Activate(GameObject& root);
  static void Deactivate(GameObject& root);
  // Component enabled flag changed.
  static void ComponentEnabledChanged(Component& c);
  // A component was added to a live object.
  static void ComponentAdded(Component& c);
  static void Destroy(Object* obj, float delay);
  static void DestroyImmediate(Object* obj);
  // Frame step 12: delayed destroys that are due, then the sweep of everything destroyed.
  static void Sweep();
  // True while objects are waiting for the sweep.
  static bool HasPending();
  // Drops every queue (application shutdown, after the scenes were cleared).
  static void Reset();
};

}  // namespace engine
