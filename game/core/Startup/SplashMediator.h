#pragma once
// The title screen's mediator: once the start-up has marked the data ready (at registration,
// or on "cred") it plays the title music and shows the enter button; the button sends the
// game into the next level ("ENTER_LEVEL" with the highest passed level + 1) and fades the
// loading view in. Made by the Splash plug of the splash canvas.
#include "engine/Core/Ref.h"
#include "engine/Mvc/Mediator.h"
#include "game/core/Startup/SplashView.h"

namespace engine {
class GameObject;
}

class SplashMediator : public engine::mvc::Mediator {
 public:
  SplashMediator(const std::string& name, engine::GameObject* view);

  std::vector<std::string> ListNotificationInterests() const override { return {"cred"}; }
  void HandleNotification(const engine::mvc::Notification& notification) override;
  void OnRegister() override;

  SplashView* splash() const { return splash_.Get(); }

 private:
  void Show();
  static void EnterNextLevel();

  engine::Ref<SplashView> splash_;
};

// The menu scene's loader: instantiates "UnPack/GameRootNew" and sends "ready".
class GameLoaded : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Awake() override;
};
