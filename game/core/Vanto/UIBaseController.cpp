/*
 * OpenControllerr finds or makes the tag's controller, whose root CreatGameObject pops from the
 * ObjectPool, and hands it to Open. Open closes a rival on the same layer, lists the controller as
 * active, parents its root to the layer node and calls Enter. Closing calls Exit and takes the
 * controller off the active list, but it stays in the tag map, so the next open reuses the same
 * controller. Update and messages go through the active list, whose raw pointers are owned by that
 * map.
 */
#include "game/core/Vanto/UIBaseController.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Vanto/ObjectPool.h"

// A UIMainController inherits the Awake of SingleClass<UIBaseController>, so it fills the same
// instance slot as a plain UIBaseController.
BOLTMERE_REGISTER_COMPONENT(Vanto::UIBaseController, "Vanto::UIBaseController")
BOLTMERE_REGISTER_COMPONENT_BASE(Vanto::UIMainController, "UIMainController", Vanto::UIBaseController)

namespace Vanto {

namespace {
// Indexed by the UILayer value, so the order must match the enum; a new layer needs a name here
// and a higher UILayerCount.
constexpr const char* kLayerNames[UILayerCount] = {"Noraml", "Overlay", "Popup", "Tip"};
}

void UIBaseController::Awake() {
  SingleClass<UIBaseController>::Awake();
  // A duplicate has just been destroyed by the base Awake; it must not build a second set of layer
  // nodes.
  if (IsDestroyed()) return;
  const int uiLayer = engine::LayerMask::NameToLayer("UI");
  if (uiLayer >= 0) GetGameObject()->SetLayer(uiLayer);
  CreatLayerPoint();
}

void UIBaseController::CreatLayerPoint() {
  const int uiLayer = engine::LayerMask::NameToLayer("UI");
  for (int i = 0; i < UILayerCount; ++i) {
    engine::GameObject* node = engine::GameObject::Create(kLayerNames[i]);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetParent(GetTransform(), false);
    // Just before the manager's last child, which stays drawn over every layer.
    rect->SetSiblingIndex(std::max(0, GetTransform()->GetChildCount() - 2));
    if (uiLayer >= 0) node->SetLayer(uiLayer);
    rect->SetLocalPosition(glm::vec3(0.0f));
    rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetLocalScale(glm::vec3(1.0f));
    // Anchors on the parent's corners with zero offsets make the node follow the parent's size.
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(1.0f));
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f));
    p_layerPointArray[static_cast<std::size_t>(i)] = rect;
  }
}

// Opening a second Popup closes the first and leaves a panel on Noraml open, while panels on
// Overlay pile up. The replaced panel may still be playing its exit clip as the new one enters.
void UIBaseController::Open(UISubController* controller) {
  const UILayer layer = controller->layer();
  for (std::size_t i = 0; i < p_activeControllerList.size(); ++i) {
    UISubController* entry = p_activeControllerList[i];
    if (entry == controller) return;
    if (layer != UILayer::Overlay && entry->layer() == layer) {
      entry->Exit();
      p_activeControllerList.erase(p_activeControllerList.begin() + static_cast<std::ptrdiff_t>(i));
      // The erase moved the next entry into slot i, so the index steps back to visit it. At i = 0
      // the unsigned value wraps round, and ++i brings it back to 0.
      --i;
    }
  }
  // Listed and parented before Enter, so the panel's OnEnter already sees itself as open and on
  // its layer.
  p_activeControllerList.push_back(controller);
  controller->SetTransform(GetLayerTransform(layer));
  controller->Enter();
}

engine::GameObject* UIBaseController::CreatGameObject(UITag tag) {
  const auto& paths = GlobalConstans::uiPathDic();
  auto path = paths.find(tag);
  ObjectPool* pool = ObjectPool::Instance();
  // A tag without a path returns null with no message here; CreatController logs the panel that
  // could not open.
  if (path == paths.end() || !pool) {
    if (!pool) engine::Log::Error("UIBaseController: no Vanto::ObjectPool in the scene");
    return nullptr;
  }
  return pool->Pop({ObjectPool::PoolType::Normal, GlobalConstans::Name(tag)}, path->second);
}

void UIBaseController::CloseController(UITag tag) {
  if (UISubController* c = FindController(tag)) CloseController(c);
}

void UIBaseController::CloseController(UISubController* controller) {
  auto it = std::find(p_activeControllerList.begin(), p_activeControllerList.end(), controller);
  // A controller that is not open is ignored, so its Exit does not run.
  if (it == p_activeControllerList.end()) return;
  controller->Exit();
  // Exit may have changed the list (a handler closing another panel): find it again.
  it = std::find(p_activeControllerList.begin(), p_activeControllerList.end(), controller);
  if (it != p_activeControllerList.end()) p_activeControllerList.erase(it);
}

void UIBaseController::Update() {
  // Walked by index because a panel's Update may open or close panels, which would invalidate
  // iterators into the vector. Paused panels stay listed but are not ticked.
  for (std::size_t i = 0; i < p_activeControllerList.size(); ++i)
    if (p_activeControllerList[i]->viewState() == ViewState::Play) p_activeControllerList[i]->Update();
}

// Paused panels get the message too; a controller with no handler for it ignores it in
// AcceptMessage.
void UIBaseController::SendControllerMessage(GlobalConstans::UIMessageContent message) {
  for (std::size_t i = 0; i < p_activeControllerList.size(); ++i)
    p_activeControllerList[i]->AcceptMessage(message);
}

engine::RectTransform* UIBaseController::GetLayerTransform(UILayer layer) const {
  const auto i = static_cast<std::size_t>(layer);
  // Null for a value past the last layer, or when the layer's node has been destroyed.
  return i < p_layerPointArray.size() ? p_layerPointArray[i].Get() : nullptr;
}

UISubController* UIBaseController::FindController(UITag tag) const {
  auto it = p_createControllerDic.find(tag);
  return it == p_createControllerDic.end() ? nullptr : it->second.get();
}

// Having a controller is not enough, since closed panels keep theirs. A panel closed through
// CloseController counts as closed while its exit clip still plays.
bool UIBaseController::IsOpen(UITag tag) const {
  UISubController* c = FindController(tag);
  return c && std::find(p_activeControllerList.begin(), p_activeControllerList.end(), c) !=
                  p_activeControllerList.end();
}

}  // namespace Vanto
