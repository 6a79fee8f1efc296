/*
 * Masks registered secrets in each message, then prints it to stderr, stores it in a bounded
 * buffer of recent lines and passes it to the listeners. One mutex guards the shared state, but
 * listeners are called after it is released. The minimum level and the silent flag affect stderr
 * only.
 */
#include "engine/Core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::vector<Log::Listener> listeners;
  std::vector<std::string> secrets;
  std::deque<Log::Line> recent;
  LogType minimum = LogType::Info;
  bool silent = false;
};

// Built on first use, so logging also works during static initialisation.
State& S() {
  static State s;
  return s;
}

// Above zero while this thread is calling listeners. Other threads have their own counter and
// still reach the listeners.
thread_local int tDepth = 0;

const char* Label(LogType t) {
  switch (t) {
    case LogType::Info:
      return "info";
    case LogType::Warning:
      return "warning";
    case LogType::Error:
      return "error";
    case LogType::Exception:
      return "exception";
    case LogType::Assert:
      return "assert";
  }
  return "info";
}

// Orders levels for the minimum check. Assert ranks with Error, so a minimum of Error prints both
// but no warnings, and a minimum of Exception hides asserts.
int Rank(LogType t) {
  switch (t) {
    case LogType::Info:
      return 0;
    case LogType::Warning:
      return 1;
    case LogType::Error:
      return 2;
    case LogType::Assert:
      return 2;
    case LogType::Exception:
      return 3;
  }
  return 0;
}

// The caller must hold the mutex when passing the shared list. The search resumes 3 characters on,
// just past the inserted stars, so a replacement is never scanned again.
std::string MaskLocked(std::string_view text, const std::vector<std::string>& secrets) {
  std::string out(text);
  for (const auto& s : secrets) {
    for (std::size_t pos = out.find(s); pos != std::string::npos; pos = out.find(s, pos + 3)) {
      out.replace(pos, s.size(), "***");
    }
  }
  return out;
}

// The recent-lines buffer keeps all its lines, also those below the minimum level; a long one
// only cut to this many bytes (at a character's start, so the console never shows half a
// character), saying how long it was.
constexpr std::size_t kRecentLineBytes = 2048;
std::string Kept(const std::string& text) {
  if (text.size() <= kRecentLineBytes) return text;
  // The loop steps back over UTF-8 continuation bytes. If a three-byte character starts at byte
  // 2047, byte 2048 is a continuation, so the cut moves to 2047 and drops the whole character.
  std::size_t cut = kRecentLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }
void Log::Assert(std::string_view m) { Write(LogType::Assert, m); }

void Log::Exception(const std::exception& e, std::string_view context) {
  std::string m(context);
  if (!m.empty()) m += ": ";
  m += e.what();
  Write(LogType::Exception, m);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  State& s = S();
  std::string text, stack;
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    text = MaskLocked(message, s.secrets);
    stack = MaskLocked(stackTrace, s.secrets);
    if (!s.silent && Rank(type) >= Rank(s.minimum)) {
      std::fprintf(stderr, "[%s] %s\n", Label(type), text.c_str());
    }
    // Copied so the calls below run without the lock; a listener may log or add and remove
    // listeners without deadlock.
    listeners = s.listeners;
    s.recent.push_back({type, Kept(text)});
    if (s.recent.size() > RECENT_LINES) s.recent.pop_front();
  }
  // A listener that logs would otherwise recurse without end.
  if (tDepth > 0) return;
  // A message logged by a listener is still printed and stored, but goes to no listener.
  ++tDepth;
  for (const auto& l : listeners) {
    try {
      l(text, stack, type);
    } catch (...) {
      // A failing listener must not take the logging caller down.
    }
  }
  --tDepth;
}

std::vector<Log::Line> Log::Recent() {
  std::lock_guard lock(S().mutex);
  return {S().recent.begin(), S().recent.end()};
}

void Log::AddListener(const Listener& l) {
  std::lock_guard lock(S().mutex);
  S().listeners.push_back(l);
}

void Log::RemoveListener(const Listener& l) {
  std::lock_guard lock(S().mutex);
  auto& v = S().listeners;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (*it == l) {
      // Removes only the first match, so a listener added twice must be removed twice.
      v.erase(it);
      return;
    }
  }
}

void Log::SetMinimumLevel(LogType level) {
  std::lock_guard lock(S().mutex);
  S().minimum = level;
}

LogType Log::GetMinimumLevel() {
  std::lock_guard lock(S().mutex);
  return S().minimum;
}

// Matching is case-sensitive. For "none" and for unknown text, level keeps its old value; only
// unknown text returns false.
bool Log::ParseLevel(std::string_view text, LogType& level, bool& none) {
  none = false;
  if (text == "info")
    level = LogType::Info;
  else if (text == "warning")
    level = LogType::Warning;
  else if (text == "error")
    level = LogType::Error;
  else if (text == "exception")
    level = LogType::Exception;
  else if (text == "none")
    none = true;
  else
    return false;
  return true;
}

void Log::SetSilent(bool silent) {
  std::lock_guard lock(S().mutex);
  S().silent = silent;
}

void Log::AddSecret(const std::string& value) {
  // Very short values would mask ordinary text, and an empty one would match everywhere and keep
  // the loop in MaskLocked from ending.
  if (value.size() < 3) return;
  std::lock_guard lock(S().mutex);
  for (const auto& s : S().secrets) {
    if (s == value) return;
  }
  S().secrets.push_back(value);
}

void Log::ClearSecrets() {
  std::lock_guard lock(S().mutex);
  S().secrets.clear();
}

std::string Log::Mask(std::string_view text) {
  // Takes the lock itself, and std::mutex is not recursive, so code already holding it must call
  // MaskLocked instead.
  std::lock_guard lock(S().mutex);
  return MaskLocked(text, S().secrets);
}

}  // namespace engine
