/*
 * Applies a parameter list straight to the slot's own object, with no pooling and no delay.
 * SetData stores the list and calls VoluationData, where the button variant sets the sprites
 * through PutSprite and rewires the click.
 */
#include "game/menus/AutoLoadMiniPrefabStandIn.h"

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(AutoLoadMiniPrefab, "AutoLoadMiniPrefab")
BOLTMERE_REGISTER_COMPONENT(AutoLoadMiniPrefabButton, "AutoLoadMiniPrefabButton")

namespace {

// Takes just an engine::Ref to a sprite; any other value leaves the image untouched. An object
// without an Image gets one.
void PutSprite(engine::GameObject* go, const std::any& value) {
  const auto* sprite = std::any_cast<engine::Ref<engine::Sprite>>(&value);
  if (!go || !sprite) return;
  engine::Image* image = go->GetComponent<engine::Image>();
  if (!image) image = go->AddComponent<engine::Image>();
  image->sprite = *sprite;
}

}  // namespace

void AutoLoadMiniPrefab::SetData(std::vector<std::any> list) {
  s_paramList = std::move(list);
  VoluationData(s_paramList);
}

void AutoLoadMiniPrefabButton::VoluationData(const std::vector<std::any>& list) {
  engine::GameObject* go = GetGameObject();
  if (list.size() > 0) PutSprite(go, list[0]);
  engine::Transform* t = go->GetTransform();
  if (list.size() > 1 && t->GetChildCount() > 0) PutSprite(t->GetChild(0)->GetGameObject(), list[1]);
  engine::Button* button = go->GetComponent<engine::Button>();
  if (!button) button = go->AddComponent<engine::Button>();
  // SetData can be called again on the same button, so the earlier listener goes first; otherwise
  // one click would run the old action too.
  button->onClick.RemoveAllListeners();
  engine::Action<> action;
  if (list.size() > 2)
    if (const auto* a = std::any_cast<engine::Action<>>(&list[2])) action = *a;
  button->onClick.AddListener(engine::Action<>(this, [action] {
    KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f);
    if (action) action();
  }));
}
