#pragma once
// The arrow pool: one template load makes a batch of ready arrows (inactive under the scene
// object "ArrowGroup"), the shooter takes one per shot; arrows handed out stay used (left where
// they landed) until the pool is cleared. An empty pool grows by another load of at most 5.
// One pool for the run at a time, with one "ArrowGroup"; the battle loader forgets it when it
// parks the battle objects, and the next pool made retires it: its group goes (with the arrows
// under it) and it serves no more arrows.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/shooting/ArrowCfg.h"
#include "game/shooting/ArrowLoader.h"

class ArrowObject;

class ArrowManager : public std::enable_shared_from_this<ArrowManager> {
 public:
  using ArrowHandler = std::function<void(ArrowObject*)>;

  // The current pool; the first call makes it (ArrowCount + 1 arrows, scar then arrow template
  // requested), later calls ignore their arguments.
  // Makes the run's pool slot; called by the run's start.
  static void StartRun();
  static ArrowManager* getInstance(const ArrowCfg& arrowCfg, std::int32_t ArrowCount);
  // Forgets the pool; the next getInstance builds a new one and retires this one.
  static void clearInstance();

  void ScarLoaded(engine::GameObject* obj);
  // Makes totalArrowCount arrows from the template, then serves the waiting request.
  void ArrowLoaded(engine::GameObject* obj);
  // Hands a free arrow to one: at once when there is one; else after the first load, or after
  // a refill of at most 5 arrows when the pool ran empty. A later waiting request replaces an
  // earlier one.
  void getArrow(ArrowHandler one);
  void safeCall(const ArrowHandler& call);
  // Destroys the used and the free arrows.
  void ClearAll();
  // Forgets the used arrows (they stay in the scene) and destroys the free ones.
  void SafeClearAll();

  std::size_t FreeCount();

  std::deque<engine::Ref<ArrowObject>> container;
  std::vector<engine::Ref<ArrowObject>> used;
  std::int32_t totalArrowCount = 0;
  std::unique_ptr<ArrowLoader> _loader;
  bool preloadDone = false;
  ArrowHandler getOneArrow;
  ArrowCfg mArrowCfg;
  engine::Ref<engine::GameObject> ScarObj;
  engine::Ref<engine::Transform> ArrowGroup;

 private:
  void Retire();
  void RequestArrowTemplate();
  void CreateArrow(engine::GameObject* tmpl);
  void DropDeadFree();

  bool retired_ = false;
};
