/*
 * Runs the quit dialog as a small state machine. Opening plays a clip and sets FadeIn_Begin, and a
 * delayed Invoke moves on to FadeIn_End; closing goes through FadeOut_Begin to FadeOut_End in the
 * same way, and its completion resumes the battle. Replaying and leaving are separate delayed
 * calls, which give the closing clip time to play.
 */
#include "game/battle_ui/QuitView.h"

#include "engine/Input/Input.h"
#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/menus/BattleLeave.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/PauseCtrl.h"
#include "game/menus/UIManager.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/loading/MenuSound.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(QuitView, "QuitView")

namespace {
constexpr const char* MISS_SOUND = "UI_SETTINGMISS";  // by name; silent when no clip has it
}  // namespace

void QuitView::Start() {
  auto bind = [this](engine::Button* b, void (QuitView::*action)()) {
    if (!b) return;
    // Cleared first so that listeners added earlier do not run beside this action.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, action));
  };
  bind(close.Get(), &QuitView::CanelShootQuit);
  bind(cancel.Get(), &QuitView::CanelGameQuit);
  bind(continue_.Get(), &QuitView::Repaly);
  if (engine::Button* b = quit.Get()) {
    b->onClick.RemoveAllListeners();
    // A lambda is needed because this Quit overload takes the animation and clip; the animation is
    // resolved at the click, not here.
    b->onClick.AddListener(engine::Action<>(this, [this] { Quit(aniGameQuit.Get(), "GameQuitFadeOut"); }));
  }
  if (engine::Button* b = home.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, [this] { Quit(aniShootQuit.Get(), "ShootQuitOut"); }));
  }
  hud::SetText(content.Get(), "QUIT?");
  Status = QuitStatus::None;
  ShowChildren(false);
}

void QuitView::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !UIManager::isEnterShop) showQuit_View();
  battlepause::HoldClock(view.Get(), Pause);
}

void QuitView::ShowChildren(bool show) {
  for (const auto& child : children) hud::SetActive(child.Get(), show);
}

void QuitView::ShowPart(bool battle) {
  hud::SetActive(ShootQuit.Get(), battle);
  hud::SetActive(GameQuit.Get(), !battle);
}

void QuitView::showQuit_View() {
  // Repeats are ignored: while the dialog is fading or open, Escape or another notification
  // changes nothing.
  if (!Closed()) return;
  float length = 0.0f;
  if (battleleave::InBattlefieldScene()) {
    PauseOrStart(true);
    length = hud::PlayClip(aniShootQuit.Get(), "ShootQuitFadeIn");
    ShowPart(true);
  } else {
    length = hud::PlayClip(aniGameQuit.Get(), "GameQuitFadeIn");
    ShowPart(false);
  }
  Status = QuitStatus::FadeIn_Begin;
  // The string must match the name given to v.Method in Visit. The delay is the clip's length, so
  // FadeIn_End is reached as the clip ends.
  Invoke("FadeIn_Complete", length);
}

// Opens a closed dialog, closes a fully shown one and ignores calls in the middle of a fade. With
// t_FadeInOut at 0.5, the state moves on half a second after the call.
void QuitView::showQuitView() {
  if (Closed()) {
    ShowPart(battleleave::InBattlefieldScene());
    ShowChildren(true);
    OrrinAnimUtility::SafePlay(animCtrl.Get(), Anim_Name);
    Status = QuitStatus::FadeIn_Begin;
    Invoke("FadeIn_Complete", t_FadeInOut);
  } else if (Status == QuitStatus::FadeIn_End) {
    OrrinAnimUtility::SafePlay(animCtrl.Get(), Anim_Out_Name);
    Status = QuitStatus::FadeOut_Begin;
    Invoke("FadeOut_Complete", t_FadeInOut);
  }
}

// Closes only from FadeIn_End; in other states just the sound is played.
void QuitView::Cancel() {
  menusound::PlayEffect(MISS_SOUND);
  if (Status != QuitStatus::FadeIn_End) return;
  OrrinAnimUtility::SafePlay(animCtrl.Get(), Anim_Out_Name);
  Status = QuitStatus::FadeOut_Begin;
  Invoke("FadeOut_Complete", t_FadeInOut);
}

void QuitView::FadeIn_Complete() { Status = QuitStatus::FadeIn_End; }

// Shared end of the closing paths. The resume is also requested after a menu-side closing, with
// the Pause flag passed along.
void QuitView::FadeOut_Complete() {
  Status = QuitStatus::FadeOut_End;
  PauseOrStart(false);
  ShowChildren(false);
}

// Unlike Cancel, this does not check the state, so a button pressed during the fade-in can already
// close the dialog.
float QuitView::OnFadeOut(engine::Animation* animation, const std::string& clip) {
  menusound::PlayEffect(MISS_SOUND);
  const float length = OrrinAnimUtility::SafePlay(animation, clip);
  Status = QuitStatus::FadeOut_Begin;
  // A fade-in still pending must not mark the closing dialog as shown.
  CancelInvoke("FadeIn_Complete");
  Invoke("FadeOut_Complete", length);
  return length;
}

void QuitView::CanelShootQuit() { OnFadeOut(aniShootQuit.Get(), "ShootQuitOut"); }

void QuitView::CanelGameQuit() { OnFadeOut(aniGameQuit.Get(), "GameQuitFadeOut"); }

void QuitView::Repaly() {
  CanelShootQuit();
  // The view is copied now but resolved after the 0.8 second delay; if it or its mediator is
  // missing by then, no replay is started.
  engine::Ref<ShootView> paused = view;
  auto replay = [this, paused] {
    ShootView* v = paused.Get();
    ShootMediator* mediator = v ? v->mMediator : nullptr;
    if (!mediator) return;
    // Read before OnReplay, so the reload uses the level that was being played, whatever the
    // replay does to the challenge.
    const std::int32_t level = mediator->challenge().ID;
    mediator->OnReplay(engine::Action<std::string>(this, [this, level](std::string) { worker(level); }));
  };
  engine::Tween::DelayedCall(0.8f, engine::Action<>(this, std::move(replay)));
}

void QuitView::worker(std::int32_t levelId) { battleleave::ReloadLevel(levelId); }

void QuitView::Quit(engine::Animation* animation, const std::string& clip) {
  menusound::Click();
  // Outside a battle the application quits and neither argument is used.
  if (!battleleave::InBattlefieldScene()) {
    engine::Application::Quit();
    return;
  }
  const float length = OnFadeOut(animation, clip);
  StaticObjectManager::safeReuse();
  // Waits for the length of the clip just started. The lambda captures nothing, so it does not
  // need this dialog.
  engine::Tween::DelayedCall(length, engine::Action<>([] { battleleave::LoadMenuScene(true); }));
}

// The form without arguments goes through the whole-dialog toggle and waits a fixed 0.2 seconds
// instead of a clip's length.
void QuitView::Quit() {
  menusound::Click();
  if (!battleleave::InBattlefieldScene()) {
    engine::Application::Quit();
    return;
  }
  showQuitView();
  StaticObjectManager::safeReuse();
  engine::Tween::DelayedCall(0.2f, engine::Action<>([] { battleleave::LoadMenuScene(false); }));
}

void QuitView::PauseOrStart(bool isPause) {
  if (isPause) {
    // Both are looked up anew at each pause, as Visit does not fill them; the later resume uses
    // the pair found here.
    shooter = engine::GameObject::FindObjectOfType<Shooter>();
    view = engine::GameObject::FindObjectOfType<ShootView>();
    battlepause::Pause(shooter.Get(), view.Get(), Pause);
  } else {
    battlepause::Resume(shooter.Get(), view.Get(), Pause);
  }
}
