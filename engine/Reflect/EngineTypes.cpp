// Registers the engine's own component types so that templates and references can name them.
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(engine::Transform, "Transform")
