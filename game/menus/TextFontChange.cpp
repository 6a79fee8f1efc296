/*
 * Sets the engine's default font on Awake; an empty name changes nothing.
 */
#include "game/menus/TextFontChange.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/UI/TextDefaults.h"

BOLTMERE_REGISTER_COMPONENT(TextFontChange, "TextFontChange")

void TextFontChange::Awake() {
  if (!font.empty()) engine::SetDefaultFont(font);
}
