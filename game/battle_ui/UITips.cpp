/*
 * Shows a short message chosen by tip type and plays its clip from the start at SPEED.
 */
#include "game/battle_ui/UITips.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/HudLookups.h"

BOLTMERE_REGISTER_COMPONENT(UITips, "UITips")

void UITips::PlayAnimation(TipType type) {
  engine::Animation* ani = mAnimation.Get();
  // A tip still playing keeps its words, and the new request is dropped, not queued.
  if (ani && ani->IsPlaying(TipsAnimation)) return;
  if (type == TipType::NoAds) hud::SetText(tipWords.Get(), "PLEASE TRY AGAIN LATER");
  if (type == TipType::NoCoins) hud::SetText(tipWords.Get(), "NO ENOUGH COINS");
  if (!ani) return;
  if (engine::AnimationState* state = ani->GetState(TipsAnimation)) {
    state->speed = SPEED;
    ani->Rewind(TipsAnimation);
    ani->Play(TipsAnimation);
  }
}
