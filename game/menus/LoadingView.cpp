/*
 * Runs the loading screen: its fades, progress, spinning rings and sliding strip. LoadingMediator
 * turns loading notifications into calls on LoadingView, while LoadingPanelController reads the
 * progress from GlobalDataSource when entered and on each update message. LoadingUI and
 * LoadingSlide animate by themselves and take no part in the progress.
 */
#include "game/menus/LoadingView.h"

#include "engine/Animation/Animation.h"
#include "engine/Core/Time.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "engine/Tween/Tween.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"

namespace {
// Lets the mediator be made from its registered name, bound to the view object passed in.
class LoadingMediatorFactory : public KT::Entity::MediatorFactory {
 public:
  std::shared_ptr<engine::mvc::Mediator> Make(const std::string& name,
                                              engine::GameObject* view) const override {
    return std::make_shared<LoadingMediator>(name, view);
  }
};
}  // namespace

BOLTMERE_REGISTER_MEDIATOR(LoadingMediatorFactory, "LoadingMediator")
BOLTMERE_REGISTER_COMPONENT(LoadingView, "LoadingView")
BOLTMERE_REGISTER_COMPONENT(LoadingUI, "LoadingUI")
BOLTMERE_REGISTER_COMPONENT(LoadingSlide, "LoadingSlide")

void LoadingView::showLoadingView(bool, const std::string& type) {
  // An empty type does nothing, "in" fades the screen in, and any other value means fade out.
  if (type.empty()) return;
  auto* anim = GetGameObject()->GetComponent<engine::Animation>();
  if (type == "in") {
    OrrinAnimUtility::SafePlay(anim, "LoadingFadeIn");
    engine::Log::Info("Loading: the loading screen fades in");
    return;
  }
  engine::GameObject* canvas = goCanvas.Get();
  // Fades out only while the canvas is showing; with the canvas missing or off there is nothing to
  // fade.
  if (canvas && canvas->GetActiveSelf()) OrrinAnimUtility::SafePlay(anim, "LoadingFadeOut");
}

LoadingMediator::LoadingMediator(const std::string& name, engine::GameObject* view) : Mediator(name, view) {
  view_ = view ? view->GetComponent<LoadingView>() : nullptr;
}

void LoadingMediator::HandleNotification(const engine::mvc::Notification& n) {
  LoadingView* v = view_.Get();
  // With no LoadingView on the object, or once it is gone, notifications are dropped.
  if (!v) return;
  if (Events::Is<Events::Loading>(n)) {
    v->showLoadingView(false, n.GetType());
  } else if (Events::Is<Events::LoadPro>(n)) {
    const float* value = Events::BodyOf<Events::LoadPro>(n);
    // A progress notification without a body counts as 0.
    v->reportProgress(value ? *value : 0.0f);
  } else if (Events::Is<Events::LoadMute>(n)) {
    v->setMute();
  }
}

void LoadingPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* child = root ? root->GetTransform()->Find("Slider") : nullptr;
  s_progressSlider = child ? child->GetGameObject()->GetComponent<engine::Slider>() : nullptr;
  p_messageEventDic[Message::UpdateLoadingProgress] = [this] { SetProgress(); };
}

void LoadingPanelController::OnEnter() {
  UISubController::OnEnter();
  // Fills the slider at once, since the progress may have moved on before the panel was entered.
  SetProgress();
}

void LoadingPanelController::SetProgress() {
  if (engine::Slider* s = s_progressSlider.Get()) s->SetValue(GlobalDataSource::Instance().loadingProgress);
}

void LoadingUI::Update() {
  // Scaling by the frame time keeps the speed even at any frame rate: a 0.02 second frame turns
  // the rings by 1.6, in opposite directions.
  const float angle = 80.0f * engine::Time::GetDeltaTime();
  if (engine::Transform* big = annular_big.Get()) big->Rotate(glm::vec3(0.0f, 0.0f, angle));
  if (engine::Transform* small = annular_small.Get()) small->Rotate(glm::vec3(0.0f, 0.0f, -angle));
}

void LoadingUI::OnLoaded() {
  if (engine::Text* text = tapToStart.Get()) {
    auto fade = engine::Tween::Fade(text, 1.0f, 1.0f);
    // Minus one loops without end, and Yoyo runs each second pass backwards, so the text pulses.
    if (fade) fade->SetLoops(-1, engine::LoopType::Yoyo)->SetEase(engine::Ease::Linear);
  }
}

void LoadingSlide::Start() {
  // Keeps the authored y and z, because Slide replaces only x.
  if (engine::Transform* t = rt_slide.Get()) localPos = t->GetLocalPosition();
  progress = -100.0f;
  flag = true;
  StartCoroutine(Slide());
}

engine::Routine LoadingSlide::Slide() {
  while (flag) {
    progress += STEP;
    // Past 5 the strip jumps back to -100 and begins again, so x stays between -100 and 5.
    if (progress > 5.0f) progress = -100.0f;
    if (engine::Transform* t = rt_slide.Get())
      t->SetLocalPosition(glm::vec3(progress, localPos.y, localPos.z));
    // Gives control back until the next frame; without it the loop would never let the frame
    // finish.
    co_await engine::NextFrame{};
  }
}
