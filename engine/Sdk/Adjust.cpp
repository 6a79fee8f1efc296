/*
 * Simulates an attribution SDK's start-up in two timed steps run through SdkDispatcher. start
 * keeps a copy of the configuration and schedules BeginRunning, which marks the SDK as running and
 * schedules the step that publishes the id. sendFirstPackages works in either order with start:
 * called earlier, it leaves a flag that start reads; called later, it replaces the waiting timer.
 * The static methods share one State object.
 */
#include "engine/Sdk/Adjust.h"

#include <memory>

#include "engine/Sdk/SdkDispatcher.h"
#include "engine/Sdk/SdkLog.h"

namespace engine::sdk {

namespace {
constexpr const char* SDK = "Adjust";
struct State {
  Adjust::Script script;
  std::unique_ptr<AdjustConfig> config;
  bool running = false;
  bool firstPackagesAsked = false;
  std::string adid;
  std::vector<Adjust::TrackedEvent> events;
  std::vector<std::pair<std::string, std::string>> session;
  SdkDispatcher::Token delay = 0, attribution = 0;
};
State& S() {
  static State s;
  return s;
}
const char* LevelName(AdjustLogLevel l) {
  switch (l) {
    case AdjustLogLevel::Verbose:
      return "Verbose";
    case AdjustLogLevel::Debug:
      return "Debug";
    case AdjustLogLevel::Info:
      return "Info";
    case AdjustLogLevel::Warn:
      return "Warn";
    case AdjustLogLevel::Error:
      return "Error";
    case AdjustLogLevel::Assert:
      return "Assert";
    case AdjustLogLevel::Suppress:
      return "Suppress";
  }
  return "?";
}

void BeginRunning() {
  State& s = S();
  if (s.running) return;
  SdkDispatcher::Cancel(s.delay);
  s.running = true;
  SdkLog::Event(SDK, "Started");
  // A silent script still counts as running; only the id stays empty.
  if (s.script.silent) return;
  // The id is copied now, so later edits to the script do not alter an attribution already
  // scheduled.
  std::string adid = s.script.adid;
  s.attribution = SdkDispatcher::Schedule(s.script.attributionDelay, [adid] {
    S().adid = adid;
    SdkLog::Event(SDK, "Attributed", {adid});
  });
}
}  // namespace

void Adjust::start(const AdjustConfig& config) {
  State& s = S();
  SdkLog::Call(
      SDK, "start",
      {SdkLog::Masked(config.getAppToken()),
       config.getEnvironment() == AdjustEnvironment::Production ? "Production" : "Sandbox",
       config.getAllowSuppressLogLevel() ? "allowSuppressLogLevel" : "noSuppress",
       LevelName(config.getLogLevel()), std::to_string(config.getDelayStart()), config.getUrlStrategy()});
  if (s.config) return;  // started once per run
  s.config = std::make_unique<AdjustConfig>(config);
  // With a delay of 5 and sendFirstPackages called beforehand, the start is scheduled with 0
  // instead.
  if (s.firstPackagesAsked || config.getDelayStart() <= 0) {
    // Still asynchronous: the SDK runs from the next frame.
    s.delay = SdkDispatcher::Schedule(0, [] { BeginRunning(); });
  } else {
    s.delay = SdkDispatcher::Schedule(config.getDelayStart(), [] { BeginRunning(); });
  }
}

void Adjust::trackEvent(const AdjustEvent& event) {
  // Event tokens are account credentials: recorded masked, like the app token.
  std::vector<std::string> args{SdkLog::Masked(event.getEventToken())};
  for (const auto& [k, v] : event.getCallbackParameters()) args.push_back(k + "=" + v);
  SdkLog::Call(SDK, "trackEvent", args);
  // The session parameters are copied, so ones added later do not appear in this event. The full
  // token is kept here; only the log gets the masked one.
  S().events.push_back({event.getEventToken(), event.getCallbackParameters(), S().session, !S().running});
}

void Adjust::addSessionCallbackParameter(const std::string& key, const std::string& value) {
  SdkLog::Call(SDK, "addSessionCallbackParameter", {key, value});
  auto& session = S().session;
  // A known key keeps its place and takes the new value: a=1, b=2, then a=3 gives a=3, b=2.
  for (auto& p : session) {
    if (p.first == key) {
      p.second = value;
      return;
    }
  }
  session.emplace_back(key, value);
}

void Adjust::sendFirstPackages() {
  SdkLog::Call(SDK, "sendFirstPackages");
  State& s = S();
  s.firstPackagesAsked = true;
  if (s.config && !s.running) {
    SdkDispatcher::Cancel(s.delay);
    s.delay = SdkDispatcher::Schedule(0, [] { BeginRunning(); });
  }
}

std::string Adjust::getAdid() {
  SdkLog::Call(SDK, "getAdid");
  return S().adid;
}

Adjust::Script& Adjust::GetScript() { return S().script; }
bool Adjust::IsStarted() { return S().config != nullptr; }
bool Adjust::IsRunning() { return S().running; }
const AdjustConfig* Adjust::GetConfig() { return S().config.get(); }
const std::vector<Adjust::TrackedEvent>& Adjust::TrackedEvents() { return S().events; }
const std::vector<std::pair<std::string, std::string>>& Adjust::SessionParameters() { return S().session; }

void Adjust::Reset() {
  // Both timers go first: replacing the state loses their tokens, and a late attribution would
  // write the id into the fresh state.
  SdkDispatcher::Cancel(S().delay);
  SdkDispatcher::Cancel(S().attribution);
  S() = State{};
}

}  // namespace engine::sdk
