#pragma once
// Stand-in of the first analytics SDK: event logging with no parameter, one text
// parameter, or a list of text or 64-bit integer parameters. Recorded in SdkLog and kept.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

class FirebaseAnalytics {
 public:
  struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;
  };
  struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
  };

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       const std::string& parameterValue);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  static const std::vector<LoggedEvent>& LoggedEvents();
  static void Reset();
};

}  // namespace engine::sdk
