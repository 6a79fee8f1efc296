#pragma once
// STAND-IN, until the battle's pause panel lands: the controller of tag ShootQuit with only
// its layer (Popup) and the base enter clip, so the back key in battle can open it. The
// battle pause panel's own controller replaces this file.
#include "game/core/Vanto/UISubController.h"

class ShootQuitPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
};
