#pragma once
// Log lines of the data subsystem, routed to the engine log.
#include <functional>
#include <string>

namespace kelvo::datalog {

void Error(const std::string& text);
void Warning(const std::string& text);

// Tests only: receives every line instead of the log while set (level "error" or "warning").
using Sink = std::function<void(const std::string& level, const std::string& text)>;
void SetSinkForTest(Sink sink);

}  // namespace kelvo::datalog
