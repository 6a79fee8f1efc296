/*
 * Looks the routine up by id; id 0 never counts as running.
 */
#include "engine/Routine/Coroutine.h"

#include "engine/Routine/RoutineScheduler.h"

namespace engine {

bool Coroutine::IsRunning() const { return id_ != 0 && RoutineScheduler::IsRunning(id_); }

}  // namespace engine
