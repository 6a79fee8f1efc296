#pragma once
// The engine's log: info, warning, error, exception and assert lines, written to stderr
// from a minimum level on and passed to listeners (the game's console, test captures).
// Values marked secret are masked in every line before anyone sees it. Thread-safe.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Action.h"

namespace engine {

enum class LogType { Info, Warning, Error, Exception, Assert };

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message);
  static void Exception(const std::exception& e, std::string_view context = {});
  static void Assert(std::string_view message);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Listener signature: (message, stack trace, type), called on the logging thread.
  using Listener = Action<const std::string&, const std::string&, LogType>;
  static void AddListener(const Listener& l);
  static void RemoveListener(const Listener& l);

  // Lines below this level are not written to stderr (listeners still get them).
  static void SetMinimumLevel(LogType level);
  static LogType GetMinimumLevel();
  // Parses "info", "warning", "error", "exception" or "none"; false for anything else.
  static bool ParseLevel(std::string_view text, LogType& level, bool& none);
  static void SetSilent(bool silent);

  // The last lines written (masked, whatever the minimum level), oldest first: the window's
  // developer console shows them.
  struct Line {
    LogType type = LogType::Info;
    std::string text;
  };
  static constexpr std::size_t RECENT_LINES = 500;
  static std::vector<Line> Recent();

  // Every later line has each occurrence of `value` replaced by "***". Empty values and
  // values shorter than 3 characters are ignored (they would mask ordinary text).
  static void AddSecret(const std::string& value);
  static void ClearSecrets();
  static std::string Mask(std::string_view text);
};

}  // namespace engine
