#pragma once
// The battle's one touch-drag source: a drag begins when a finger touches down, reports the
// first touch's position every later frame while any finger stays down, and ends on the first
// frame without a touch. The flags and handler lists are shared by every instance (the battle
// rig has one); only the last reported position is per instance. Main thread only.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "game/core/RunState.h"

namespace KT::Util {

// What an end handler made of the drag; the drag source ignores it.
enum class MoveEndStatus { None = 0, Loosing = 1, Canceling = 2 };

class DragProcessor : public engine::Component {
 public:
  using DragHandler = engine::Action<glm::vec3>;
  // End handlers answer a MoveEndStatus; bound as actions, their answer is dropped.
  using DragEndHandler = engine::Action<glm::vec3>;

  template <class V>
  void Visit(V&) {}

  // The drag step (see the class comment); runs once per frame.
  void Update() override;

  // Begins a drag at once from the current first touch.
  void StartDragging();
  // Drops the drag in progress without calling any handler.
  static void UndoTouch() { is_dragging() = false; }
  // Unbinds every handler and switches input off; a drag in progress stays in progress.
  static void ClearAll();

  // Handlers are called in the order they were added; removing takes the first equal one.
  static void AddDragStart(const DragHandler& h) { OnDragStart().push_back(h); }
  static void RemoveDragStart(const DragHandler& h) { Remove(OnDragStart(), h); }
  static void AddDragging(const DragHandler& h) { OnDragging().push_back(h); }
  static void RemoveDragging(const DragHandler& h) { Remove(OnDragging(), h); }
  static void AddDragEnd(const DragEndHandler& h) { OnDragEnd().push_back(h); }
  static void RemoveDragEnd(const DragEndHandler& h) { Remove(OnDragEnd(), h); }

  glm::vec3 last_pos{0.0f};  // screen pixels, z 0

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    bool is_dragging = false;
    glm::vec3 DragStartPos{0.0f};
    bool IsActivated = false;
    bool IsWatchMode = false;
    bool allowMoveInShoot = false;
    std::vector<DragHandler> OnDragStart{};
    std::vector<DragHandler> OnDragging{};
    std::vector<DragEndHandler> OnDragEnd{};
  };
  static bool& is_dragging() { return RunState::Get<RunValues>().is_dragging; }
  static glm::vec3& DragStartPos() { return RunState::Get<RunValues>().DragStartPos; }
  static bool& IsActivated() { return RunState::Get<RunValues>().IsActivated; }
  static bool& IsWatchMode() { return RunState::Get<RunValues>().IsWatchMode; }
  static bool& allowMoveInShoot() { return RunState::Get<RunValues>().allowMoveInShoot; }
  static std::vector<DragHandler>& OnDragStart() { return RunState::Get<RunValues>().OnDragStart; }
  static std::vector<DragHandler>& OnDragging() { return RunState::Get<RunValues>().OnDragging; }
  static std::vector<DragEndHandler>& OnDragEnd() { return RunState::Get<RunValues>().OnDragEnd; }

 private:
  static void Remove(std::vector<DragHandler>& list, const DragHandler& h);
  // Calls a copy, so a handler may add or remove handlers while it runs.
  static void CallAll(const std::vector<DragHandler>& list, glm::vec3 pos);
};

}  // namespace KT::Util
