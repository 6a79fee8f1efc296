/*
 * Records analytics events as typed values in memory and as text in SdkLog. The two shorter
 * overloads build a parameter list and pass it to the list overload, the single place where both
 * records are made.
 */
#include "engine/Sdk/FirebaseAnalytics.h"

#include "engine/Sdk/SdkLog.h"

namespace engine::sdk {

namespace {
std::vector<FirebaseAnalytics::LoggedEvent>& Events() {
  static std::vector<FirebaseAnalytics::LoggedEvent> events;
  return events;
}
}  // namespace

void FirebaseAnalytics::LogEvent(const std::string& name) { LogEvent(name, std::vector<Parameter>{}); }

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
  LogEvent(name, std::vector<Parameter>{{parameterName, parameterValue}});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  std::vector<std::string> args{name};
  for (const auto& p : parameters) {
    // A parameter holds one of two types, so just one of these checks adds text: level with the
    // integer 3 becomes level=3:long.
    if (auto* s = std::get_if<std::string>(&p.value)) args.push_back(p.name + "=" + *s + ":string");
    if (auto* i = std::get_if<std::int64_t>(&p.value))
      args.push_back(p.name + "=" + std::to_string(*i) + ":long");
  }
  SdkLog::Call("Firebase", "LogEvent", args);
  Events().push_back({name, parameters});
}

const std::vector<FirebaseAnalytics::LoggedEvent>& FirebaseAnalytics::LoggedEvents() { return Events(); }

// Clears the typed records; the text in SdkLog stays.
void FirebaseAnalytics::Reset() { Events().clear(); }

}  // namespace engine::sdk
