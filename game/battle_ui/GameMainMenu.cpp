/*
 * Starts one tween for each live rectangle, all at the same moment; empty references in the list
 * are skipped.
 */
#include "game/battle_ui/GameMainMenu.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"

BOLTMERE_REGISTER_COMPONENT(GameMainMenu, "GameMainMenu")

void GameMainMenu::Start() {
  for (const engine::Ref<engine::RectTransform>& ref : ani_Rect)
    if (engine::RectTransform* rect = ref.Get())
      engine::Tween::AnchoredMove(rect, glm::vec2(0.0f), 0.3f)->SetEase(engine::Ease::Linear);
}
