#pragma once
// LEAST FORM, until the pre-battle roller lands: the controller of the Roller panel with only
// its layer, so the menu's start button can open it. The roller's spin, its confirmation
// (which raises GlobalDataSource::EnterGame) and its widgets replace this file.
#include "game/core/Vanto/UISubController.h"

class RollerPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
};
