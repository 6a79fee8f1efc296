/*
 * Keeps the coin text, buttons and backdrop of the menu in step with the game's state. The text
 * and the button visibility are set again on every enabling, while the ad button's listener and
 * the entrance clip belong to Start. The backdrop changes only when showWinOrLoseBg is called with
 * a result.
 */
#include "game/menus/GameBGView.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/Global.h"
#include "game/data/Player.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/AdRewardPanel.h"
#include "game/menus/GameView.h"

BOLTMERE_REGISTER_COMPONENT(GameBGView, "GameBGView")

namespace {

void SetShown(engine::Button* button, bool shown) {
  if (button) button->GetGameObject()->SetActive(shown);
}

}  // namespace

void GameBGView::Start() {
  SetShown(m_btnWeapon.Get(), false);
  if (engine::Button* b = btnAdReward.Get()) b->onClick.AddListener(engine::Action<>(this, &GameBGView::EnterAdReward));
  if (Global::preScene() == "Splash") PlayAni();
}

void GameBGView::OnEnable() {
  Refresh();
  SetShown(btnAdReward.Get(), UIManager::IsOpenAdRewardFun());
  SetShown(btnDungon.Get(), false);
  SetShown(btnLottery.Get(), false);
}

void GameBGView::PlayAni() {
  engine::Animation* a = ani.Get();
  // A clip that is already running is left alone, so a second call does not restart it.
  if (!a || a->IsPlaying(EnterClip)) return;
  a->Play(EnterClip);
  // At 0.7 a clip of 1 second lasts about 1.43 seconds.
  if (engine::AnimationState* state = a->GetState(EnterClip)) state->speed = EnterClipSpeed;
}

void GameBGView::Refresh() {
  if (engine::Text* t = dollarTxt.Get())
    t->SetText(Global::CurrencyScaleConversion(kelvo::Player::Instance().GetDollars()));
}

void GameBGView::showWinOrLoseBg(const KT::Data::PlayerShootParam& param) {
  engine::Image* image = bgImg.Get();
  if (!image) return;
  // Opaque white leaves the sprite's own colours untinted.
  image->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  image->sprite = param.winLose == KT::Data::WinOrLose::Win ? winBg : loseBg;
}

void GameBGView::EnterAdReward() {
  KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f);
  UIManager::CancelCurrCoroutine();
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(AdRewardPanelPath, "",
                                                                             KT::Loader::ResCacheMode(5));
  engine::GameObject* copy = tmpl ? engine::Instantiate(tmpl) : nullptr;
  AdRewardPanel* panel = copy ? copy->GetComponent<AdRewardPanel>() : nullptr;
  // Covers a missing template and a copy without the component; in the second case the useless
  // copy is destroyed, so nothing stray stays in the scene.
  if (!panel) {
    engine::Log::Error(std::string("GameBGView: the ad-reward panel \"") + AdRewardPanelPath +
                       "\" did not load; the map stays");
    if (copy) engine::Object::Destroy(copy);
    return;
  }
  panel->OnShow(-1);
  // The old view goes only after the panel is shown, so every failed load returns with the map
  // still in place.
  if (GameView* view = gameView.Get()) engine::Object::Destroy(view->GetGameObject());
}
