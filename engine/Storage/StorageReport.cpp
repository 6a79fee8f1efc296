/*
 * Passes storage messages straight to the engine log, errors and warnings at their own levels.
 */
#include "engine/Storage/StorageReport.h"

#include "engine/Core/Log.h"

namespace engine::storage {

void StorageReport::Error(const std::string& message) { Log::Error(message); }
void StorageReport::Warning(const std::string& message) { Log::Warning(message); }

}  // namespace engine::storage
