#pragma once
// The battle rig's components, each in its own file, under the one header the battle loader,
// the weapon swap and the shooter include.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Animation/Animation.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "game/shooting/ArrowCfg.h"
#include "game/shooting/ArrowManager.h"
#include "game/shooting/ArrowObject.h"
#include "game/shooting/LocalMoveCamera.h"
#include "game/shooting/Shoot.h"

class ShootData;
class TargetManager;
class TargetObject;

// The rig components the battle loader and the weapon swap reach through this header.
#include "game/shooting/ArmController.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/Shooter.h"
