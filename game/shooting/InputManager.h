#pragma once
// The shooter's binding to the drag source: the drag source component of the battle rig that
// remembers the three handlers it bound, so that they can be unbound again. One per rig.
#include "game/shooting/DragProcessor.h"

namespace KT::Util {

class InputManager : public DragProcessor {
 public:
  template <class V>
  void Visit(V&) {}

  // Unbinds the earlier set, switches input on and binds each non-empty handler.
  void SetEvent(const DragHandler& inputStart, const DragHandler& inputIng, const DragEndHandler& inputEnd);
  // Switches input off and unbinds the remembered handlers.
  void Clear();
  // A drag begins at once from the finger already down.
  void ForceDragging() { StartDragging(); }

  DragHandler m_actionInputStart;
  DragHandler m_actionInputIng;
  DragEndHandler m_actionInputEnd;
};

}  // namespace KT::Util
