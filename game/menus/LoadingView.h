#pragma once
// The loading screen: LoadingView fades the loading canvas in and out on the facade
// notification "loading" (through LoadingMediator, made by the Loading plug on its object);
// LoadingPanelController is the loading panel (tag Loading) whose slider follows the load
// progress; LoadingUI and LoadingSlide decorate loading screens.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Mvc/Mediator.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/core/Events.h"
#include "game/core/Vanto/UISubController.h"

class LoadingView : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("goCanvas", goCanvas);
  }
  // Empty type: nothing; "in": the fade-in; otherwise the fade-out, only while the canvas is
  // active. `mute` is not used.
  void showLoadingView(bool mute, const std::string& type);
  void reportProgress(float) {}
  void setMute() {}

  engine::Ref<engine::GameObject> goCanvas;
};

class LoadingMediator : public engine::mvc::Mediator {
 public:
  LoadingMediator(const std::string& name, engine::GameObject* view);
  std::vector<std::string> ListNotificationInterests() const override {
    return Events::Interests<Events::Loading, Events::LoadPro, Events::LoadMute>();
  }
  void HandleNotification(const engine::mvc::Notification& notification) override;
  LoadingView* view() const { return view_.Get(); }

 private:
  engine::Ref<LoadingView> view_;
};

class LoadingPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void SetProgress();
  engine::Slider* slider() const { return s_progressSlider.Get(); }

 private:
  engine::Ref<engine::Slider> s_progressSlider;
};

class LoadingUI : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("annular_big", annular_big);
    v("annular_small", annular_small);
    v("tapToStart", tapToStart);
    v.Method("OnLoaded", &LoadingUI::OnLoaded);
  }
  void Update() override;
  void OnLoaded();

  engine::Ref<engine::Transform> annular_big;
  engine::Ref<engine::Transform> annular_small;
  engine::Ref<engine::Text> tapToStart;
};

class LoadingSlide : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("rt_slide", rt_slide);
    v("STEP", STEP);
    v.Method("jumpLoop", &LoadingSlide::jumpLoop);
  }
  void Start() override;
  void jumpLoop() { flag = false; }

  engine::Ref<engine::Transform> rt_slide;
  float STEP = 5.0f;
  glm::vec3 localPos{0.0f};
  float progress = -100.0f;
  bool flag = true;

 private:
  engine::Routine Slide();
};
