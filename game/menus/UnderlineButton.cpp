/*
 * Fits the button's rectangle to its text on enabling, after the base button's own enabling has
 * run; without a rectangle or text the size stays.
 */
#include "game/menus/UnderlineButton.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT_BASE(UnderlineButton, "UnderlineButton", engine::Button)

void UnderlineButton::OnEnable() {
  engine::Button::OnEnable();
  // Looked up once and kept for later enables.
  if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(GetTransform());
  engine::RectTransform* r = rect_.Get();
  engine::Text* text = m_contentText.Get();
  if (r && text) r->SetSizeDelta({text->GetPreferredWidth(), r->GetSizeDelta().y});
}
