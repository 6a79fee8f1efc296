/*
 * Binds one pooled list item to its toggle, grade picture, weapon picture and name text. Init
 * looks these up by child name and wires the toggle, Show fills them, and a change of the toggle
 * passes through OnToggle to whatever toggleEvent holds. Destroy raises the flag by which the
 * owner learns that the exit is over.
 */
#include "game/battle_ui/SwitchWeaponItemController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

void SwitchWeaponItemController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  finished_ = false;
  if (!root) return;
  toggle = root->GetComponent<engine::Toggle>();
  if (engine::Toggle* t = toggle.Get()) {
    // Listeners left from an earlier use are dropped first, and the state is reset before the new
    // listener is added, so the reset raises no toggleEvent.
    t->onValueChanged.RemoveAllListeners();
    t->SetIsOnWithoutNotify(false);  // a pooled item may come back switched on
    t->onValueChanged.AddListener(Bound<bool>([this](bool value) { OnToggle(value); }));
  }
  engine::Transform* r = root->GetTransform();
  engine::Transform* g = r->Find("Grade");
  engine::Transform* s = r->Find("Sprite");
  engine::Transform* n = r->Find("Name");
  // A missing child leaves its reference null; Show then skips that part and still fills the
  // others.
  grade = g ? g->GetGameObject()->GetComponent<engine::Image>() : nullptr;
  weapon = s ? s->GetGameObject()->GetComponent<engine::Image>() : nullptr;
  name = n ? n->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

void SwitchWeaponItemController::OnToggle(bool value) {
  if (toggleEvent) toggleEvent(value);
}

void SwitchWeaponItemController::Destroy() {
  UISubController::Destroy();
  finished_ = true;
}

void SwitchWeaponItemController::Show(engine::Sprite* gradeSprite, engine::Sprite* sprite, const std::string& text,
                                      engine::ToggleGroup* toggleGroup) {
  if (engine::Image* g = grade.Get(); g && g->sprite.Get() != gradeSprite) g->sprite = gradeSprite;
  if (engine::Image* w = weapon.Get(); w && w->sprite.Get() != sprite) w->sprite = sprite;
  if (engine::Text* n = name.Get(); n && n->text != text) n->text = text;
  if (engine::Toggle* t = toggle.Get(); t && t->GetGroup() != toggleGroup) t->SetGroup(toggleGroup);
}

void SwitchWeaponItemController::SetToggle(bool value) {
  // Setting a differing value notifies, so this reaches OnToggle and toggleEvent just as a tap
  // does.
  if (engine::Toggle* t = toggle.Get(); t && t->GetIsOn() != value) t->SetIsOn(value);
}

bool SwitchWeaponItemController::IsOn() const {
  const engine::Toggle* t = toggle.Get();
  return t && t->GetIsOn();
}
