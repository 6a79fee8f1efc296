#include "game/shooting/DragProcessor.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(KT::Util::InputManager, "KT::Util::InputManager")
