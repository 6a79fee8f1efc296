/*
 * Keeps a copy of every engine log message and its type between construction and destruction; the
 * stack text is dropped. One mutex guards the list in the listener and in each reader, so lines
 * may arrive from another thread while a test reads.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  engine::Log::AddListener(engine::Log::Listener(this, &LogCapture::OnLog));
  if (quiet_) engine::Log::SetSilent(true);
}

LogCapture::~LogCapture() {
  // No handle was kept from AddListener, so the same object and method are named again.
  engine::Log::RemoveListener(engine::Log::Listener(this, &LogCapture::OnLog));
  if (quiet_) engine::Log::SetSilent(false);
}

void LogCapture::OnLog(const std::string& message, const std::string& stack, engine::LogType type) {
  (void)stack;
  std::lock_guard lock(mutex_);
  entries_.push_back({type, message});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

int LogCapture::Count(engine::LogType type, std::string_view part) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& e : entries_) {
    // An empty part is found at position 0, so the default argument counts every entry of the
    // type.
    if (e.type == type && e.message.find(part) != std::string::npos) ++n;
  }
  return n;
}

std::string LogCapture::Text() const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (const auto& e : entries_) {
    out += e.message;
    out += '\n';
  }
  return out;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace testsupport
