/*
 * Steps a drag through start, move and end from the polled touch state, with is_dragging as the
 * switch between waiting and dragging. Update does nothing in watch mode or until IsActivated is
 * set, so a drag in progress freezes there without an end call.
 */
#include "game/shooting/DragProcessor.h"

#include <algorithm>

#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/InputHelper.h"

BOLTMERE_REGISTER_COMPONENT(KT::Util::DragProcessor, "KT::Util::DragProcessor")

namespace KT::Util {

void DragProcessor::Update() {
  if (IsWatchMode() || !IsActivated()) return;
  if (is_dragging()) {
    if (InputHelper::IsPress()) {
      const glm::vec3 pos = InputHelper::TouchPos();
      CallAll(OnDragging(), pos);
      last_pos = pos;
    } else {
      // End handlers run before the flag and start point are reset, so they can still read
      // DragStartPos.
      CallAll(OnDragEnd(), last_pos);
      is_dragging() = false;
      DragStartPos() = glm::vec3(0.0f);
    }
  } else if (InputHelper::IsPressed()) {
    StartDragging();
  }
}

void DragProcessor::StartDragging() {
  is_dragging() = true;
  DragStartPos() = InputHelper::TouchPos();
  CallAll(OnDragStart(), InputHelper::TouchPos());
}

void DragProcessor::ClearAll() {
  OnDragStart().clear();
  OnDragging().clear();
  OnDragEnd().clear();
  IsActivated() = false;
  allowMoveInShoot() = false;
  DragStartPos() = glm::vec3(0.0f);
}

void DragProcessor::Remove(std::vector<DragHandler>& list, const DragHandler& h) {
  auto it = std::find(list.begin(), list.end(), h);
  if (it != list.end()) list.erase(it);
}

void DragProcessor::CallAll(const std::vector<DragHandler>& list, glm::vec3 pos) {
  if (list.empty()) return;
  const std::vector<DragHandler> copy = list;
  for (const auto& h : copy) h(pos);
}

}  // namespace KT::Util
