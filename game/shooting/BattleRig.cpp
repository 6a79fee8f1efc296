#include "game/shooting/BattleRig.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Singleton.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"
#include "engine/Core/GameObject.h"

BOLTMERE_REGISTER_COMPONENT(Shoot, "Shoot")
