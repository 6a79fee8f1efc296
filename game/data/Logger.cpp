/*
 * Passes each table log line to the added targets in the order they were added; null targets are
 * skipped and duplicates write twice.
 */
#include "game/data/Logger.h"

#include <utility>

namespace tabtoy {

void LogTarget::WriteLog(LogLevel, const std::string&) {}

void Logger::WriteLine(LogLevel level, const std::string& text) {
  for (const auto& target : targets_) {
    if (target) target->WriteLog(level, text);
  }
}

void Logger::AddTarget(std::shared_ptr<LogTarget> target) { targets_.push_back(std::move(target)); }

void Logger::ClearTargets() { targets_.clear(); }

}  // namespace tabtoy
