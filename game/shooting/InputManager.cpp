/*
 * Keeps a copy of each bound handler, because unbinding passes the same handler back to the drag
 * source. SetEvent may be called repeatedly, as each call first drops the earlier set.
 */
#include "game/shooting/InputManager.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(KT::Util::InputManager, "KT::Util::InputManager")

namespace KT::Util {

void InputManager::SetEvent(const DragHandler& inputStart, const DragHandler& inputIng,
                            const DragEndHandler& inputEnd) {
  // Must run before the members are overwritten, or the old handlers could no longer be unbound.
  Clear();
  IsActivated() = true;
  m_actionInputStart = inputStart;
  m_actionInputIng = inputIng;
  m_actionInputEnd = inputEnd;
  if (inputStart) AddDragStart(inputStart);
  if (inputIng) AddDragging(inputIng);
  if (inputEnd) AddDragEnd(inputEnd);
}

void InputManager::Clear() {
  IsActivated() = false;
  if (m_actionInputStart) RemoveDragStart(m_actionInputStart);
  if (m_actionInputIng) RemoveDragging(m_actionInputIng);
  if (m_actionInputEnd) RemoveDragEnd(m_actionInputEnd);
  m_actionInputStart = nullptr;
  m_actionInputIng = nullptr;
  m_actionInputEnd = nullptr;
}

}  // namespace KT::Util
