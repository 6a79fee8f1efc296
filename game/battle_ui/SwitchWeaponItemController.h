#pragma once
// One weapon of the in-battle weapon switch list (panel tag SwitchWeaponItem, pooled): a
// toggle on the item's root with the weapon's grade, picture and name. Made and owned by the
// switch panel for one opening; its toggle's changes are raised through toggleEvent.
#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "game/core/Vanto/UISubController.h"

class SwitchWeaponItemController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void SetRect() override {}
  // Back in the pool after its exit.
  void Destroy() override;

  void Show(engine::Sprite* grade, engine::Sprite* sprite, const std::string& name, engine::ToggleGroup* toggleGroup);
  // Sets the toggle only when it differs (the change raises toggleEvent).
  void SetToggle(bool value);
  void ClearToggleEvent() { toggleEvent = nullptr; }
  bool IsOn() const;
  // The item's exit has run to its end; the panel may let it go.
  bool Finished() const { return finished_; }

  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> grade, weapon;
  engine::Ref<engine::Text> name;
  engine::Action<bool> toggleEvent;

 private:
  void OnToggle(bool value);
  bool finished_ = false;
};
