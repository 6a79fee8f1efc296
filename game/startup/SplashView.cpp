/*
 * Takes the title canvas from spinner to enter button: Awake binds the camera, starts the spinner
 * and wires the press, and showLogin waits a second before delayTakePlace swaps the spinner for
 * the button. Two gates stand before a press: the button's own interactable state, and btnEnabled,
 * which the mediator opens and LoginBtn closes. GiveEnterBack opens both again after a failed
 * load.
 */
#include "game/startup/SplashView.h"

#include "engine/Core/Transform.h"
#include "engine/Input/Input.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Canvas.h"
#include "game/menus/UIManager.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(SplashView, "SplashView")

void SplashView::Awake() {
  if (auto* canvas = GetGameObject()->GetComponent<engine::Canvas>()) {
    if (engine::Camera* main = engine::Camera::GetMain()) {
      canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
      canvas->worldCamera = main;
    }
  }
  if (engine::GameObject* spinner = loading.Get()) {
    spinner->SetActive(true);
    // -36000 degrees in 100 seconds at a linear rate is one full turn per second. The handle is
    // kept so that the rotation can be killed when the spinner is hidden or the view is destroyed.
    ltd = engine::Tween::LocalRotate(spinner->GetTransform(), glm::vec3(0.0f, 0.0f, -36000.0f), 100.0f);
    if (ltd) ltd->SetEase(engine::Ease::Linear);
  }
  if (engine::Button* b = btn.Get()) b->onClick.AddListener(engine::Action<>(this, &SplashView::LoginBtn));
  if (engine::GameObject* fx = FX.Get()) engine::Instantiate(fx);
}

void SplashView::Start() {
  if (engine::Button* b = btn.Get()) b->SetInteractable(false);
}

void SplashView::OnDestroy() {
  engine::Input::gyro.enabled = false;
  if (ltd) ltd->Kill();
  ltd.reset();
}

void SplashView::showLogin() {
  // The method is found by the name registered in Visit, so renaming it means changing the string
  // here and there too.
  Invoke("delayTakePlace", 1.0f);
  kelvo::Player::Instance().InitWeaponData();
}

void SplashView::delayTakePlace() {
  if (ltd) ltd->Kill();
  ltd.reset();
  if (engine::GameObject* spinner = loading.Get()) spinner->SetActive(false);
  if (engine::Button* b = btn.Get()) {
    b->GetGameObject()->SetActive(true);
    b->SetInteractable(true);
  }
  if (engine::Image* label = enter.Get()) {
    label->GetGameObject()->SetActive(true);
    engine::Transform* t = label->GetTransform();
    // The label pops to 1.3 times its size in 0.25 seconds, then the completion callback brings it
    // back to 1.0 in 0.1, which makes 0.35 seconds in all.
    auto grow = engine::Tween::Scale(t, 1.3f, 0.25f);
    if (grow) {
      grow->SetEase(engine::Ease::Linear);
      engine::Transform* target = t;
      grow->OnComplete(engine::Action<>([target] {
        auto back = engine::Tween::Scale(target, 1.0f, 0.1f);
        if (back) back->SetEase(engine::Ease::Linear);
      }));
    }
  }
  engine::Log::Info("Splash: the enter button is ready");
}

void SplashView::GiveEnterBack() {
  if (engine::Button* b = btn.Get()) {
    b->GetGameObject()->SetActive(true);
    b->SetInteractable(true);
  }
  if (engine::Image* label = enter.Get()) label->GetGameObject()->SetActive(true);
  btnEnabled = true;
  GlobalDataSource::Instance().OpenTip(LOAD_FAILED_TIP);
  engine::Log::Info("Splash: the enter button is ready again");
}

// The daily reset, the calibration and the click sound run on every press, even one that
// btnEnabled then turns away; the first-login record and the level entry come after that gate.
void SplashView::LoginBtn() {
  kelvo::Player::ResetTodayData();
  kelvo::Player::DataCalibration();
  KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f);
  if (!btnEnabled) return;
  btnEnabled = false;  // one press only
  kelvo::Player& player = kelvo::Player::Instance();
  if (player.GetIsFirstLogin()) {
    kelvo::GMSExt::LogFirstLogin(kelvo::GMS::instance());
    player.SetIsFirstLogin(false);
  }
  if (login) login();
  UIManager::HandleTempCurrency();
}
