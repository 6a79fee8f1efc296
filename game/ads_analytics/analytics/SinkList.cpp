/*
 * Composes the error line for a sink that threw; the sink is named by its zero-based position, so
 * the second one is "sink 1".
 */
#include "game/ads_analytics/analytics/SinkList.h"

#include <string>

#include "engine/Core/Log.h"

namespace kelvo::detail {

void ReportSinkFailure(const char* operation, std::size_t index, const char* what) {
  std::string line = "analytics: sink ";
  line.append(std::to_string(index)).append(" failed in ").append(operation).append(" (").append(what);
  line.append("); the other sinks still get the report");
  engine::Log::Error(line);
}

}  // namespace kelvo::detail
