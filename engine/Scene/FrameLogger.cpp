/*
 * Logs a running count at multiples of `every` (with 3: at 3, 6, 9) and a total at quit.
 */
#include "engine/Scene/FrameLogger.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(engine::FrameLogger, "engine::FrameLogger")

namespace engine {

void FrameLogger::Update() {
  ++frames_;
  // Testing every first also keeps the remainder from dividing by zero.
  if (every > 0 && frames_ % every == 0)
    Log::Info(GetGameObject()->GetName() + ": " + label + ": saw " + std::to_string(frames_) + " frames");
}

void FrameLogger::OnApplicationQuit() {
  Log::Info(GetGameObject()->GetName() + ": " + label + ": saw " + std::to_string(frames_) +
            " frames in all");
}

}  // namespace engine
