/*
 * Runs a settings box on an Animation component. Start caches the state names in order; OnEnter
 * and OnClose play the first and second by index, while PlayFold, called by the base class, plays
 * its clips by fixed name. The index route does not itself change status.
 */
#include "game/menus/SettingView.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/loading/MenuSound.h"

BOLTMERE_REGISTER_COMPONENT(SettingView, "SettingView")

void SettingView::Start() {
  // Emptied first, so that indexes 0 and 1 mean the animation's first two states even if the list
  // already held names.
  aniClipName.clear();
  if (engine::Animation* a = ani.Get())
    for (const auto& state : a->GetStates()) aniClipName.push_back(state->GetName());
  if (auto* b = btn.Get()) b->onClick.AddListener(engine::Action<>(this, &SettingView::OnClose));
  WireControls();
}

bool SettingView::PlayState(std::size_t index, const char* sound) {
  // Callers use indexes 0 and 1, so with fewer than two names neither clip nor sound plays.
  if (aniClipName.size() < 2) {
    engine::Log::Error("can not found this clip>>>>>>>>>>>>>>>>>>>>");
    return false;
  }
  if (engine::Animation* a = ani.Get()) a->Play(aniClipName[index]);
  menusound::PlayEffect(sound);
  return true;
}

void SettingView::OnEnter() { PlayState(0, "UI_BUTTON"); }

void SettingView::OnClose() { PlayState(1, "UI_SETTINGMISS"); }

void SettingView::PlayFold(bool show) {
  if (engine::Animation* a = ani.Get()) a->Play(show ? ENTER_CLIP : OUT_CLIP);
}

void SettingView::ToEvaluate() { engine::Application::OpenURL("market://details?id=" + engine::Application::GetIdentifier()); }
