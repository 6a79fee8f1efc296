/*
 * Looks up a label's words on each enable, passing the text shown so far as the fallback; an id of
 * 0 or less leaves the label alone.
 */
#include "game/menus/LanguageText.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/UI/Text.h"
#include "game/core/Startup/Global.h"

BOLTMERE_REGISTER_COMPONENT(LanguageText, "LanguageText")

void LanguageText::OnEnable() {
  engine::Text* text = GetGameObject()->GetComponent<engine::Text>();
  if (!text || id <= 0) return;
  text->SetText(Global::GetLanguage(id, text->GetText()));
}
