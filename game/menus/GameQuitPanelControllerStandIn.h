#pragma once
// STAND-IN, until the quit panel lands: its controller with only its layer, so the main menu's
// settings button can open it (a missing template is logged by the panel manager). The quit
// panel's own GameQuitPanelController replaces this file.
#include "game/core/Vanto/UISubController.h"

class GameQuitPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
};
