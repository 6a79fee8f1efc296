#pragma once
// The in-battle weapon switch (panel tag SwitchWeapon, Overlay layer), opened by the weapon
// buttons of the score and timer HUDs: one toggle item per weapon the battle data source
// offers, the weapon in use switched on; switching another on changes the battle weapon. When
// it has gone it tells the open panels to show their weapon button again. One controller for
// the panel manager's life; the list is built again at every opening.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/ToggleGroup.h"
#include "game/battle_ui/SwitchWeaponItemController.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UISubController.h"

class SwitchWeaponPanelController : public Vanto::UISubController {
 public:
  std::string p_exitAnimationName() const override { return Vanto::GlobalConstans::SwitchWeaponCloseAni; }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Destroy() override;
  void OnExit() override;

  // An item's toggle changed to value for that weapon.
  void OnToggle(bool value, std::int32_t weaponId);
  void OnClose();

  engine::Ref<engine::ToggleGroup> toggleGroup;
  engine::Ref<engine::Button> closeButton;
  bool suppress = false;
  std::vector<std::unique_ptr<SwitchWeaponItemController>> weaponItemArray;

 private:
  void BuildList();
  // Plays the close clip from `time` at `speed` (backwards opens the panel).
  void PlayClose(bool backwards);
  // Items of earlier openings whose exit has not run to its end yet.
  std::vector<std::unique_ptr<SwitchWeaponItemController>> leaving_;
};
