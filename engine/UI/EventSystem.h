#pragma once
// Turns the frame's touches (and a real mouse, when the input source has one) into UI events:
// enter and exit while a pointer moves over objects, down, up and click (down and up on the
// same object, without a drag in between), initialize-potential-drag, begin drag once the
// pointer moved past the drag threshold, drag, end drag, select and deselect, and
// update-selected each frame for the selected object. It ray-casts every canvas under a
// point, topmost first. The current event system runs at frame step 4, after the input poll.
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RaycastResult.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
 public:
  // Pointer id of the left mouse button.
  static constexpr int MOUSE_LEFT_ID = -1;

  // Pixels a pointer must move from its press before a drag begins.
  int pixelDragThreshold = 10;
  Ref<GameObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;

  template <class V>
  void Visit(V& v) {
    v("pixelDragThreshold", pixelDragThreshold);
    v("firstSelectedGameObject", firstSelectedGameObject);
    v("sendNavigationEvents", sendNavigationEvents);
  }

  EventSystem();
  ~EventSystem() override;

  // The first enabled event system; null when there is none.
  static EventSystem* GetCurrent();

  GameObject* GetCurrentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the previous object and selects `go` (null: nothing). Refused while a
  // selection change is under way.
  void SetSelectedGameObject(GameObject* go);
  void SetSelectedGameObject(GameObject* go, BaseEventData& data);
  bool IsAlreadySelecting() const { return selecting_; }

  // Every UI object under the pointer's position, topmost first: overlay canvases above
  // camera and world canvases, then higher sorting order, then later in the hierarchy.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  static std::vector<RaycastResult> RaycastAllAt(glm::vec2 screenPoint);

  // True when the pointer is over a UI object. For MOUSE_LEFT_ID (the default) without a real
  // mouse, true when any finger is over one.
  bool IsPointerOverGameObject(int pointerId = MOUSE_LEFT_ID) const;
  // The live data of a pointer, or null.
  const PointerEventData* GetPointerData(int pointerId) const;

  // One step of event processing (frame step 4).
  void Process();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // The processing steps; each returns false when a handler destroyed this event system,
  // after which nothing of it may be touched.
  std::shared_ptr<PointerEventData> PointerData(int id, bool& created);
  bool ProcessPress(PointerEventData& data, bool pressed, bool released, const Ref<Component>& self);
  bool ProcessMove(PointerEventData& data, const Ref<Component>& self);
  bool ProcessDrag(PointerEventData& data, const Ref<Component>& self);
  bool HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter, const Ref<Component>& self);
  bool DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data, const Ref<Component>& self);
  bool Select(GameObject* go, BaseEventData& data, const Ref<Component>& self);
  void ProcessMouse(const Ref<Component>& self);

  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  bool mousePrevDown_ = false;
};

}  // namespace engine
