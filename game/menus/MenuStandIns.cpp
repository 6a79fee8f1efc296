#include "game/menus/MenuStandIns.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(RandomDrawManager, "RandomDrawManager")
BOLTMERE_REGISTER_COMPONENT(CurrencyAniCtrl, "CurrencyAniCtrl")
BOLTMERE_REGISTER_COMPONENT(EvaluateController, "EvaluateController")
BOLTMERE_REGISTER_COMPONENT(CountdownSettlement, "CountdownSettlement")
BOLTMERE_REGISTER_COMPONENT(UISettle, "UISettle")
