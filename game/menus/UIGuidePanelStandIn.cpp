#include "game/menus/UIGuidePanelStandIn.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(UIGuidePanel, "UIGuidePanel")
