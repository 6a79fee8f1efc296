/*
 * Keeps the panel's button locked from OnEnter until the loading-over message arrives, then lets a
 * press run the splash enter action, close the panel and play the click sound. Init has to come
 * first, since it finds the button, wires the press and registers the message handler.
 */
#include "game/startup/SplashPanelController.h"

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/data/Player.h"
#include "game/loading/SoundManager.h"

void SplashPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* child = root ? root->GetTransform()->Find(SURE_BUTTON) : nullptr;
  s_sureButton = child ? child->GetGameObject()->GetComponent<engine::Button>() : nullptr;
  if (engine::Button* b = s_sureButton.Get()) {
    // Drops earlier listeners first, so that running Init again on the same button does not make
    // one press call OnClick twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound<>([this] { OnClick(); }));
  } else {
    engine::Log::Error("SplashPanelController: the panel has no \"SureButton\" button; it cannot be entered");
  }
  // The button is fetched again when the message comes, so a missing or destroyed one leaves the
  // message without effect.
  p_messageEventDic[Message::LoadingAssetOver] = [this] {
    if (engine::Button* b = s_sureButton.Get()) b->SetInteractable(true);
  };
}

void SplashPanelController::OnEnter() {
  UISubController::OnEnter();
  if (engine::Button* b = s_sureButton.Get()) b->SetInteractable(false);
  kelvo::Player::ResetTodayData();
  kelvo::Player::DataCalibration();
}

void SplashPanelController::OnClick() {
  GlobalDataSource::Instance().SplashEnterAction();
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->CloseController(Vanto::GlobalConstans::UITag::Splash);
  KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f);
}
