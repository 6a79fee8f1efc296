/*
 * Logs the name of the type that was not found, then aborts, so RunService needs no fallback
 * return.
 */
#include "game/core/RunService.h"

#include <cstdlib>
#include <string>

#include "engine/Core/Log.h"
#include "game/core/TypeShortName.h"

void MissingRunService(const std::type_info& type) {
  engine::Log::Error("run: no " + TypeShortName(type) + " in this run (the run makes its services when it starts)");
  std::abort();
}
