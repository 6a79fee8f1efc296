/*
 * Registers the component by name; its state lives in the header.
 */
#include "engine/Render/Projector.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(engine::Projector, "Projector")
