/*
 * Asks the scheduler by id; the empty handle, id 0, is not running.
 */
#include "engine/Core/Coroutine.h"

#include "engine/Core/RoutineScheduler.h"

namespace engine {

bool Coroutine::IsRunning() const { return id_ != 0 && RoutineScheduler::IsRunning(id_); }

}  // namespace engine
