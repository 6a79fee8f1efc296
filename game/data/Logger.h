#pragma once
// The table logger: forwards each line to its targets in order. The tables create one with
// no target, so lookup failures are silent unless a caller (a test, a tool) adds a target.
#include <memory>
#include <string>
#include <vector>

#include "game/data/TableTypes.h"

namespace tabtoy {

// Receiver of table log lines; the base ignores them.
class LogTarget {
 public:
  virtual ~LogTarget() = default;
  virtual void WriteLog(LogLevel level, const std::string& text);
};

class Logger {
 public:
  void WriteLine(LogLevel level, const std::string& text);
  void AddTarget(std::shared_ptr<LogTarget> target);
  void ClearTargets();
  const std::vector<std::shared_ptr<LogTarget>>& Targets() const { return targets_; }

 private:
  std::vector<std::shared_ptr<LogTarget>> targets_;
};

}  // namespace tabtoy
