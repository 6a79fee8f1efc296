#pragma once
// The panel manager on the UI root: opens panels by tag with the controller class that drives
// them (one controller per tag for the manager's life), parents them under four full-screen
// layer nodes, keeps one open panel per layer except Overlay, ticks open panels every frame
// and passes UI messages to every open panel. A scene component registered as the instance.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/Log.h"
#include "engine/UI/RectTransform.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/SingleClass.h"
#include "game/core/Vanto/UILayer.h"
#include "game/core/Vanto/UISubController.h"

namespace Vanto {

class UIBaseController : public SingleClass<UIBaseController> {
 public:
  using UITag = GlobalConstans::UITag;

  template <class V>
  void Visit(V&) {}

  void Awake() override;
  void Update() override;

  // Opens the panel of the tag driven by T (T only matters at the tag's first open). An open
  // panel is left as it is; a panel whose template is missing is not opened (logged).
  template <class T>
  void OpenControllerr(UITag tag) {
    UISubController* controller = CreatController<T>(tag);
    if (!controller) return;
    Open(controller);
  }
  // The tag's controller, made (and initialised on a popped root) at its first use; null
  // when the tag's template does not load.
  template <class T>
  T* CreatController(UITag tag) {
    if (auto it = p_createControllerDic.find(tag); it != p_createControllerDic.end())
      return dynamic_cast<T*>(it->second.get());
    engine::GameObject* root = CreatGameObject(tag);
    if (!root) {
      engine::Log::Error("UIBaseController: the panel " + GlobalConstans::Name(tag) +
                         " has no template; not opened");
      return nullptr;
    }
    auto made = std::make_unique<T>();
    T* raw = made.get();
    raw->SetLifetimeOwner(this);
    raw->Init(root);
    p_createControllerDic.emplace(tag, std::move(made));
    return raw;
  }
  virtual engine::GameObject* CreatGameObject(UITag tag);
  void CloseController(UITag tag);
  void CloseController(UISubController* controller);
  void SendControllerMessage(GlobalConstans::UIMessageContent message);
  engine::RectTransform* GetLayerTransform(UILayer layer) const;

  // The controller of the tag when one was made.
  UISubController* FindController(UITag tag) const;
  bool IsOpen(UITag tag) const;
  const std::vector<UISubController*>& ActiveControllers() const { return p_activeControllerList; }

 private:
  void Open(UISubController* controller);
  void CreatLayerPoint();

  std::vector<UISubController*> p_activeControllerList;
  std::map<UITag, std::unique_ptr<UISubController>> p_createControllerDic;
  std::array<engine::Ref<engine::RectTransform>, UILayerCount> p_layerPointArray;
};

// The UI root's component in scene content; adds nothing.
class UIMainController : public UIBaseController {
 public:
  template <class V>
  void Visit(V&) {}
};

}  // namespace Vanto
