#pragma once
// The state of one pointer (a finger, or the mouse) as the event system tracks it between
// press and release: positions in screen pixels, the objects it entered, pressed and drags,
// and the ray-cast results at the current position and at the press.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/BaseEventData.h"
#include "engine/UI/RaycastResult.h"

namespace engine {

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left, Right, Middle };

  explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}

  int pointerId = -1;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  InputButton button = InputButton::Left;

  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;
  std::vector<Ref<GameObject>> hovered;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;

  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
  // The camera of the canvas under the pointer now / at the press (null for overlays).
  Component* GetEnterEventCamera() const;
  Component* GetPressEventCamera() const;
};

}  // namespace engine
