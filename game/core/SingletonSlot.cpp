/*
 * Logs a failed singleton lookup and returns, so the caller still has to handle the absent
 * instance.
 */
#include "game/core/SingletonSlot.h"

#include <string>

#include "engine/Core/Log.h"
#include "game/core/TypeShortName.h"

void SingletonSlot::Missing(const std::type_info& type, const char* madeBy) {
  engine::Log::Error("singleton: no " + TypeShortName(type) + " in this run (made by " + madeBy +
                     "); nothing is made on first use");
}
