#include "game/menus/TipUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/UI/Text.h"

BOLTMERE_REGISTER_COMPONENT(TipUI, "TipUI")

void TipUI::Enter() {
  engine::Transform* child = GetGameObject()->GetTransform()->Find("Content");
  if (engine::Text* text = child ? child->GetGameObject()->GetComponent<engine::Text>() : nullptr)
    text->SetText(content_);
}
