#pragma once
// Records every log line while it lives, so a test can assert that an error was logged.
// Quiet by default: captured lines are not written to stderr.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Entry {
    engine::LogType type;
    std::string message;
  };

  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  // Lines of the type whose text contains `part`.
  int Count(engine::LogType type, std::string_view part = {}) const;
  bool Contains(engine::LogType type, std::string_view part) const { return Count(type, part) > 0; }
  // Every captured line joined by newlines, for failure messages.
  std::string Text() const;
  void Clear();

 private:
  void OnLog(const std::string& message, const std::string& stack, engine::LogType type);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  bool quiet_;
  bool wasSilent_ = false;
};

}  // namespace testsupport
