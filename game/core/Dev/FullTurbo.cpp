/*
 * Requests 60 frames per second on creation, without testing for a developer build.
 */
#include "game/core/Dev/FullTurbo.h"

#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(FullTurbo, "FullTurbo")

void FullTurbo::Awake() { engine::Application::SetTargetFrameRate(60); }
