#pragma once
// The title screen's mediator: once the start-up has marked the data ready (at registration,
// or on "cred") it plays the title music and shows the enter button; the button sends the
// game into the next level ("ENTER_LEVEL" with the highest passed level + 1) and fades the
// loading view in. When that level's battle load fails, the title comes back with its enter
// button enabled and a tip, so the player can try again. Made by the Splash plug of the
// splash canvas.
#include "engine/Core/Ref.h"
#include "engine/Mvc/Mediator.h"
#include "game/core/Events.h"
#include "game/startup/SplashView.h"

namespace engine {
class GameObject;
}

class SplashMediator : public engine::mvc::Mediator {
 public:
  SplashMediator(const std::string& name, engine::GameObject* view);
  ~SplashMediator() override;

  // "loadfail" and "loadpro" tell whether the battle load that the enter button started ended
  // without its level (then the button is given back) or with it.
  std::vector<std::string> ListNotificationInterests() const override {
    return Events::Interests<Events::Cred, Events::LoadFail, Events::LoadPro>();
  }
  void HandleNotification(const engine::mvc::Notification& notification) override;
  void OnRegister() override;

  SplashView* splash() const { return splash_.Get(); }

 private:
  void Show();
  void EnterNextLevel();
  // The title and its enter button back, with a tip, once the loading fade has played.
  void GiveEnterBack();

  engine::Ref<SplashView> splash_;
  // The enter button's battle load is under way.
  bool entering_ = false;
};

// The menu scene's loader: instantiates "UnPack/GameRootNew" and sends "ready".
class GameLoaded : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Awake() override;
};
