#pragma once
// Base of every panel controller: a plain object owned by the panel manager (one per tag for
// the manager's life) that drives one panel root taken from the pool. It plays the enter
// clip on Enter, the exit clip on Exit and then hands the root back to the pool, and routes
// the payload-free UI messages it registered in Init to their handlers.
#include <functional>
#include <map>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifetime.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UILayer.h"

namespace engine {
class Transform;
}

namespace Vanto {

class UISubController {
 public:
  using Message = GlobalConstans::UIMessageContent;

  UISubController() = default;
  virtual ~UISubController() = default;
  UISubController(const UISubController&) = delete;
  UISubController& operator=(const UISubController&) = delete;

  virtual std::string p_enterAnimationName() const { return GlobalConstans::DefaultEnterAnimationClipName; }
  virtual std::string p_exitAnimationName() const { return GlobalConstans::DefaultExitAnimationClipName; }
  virtual UILayer layer() const = 0;
  virtual void Init(engine::GameObject* root);
  virtual void SetRect();
  virtual void OnEnter() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void Update() {}
  // Hands the root back to the pool when it is active.
  virtual void Destroy();
  virtual void OnExit() {}

  void SetTransform(engine::Transform* parent);
  void Enter();
  void Exit();
  void Pause();
  void Resume();
  void AcceptMessage(Message message);

  ViewState viewState() const { return viewState_; }
  void viewState(ViewState state) { viewState_ = state; }
  engine::GameObject* Root() const { return p_root.Get(); }
  // The object whose life bounds the controller's callbacks (its manager).
  void SetLifetimeOwner(const engine::Object* owner) { owner_ = owner; }

 protected:
  // The one way a controller binds a callback (button, toggle, tween, delayed call, ad
  // answer): it does nothing once this controller is gone or its manager is destroyed.
  template <class... Args, class F>
  engine::Action<Args...> Bound(F&& f) const {
    return engine::Action<Args...>(owner_, engine::Action<Args...>(lifetime_, std::forward<F>(f)));
  }

  engine::Ref<engine::GameObject> p_root;
  engine::Ref<engine::Animation> p_animation;
  engine::Coroutine p_waitCor;
  std::map<Message, std::function<void()>> p_messageEventDic;

 private:
  ViewState viewState_ = ViewState::Noraml;
  const engine::Object* owner_ = nullptr;
  engine::Lifetime lifetime_;
};

}  // namespace Vanto
