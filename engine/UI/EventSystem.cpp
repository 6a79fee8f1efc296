/*
 * Turns touches and mouse state into handler calls on UI objects. Process first updates the
 * selected object, then for each pointer refreshes its PointerEventData, ray-casts its position
 * and runs press and release, hover changes and drag in that order. The casts read cached lists of
 * root canvases and their graphics, and the sorted hits decide what the pointer is over. Steps
 * that return bool give false once a handler has destroyed this system, and the caller must then
 * return at once without touching a member.
 */
#include "engine/UI/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <unordered_map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"
#include "engine/Core/Time.h"
#include "engine/Core/TreeChanges.h"
#include "engine/Input/Input.h"
#include "engine/Core/Log.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasCameraBridge.h"
#include "engine/UI/ExecuteEvents.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"

namespace engine {

namespace {

// Holds the enabled event systems in the order they were enabled; GetCurrent picks the first that
// is still usable.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> s;
  return s;
}

// Seconds of unscaled time between two presses on the same object.
constexpr float DOUBLE_CLICK_TIME = 0.3f;

// Where an object stands in the hierarchy of all loaded scenes, for a total drawing order.
std::vector<int> HierarchyKey(const GameObject* go) {
  // Indices are collected from the object upwards with the scene last, then reversed. Sibling
  // index 2 under a root with index 1 in scene 0 gives {0, 1, 2}. Vectors compare element by
  // element, so a parent sorts before its children.
  std::vector<int> key;
  for (const GameObject* g = go; g; g = g->ParentObject()) key.push_back(g->GetTransform()->GetSiblingIndex());
  const GameObject* root = go;
  while (root->ParentObject()) root = root->ParentObject();
  // Stays -1 for a scene that is not in the loaded list, which sorts such objects first.
  int sceneIndex = -1;
  auto scenes = SceneRegistry::GetLoadedScenes();
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i] == root->GetScene()) sceneIndex = static_cast<int>(i);
  }
  key.push_back(sceneIndex);
  std::reverse(key.begin(), key.end());
  return key;
}

// State of one cast, shared by the canvases it visits: depth keeps counting from canvas to canvas,
// so graphics of later canvases get higher numbers.
struct Walk {
  glm::vec2 point;
  std::vector<RaycastResult>* out;
  int depth = 0;
};

// A root canvas's graphics in the order of the walk (depth first, an object's graphics in
// component order), each with the nearest canvas nested below the root on its way up. Which
// objects are active and which components they hold is the shape of the tree, so the list
// holds until the trees change shape (see TreeChanges).
struct CanvasGraphics {
  struct Nested {
    const Canvas* canvas;
    int parent;  // index of the next nested canvas above, -1 for none
  };
  struct Item {
    GameObject* go;
    Graphic* graphic;
    int nested;  // index into `nested`, -1 for none
  };
  std::vector<Nested> nested;
  std::vector<Item> items;

  CanvasGraphics(GameObject* go, const Canvas* root) { Gather(go, root, -1); }

  // The sorting order of an item: that of the nearest enabled nested canvas on its way up
  // that sorts on its own, else the root's.
  int SortingOrderOf(const Item& item, int rootOrder) const {
    // Sorting fields are read here at cast time and not stored while gathering, so changing them
    // needs no new list.
    for (int i = item.nested; i >= 0; i = nested[static_cast<std::size_t>(i)].parent) {
      const Canvas* c = nested[static_cast<std::size_t>(i)].canvas;
      if (c->GetEnabled() && c->overrideSorting) return c->sortingOrder;
    }
    return rootOrder;
  }

 private:
  // Lists an object before its children, and an inactive object drops out with its whole subtree.
  // `above` is a copy per call, so a nested canvas affects its own object and descendants but not
  // its siblings.
  void Gather(GameObject* go, const Canvas* root, int above) {
    if (!go->GetActiveInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c != root) {
      nested.push_back(Nested{c, above});
      above = static_cast<int>(nested.size()) - 1;
    }
    for (Graphic* g : go->GetComponents<Graphic>()) items.push_back(Item{go, g, above});
    Transform* t = go->GetTransform();
    for (int i = 0, n = t->GetChildCount(); i < n; ++i) {
      if (Transform* child = t->GetChild(i)) Gather(child->GetGameObject(), root, above);
    }
  }
};

// The root canvases in drawing order and the graphics of each, gathered again after the
// trees changed shape.
class CastCache {
 public:
  const std::vector<Canvas*>& Roots() {
    Refresh();
    // A flag instead of a test for emptiness, because having no root canvases is a valid answer
    // worth keeping.
    if (!rootsKnown_) {
      std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
      for (Canvas* c : Canvas::ActiveCanvases()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled() || !c->IsRootCanvas() || !c->GetGameObject()) continue;
        keyed.emplace_back(HierarchyKey(c->GetGameObject()), c);
      }
      std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      roots_.clear();
      for (auto& [key, canvas] : keyed) roots_.push_back(canvas);
      rootsKnown_ = true;
    }
    return roots_;
  }
  // Handing out a shared pointer keeps the list alive for a caller in the middle of a cast, even
  // if a tree change makes Refresh clear the map meanwhile.
  std::shared_ptr<const CanvasGraphics> GraphicsOf(Canvas* root) {
    Refresh();
    auto it = graphics_.find(root);
    if (it == graphics_.end())
      it = graphics_.emplace(root, std::make_shared<const CanvasGraphics>(root->GetGameObject(), root)).first;
    return it->second;
  }

 private:
  // Must run before either cache is read: both hold raw pointers that are only good for the tree
  // shape they were gathered from.
  void Refresh() {
    const std::uint64_t changes = detail::TreeChanges();
    if (changes == at_) return;
    at_ = changes;
    rootsKnown_ = false;
    graphics_.clear();
  }

  std::uint64_t at_ = 0;
  bool rootsKnown_ = false;
  std::vector<Canvas*> roots_;
  std::unordered_map<Canvas*, std::shared_ptr<const CanvasGraphics>> graphics_;
};

// Tests the graphics of one root canvas against the point and appends a result for each that
// passes. A null camera means overlay: the view runs along +z and the distance is 0.
void CastCanvas(Walk& w, const CanvasGraphics& graphics, const Canvas* root, int rootOrder, Component* camera) {
  for (const CanvasGraphics::Item& item : graphics.items) {
    GameObject* go = item.go;
    Graphic* g = item.graphic;
    // Counted before the tests, so skipped graphics use up a number too and depth stays the
    // position in the drawing order.
    int depth = w.depth++;
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    const int sortingOrder = graphics.SortingOrderOf(item, rootOrder);
    RectTransform* rt = g->GetRectTransform();
    if (!rt) continue;
    glm::vec3 graphicForward = rt->GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 viewForward(0.0f, 0.0f, 1.0f);
    glm::vec3 origin(w.point, -1.0f);
    glm::vec3 dir(0.0f, 0.0f, 1.0f);
    if (camera) {
      // The function is installed whenever a camera arrives here, since Canvas::GetEventCamera
      // returns null without it.
      if (auto ray = CanvasCameraBridge::screenPointToRay(camera, w.point)) {
        origin = ray->origin;
        dir = ray->direction;
        viewForward = camera->GetTransform() ? camera->GetTransform()->GetForward() : dir;
      } else {
        continue;
      }
    }
    // Graphics turned away from the viewer take no hits.
    if (glm::dot(viewForward, graphicForward) <= 0.0f) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rt, w.point, camera)) continue;
    if (!g->Raycast(w.point, camera)) continue;
    glm::vec3 hit;
    RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, w.point, camera, hit);
    // Measured along the ray from its origin; a negative value means the hit lies behind the
    // viewer and is dropped.
    float distance = camera ? glm::dot(hit - origin, dir) : 0.0f;
    if (camera && distance < 0.0f) continue;
    RaycastResult r;
    r.gameObject = Ref<GameObject>(go);
    r.module = Ref<Canvas>(const_cast<Canvas*>(root));
    r.distance = distance;
    r.depth = depth;
    r.sortingOrder = sortingOrder;
    r.overlay = camera == nullptr;
    r.worldPosition = hit;
    // The graphic's forward points away from the viewer after the facing test, so its negative
    // points back towards them.
    r.worldNormal = -graphicForward;
    r.screenPosition = w.point;
    w.out->push_back(r);
  }
}

}  // namespace

GameObject* BaseEventData::GetSelectedObject() const {
  return eventSystem_ ? eventSystem_->GetCurrentSelectedGameObject() : nullptr;
}
void BaseEventData::SetSelectedObject(GameObject* go) {
  // Passes this same event on, so the select and deselect handlers receive it instead of a new
  // one.
  if (eventSystem_) eventSystem_->SetSelectedGameObject(go, *this);
}

Component* PointerEventData::GetEnterEventCamera() const {
  Canvas* c = pointerCurrentRaycast.module.Get();
  return c ? c->GetEventCamera() : nullptr;
}
Component* PointerEventData::GetPressEventCamera() const {
  Canvas* c = pointerPressRaycast.module.Get();
  return c ? c->GetEventCamera() : nullptr;
}

EventSystem::EventSystem() = default;
// Removing an absent pointer does nothing, so it does not matter whether OnDisable already ran.
EventSystem::~EventSystem() {
  auto& s = Systems();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

EventSystem* EventSystem::GetCurrent() {
  for (EventSystem* e : Systems()) {
    if (!e->IsDestroyed() && e->IsActiveAndEnabled()) return e;
  }
  return nullptr;
}

void EventSystem::Awake() {}

void EventSystem::OnEnable() {
  auto& s = Systems();
  if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
}

void EventSystem::OnDisable() {
  auto& s = Systems();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Pointers in flight end quietly: their objects get exits so hover state is not left behind.
  Ref<Component> self(this);
  // Emptied before the handlers run, so they find no pointers here and cannot disturb the loop,
  // which walks a local map.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, data] : pointers) {
    if (!HandlePointerExitAndEnter(*data, nullptr, self)) return;
  }
}

void EventSystem::Start() {
  if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  BaseEventData data(this);
  SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
  Ref<Component> self(this);
  Select(go, data, self);
}

// The result tells whether the system is still alive, not whether the selection changed; a refused
// nested call also returns true. OnDeselect runs while selected_ still names the old object,
// OnSelect when it already names the new one. If the deselect handler destroys the target,
// OnSelect is skipped.
bool EventSystem::Select(GameObject* go, BaseEventData& data, const Ref<Component>& self) {
  if (selecting_) {
    Log::Error("Attempting to select " + (go ? go->GetName() : std::string("nothing")) +
               " while already selecting an object.");
    return true;
  }
  if (go == selected_.Get()) return true;
  Ref<GameObject> target(go);
  selecting_ = true;
  if (GameObject* old = selected_.Get()) {
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    if (!self) return false;  // a handler destroyed the event system
  }
  selected_ = target;
  if (GameObject* g = target.Get()) {
    ExecuteEvents::Execute<ISelectHandler>(g, [&](ISelectHandler& h) { h.OnSelect(data); });
    if (!self) return false;
  }
  selecting_ = false;
  return true;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results = RaycastAllAt(data.position);
}

std::vector<RaycastResult> EventSystem::RaycastAllAt(glm::vec2 point) {
  // One cache per thread, shared by all event systems because this function is static.
  thread_local CastCache cache;
  // A copy: a canvas's screen layout may move objects, and a callee of the casts may change
  // the trees.
  const std::vector<Canvas*> roots = cache.Roots();
  std::vector<RaycastResult> results;
  Walk w{point, &results, 0};
  for (Canvas* canvas : roots) {
    // Layout comes first so that the rects tested match the current screen. The graphics are
    // fetched after it, because a layout that changes the trees makes the earlier list stale.
    canvas->ApplyScreenLayout();
    Component* camera = canvas->GetEventCamera();
    const std::shared_ptr<const CanvasGraphics> graphics = cache.GraphicsOf(canvas);
    CastCanvas(w, *graphics, canvas, canvas->sortingOrder, camera);
  }
  // The front hit is the one on top: overlays come before camera canvases whatever their orders,
  // then the higher sorting order, then the graphic drawn later. An overlay with order 0 beats a
  // camera canvas with order 10.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
  for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
  return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) return static_cast<bool>(it->second->pointerEnter);
  // Without a mouse, a question about the mouse is answered by the pointers with ids from 0 up,
  // which are touches.
  if (pointerId == MOUSE_LEFT_ID && !Input::GetMousePresent()) {
    for (const auto& [id, data] : pointers_) {
      if (id >= 0 && data->pointerEnter) return true;
    }
  }
  return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// `created` tells the caller that there is no earlier position, so the first delta must be zero.
std::shared_ptr<PointerEventData> EventSystem::PointerData(int id, bool& created) {
  auto it = pointers_.find(id);
  created = it == pointers_.end();
  if (created) {
    auto data = std::make_shared<PointerEventData>(this);
    data->pointerId = id;
    it = pointers_.emplace(id, std::move(data)).first;
  }
  return it->second;
}

// Clears the selection when the select handler found for the pressed object is not the selected
// one; a press on empty space finds none and clears it too. Nothing new is selected here.
bool EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data,
                                             const Ref<Component>& self) {
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  if (handler != selected_.Get()) return Select(nullptr, data, self);
  return true;
}

// Every handler call below may destroy anything, this event system included: objects are
// held by handle across calls, and after each call a dead `self` ends the processing without
// touching a member again. The pointer data itself is shared, so it outlives the system.
bool EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterRaw,
                                            const Ref<Component>& self) {
  Ref<GameObject> newEnter(newEnterRaw);
  // Also taken when the previously entered object was destroyed: its surviving ancestors are still
  // in `hovered` and get their exits here.
  if (!newEnter || !data.pointerEnter) {
    std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
    data.hovered.clear();
    for (const auto& h : hovered) {
      if (GameObject* g = h.Get()) {
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        if (!self) return false;
      }
    }
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return true;
    }
  }
  if (data.pointerEnter == newEnter) return true;
  // Exits up to the common ancestor, then enters down from the new object to it.
  std::vector<Ref<GameObject>> exits, enters;
  Ref<GameObject> common;
  // Moving from x under A to y under B, both below one root, sends exits to x and A, then enters
  // to y and B. The root is common to both and gets neither.
  if (GameObject* old = data.pointerEnter.Get()) {
    for (GameObject* a = old; a && !common; a = a->ParentObject()) {
      for (GameObject* b = newEnter.Get(); b; b = b->ParentObject()) {
        if (a == b) {
          common = Ref<GameObject>(a);
          break;
        }
      }
    }
    for (GameObject* t = old; t && t != common.Get(); t = t->ParentObject()) exits.emplace_back(t);
  }
  for (GameObject* t = newEnter.Get(); t && t != common.Get(); t = t->ParentObject()) enters.emplace_back(t);
  for (const auto& e : exits) {
    if (GameObject* t = e.Get()) {
      ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
      if (!self) return false;
    }
    auto& hv = data.hovered;
    // Done for destroyed objects as well, so that no dead handles pile up in the list.
    hv.erase(std::remove(hv.begin(), hv.end(), e), hv.end());
  }
  // Switched between the two loops: exit handlers still see the old object, enter handlers the new
  // one.
  data.pointerEnter = newEnter;
  for (const auto& e : enters) {
    if (GameObject* t = e.Get()) {
      ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
      if (!self) return false;
      data.hovered.push_back(e);
    }
  }
  return true;
}

// Handles the frame in which a press begins or ends; with both flags false it does nothing.
bool EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, const Ref<Component>& self) {
  Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Runs ahead of the down handlers, so a selection they make is not cleared again.
    if (!DeselectIfSelectionChanged(over.Get(), data, self)) return false;
    // ProcessMove comes only after this step, so hover is brought up to date here to let enter
    // precede down.
    if (data.pointerEnter != over && !HandlePointerExitAndEnter(data, over.Get(), self)) return false;
    Ref<GameObject> newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!self) return false;
    // When no down handler takes the press, the click handler is recorded instead, so an object
    // that handles just clicks can still be clicked.
    if (!newPressed) newPressed = Ref<GameObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get()));
    float now = Time::GetUnscaledTime();
    if (newPressed && newPressed == data.lastPress) {
      // Each press is compared with the one before it, not with the first. Presses at 10.0 and
      // 10.2 seconds count 1 and 2; another at 10.6 starts again at 1.
      data.clickCount = now - data.clickTime < DOUBLE_CLICK_TIME ? data.clickCount + 1 : 1;
    } else {
      data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = newPressed;
    data.lastPress = newPressed;
    data.rawPointerPress = over;
    // Only a candidate for now; ProcessDrag starts the drag once the pointer has moved far enough.
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over.Get()));
    if (GameObject* d = data.pointerDrag.Get()) {
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
      if (!self) return false;
    }
  }
  if (released) {
    Ref<GameObject> press = data.pointerPress;
    // Goes to the object that was pressed, wherever the pointer is released.
    if (GameObject* p = press.Get()) {
      ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      if (!self) return false;
    }
    Ref<GameObject> upHandler(ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get()));
    // A click needs the release to find the same object as the press. A cancelled touch has an
    // empty ray-cast, so it finds none and gets no click.
    if (press && press == upHandler && data.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
      if (!self) return false;
    } else if (data.pointerDrag && data.dragging) {
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(), [&](IDropHandler& h) { h.OnDrop(data); });
      if (!self) return false;
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // The drag state is copied and cleared first, so OnEndDrag already sees `dragging` false and
    // no drag object. It comes after OnDrop and is sent only if the drag really began.
    Ref<GameObject> drag = data.pointerDrag;
    bool wasDragging = data.dragging;
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (GameObject* d = drag.Get(); d && wasDragging) {
      ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
      if (!self) return false;
    }
  }
  return true;
}

bool EventSystem::ProcessMove(PointerEventData& data, const Ref<Component>& self) {
  // Runs on a fresh ray-cast even when the pointer rests, so an object that moves under it still
  // gets its enter.
  return HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get(), self);
}

bool EventSystem::ProcessDrag(PointerEventData& data, const Ref<Component>& self) {
  Ref<GameObject> drag = data.pointerDrag;
  if (!data.IsPointerMoving() || !drag) return true;
  if (!data.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    glm::vec2 d = data.pressPosition - data.position;
    // Squared lengths are compared, which saves a root: with a threshold of 10, a move of (6, 8)
    // gives 100 >= 100 and starts the drag.
    if (!data.useDragThreshold || glm::dot(d, d) >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      if (!self) return false;
      data.dragging = true;
    }
  }
  if (data.dragging) {
    Ref<GameObject> press = data.pointerPress;
    // When another object owns the drag, such as a scrolling parent of a pressed button, the
    // pressed one gets its up early and loses its click. An object that is both pressed and
    // dragged stays eligible.
    if (press && press != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      if (!self) return false;
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
    // Read again from the data, because the handlers above may have destroyed or replaced the
    // object.
    if (GameObject* d = data.pointerDrag.Get()) {
      ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
      if (!self) return false;
    }
  }
  return true;
}

void EventSystem::Process() {
  Ref<Component> self(this);
  if (GameObject* sel = selected_.Get()) {
    BaseEventData d(this);
    ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(d); });
    if (!self) return;
  } else if (selected_.InstanceId() != 0) {
    selected_ = nullptr;
  }
  const std::vector<Touch> touches = Input::GetTouches();
  for (const Touch& touch : touches) {
    bool pressed = touch.phase == TouchPhase::Began;
    bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    bool created = false;
    // Holding a share keeps the data alive when a handler disables this system and so empties the
    // pointer map.
    std::shared_ptr<PointerEventData> hold = PointerData(touch.fingerId, created);
    if (pressed && !created) {
      // A new press starts from a clean state; only the memory of the last click stays.
      auto fresh = std::make_shared<PointerEventData>(this);
      fresh->pointerId = touch.fingerId;
      fresh->lastPress = hold->lastPress;
      fresh->clickTime = hold->clickTime;
      fresh->clickCount = hold->clickCount;
      fresh->position = hold->position;
      pointers_[touch.fingerId] = fresh;
      hold = fresh;
    }
    PointerEventData& data = *hold;
    data.Reset();
    data.delta = (pressed || created) ? glm::vec2(0.0f) : touch.position - data.position;
    data.position = touch.position;
    data.button = PointerEventData::InputButton::Left;
    if (touch.phase == TouchPhase::Canceled) {
      // With no object under it, the release that follows cannot count as a click or a drop on
      // anything.
      data.pointerCurrentRaycast.Clear();
    } else {
      std::vector<RaycastResult> hits = RaycastAllAt(data.position);
      data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    }
    if (!ProcessPress(data, pressed, released, self)) return;
    if (!released) {
      if (!ProcessMove(data, self) || !ProcessDrag(data, self)) return;
    } else if (!HandlePointerExitAndEnter(data, nullptr, self)) {
      return;
    }
  }
  // One pointer per press: a source whose mouse also drives finger 0 (the window) reports the
  // press both ways, so the mouse is a pointer only in frames without touches. Its button is
  // still tracked, so a press that was a touch is not taken up as a mouse press later.
  if (!Input::GetMousePresent()) return;
  if (touches.empty())
    ProcessMouse(self);
  else
    mousePrevDown_ = Input::GetMouseButton(0);
}

void EventSystem::ProcessMouse(const Ref<Component>& self) {
  bool created = false;
  std::shared_ptr<PointerEventData> hold = PointerData(MOUSE_LEFT_ID, created);
  PointerEventData& data = *hold;
  data.Reset();
  glm::vec2 pos(Input::GetMousePosition());
  data.delta = created ? glm::vec2(0.0f) : pos - data.position;
  data.position = pos;
  data.button = PointerEventData::InputButton::Left;
  std::vector<RaycastResult> hits = RaycastAllAt(pos);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  bool down = Input::GetMouseButton(0);
  bool pressed = down && !mousePrevDown_;
  bool released = !down && mousePrevDown_;
  // Stored before any handler runs, since this object may be gone afterwards. Press and release
  // are the changes against the previous frame.
  mousePrevDown_ = down;
  if (!ProcessPress(data, pressed, released, self)) return;
  if (!ProcessMove(data, self)) return;
  // The result can be dropped because no member is touched after this call.
  ProcessDrag(data, self);
}

}  // namespace engine
