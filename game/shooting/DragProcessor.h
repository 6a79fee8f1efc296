#pragma once
// LEAST FORM, until the battle's touch input lands: the drag source's flags and calls that the
// shooter and the level end use, and the shooter's binding to it (InputManager, which keeps
// the three handlers so tests and the real drag step can call them). There is no drag step
// yet: nothing reads touches here.
#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"

namespace KT::Util {

class DragProcessor {
 public:
  static inline bool IsActivated = false;
  static inline bool IsWatchMode = false;
  static inline bool allowMoveInShoot = false;
  static inline bool is_dragging = false;
  static void UndoTouch() { is_dragging = false; }
  static void ClearAll() {
    IsActivated = false;
    allowMoveInShoot = false;
  }
  static void ResetForRun() {
    IsActivated = IsWatchMode = allowMoveInShoot = is_dragging = false;
  }
};

class InputHelper {
 public:
  static bool IsPress() { return false; }
};

class InputManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void SetEvent(engine::Action<glm::vec3> start, engine::Action<glm::vec3> ing, engine::Action<glm::vec3> end) {
    Clear();
    IsActivated = true;
    onStart = std::move(start);
    onIng = std::move(ing);
    onEnd = std::move(end);
  }
  void Clear() {
    IsActivated = false;
    onStart = {};
    onIng = {};
    onEnd = {};
  }
  void ForceDragging() { ++forcedDrags; }

  bool IsActivated = false;
  engine::Action<glm::vec3> onStart, onIng, onEnd;
  int forcedDrags = 0;
};

}  // namespace KT::Util
