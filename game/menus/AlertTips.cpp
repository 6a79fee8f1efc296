/*
 * Spawns a short-lived alert and times its removal. ShowTips creates the object and passes the
 * text to Show, which plays the clip and books a single DestroySelf, tracked by cor.
 */
#include "game/menus/AlertTips.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Vanto/Utils.h"
#include "game/core/kelvo/Game.h"

BOLTMERE_REGISTER_COMPONENT(AlertTips, "AlertTips")

AlertTips* AlertTips::ShowTips(const std::string& content, glm::vec3 position) {
  engine::GameObject* go = Vanto::Utils::CreateGameObjectWithName(path, nullptr, position);
  AlertTips* alert = go ? go->GetComponent<AlertTips>() : nullptr;
  if (alert) alert->Show(content);
  return alert;
}

void AlertTips::Show(const std::string& content) {
  if (engine::Text* text = tipsContent.Get()) text->SetText(content);
  engine::Animation* anim = mAnimation.Get();
  if (anim && anim->IsPlaying(clipName)) return;
  if (anim && anim->GetState(clipName)) {
    anim->Play(clipName);
    anim->GetState(clipName)->speed = clipSpeed;
  }
  // A set handle means removal is already booked; showing again does not extend the alert's life.
  if (!cor) cor = kelvo::Game::DelayedCall(this, &AlertTips::DestroySelf, lifeSeconds);
}

void AlertTips::DestroySelf() {
  cor = {};
  engine::Object::Destroy(GetGameObject());
}

// Stops the booked call from reaching an alert destroyed early.
void AlertTips::OnDestroy() { kelvo::Game::CancelCall(cor); }
