/*
 * Plays scripted answers for init, the deferred link fetch and hide events, and keeps app events
 * for later inspection. Init and FetchDeferredAppLinkData log the call, then schedule the answer
 * with the script values copied into the callback, so later script edits do not change it. Tokens
 * of scheduled answers go through Track into the shared State, which lets Reset cancel what is
 * still waiting.
 */
#include "engine/Sdk/Facebook.h"

#include <cstdio>

#include "engine/Sdk/SdkLog.h"

namespace engine::sdk {

namespace {
constexpr const char* SDK = "Facebook";
struct State {
  Facebook::Script script;
  bool initialized = false;
  bool initStarted = false;
  Action<bool> onHide;
  std::vector<Facebook::AppEvent> events;
  int activations = 0;
  std::vector<SdkDispatcher::Token> pending;
};
State& S() {
  static State s;
  return s;
}
void Track(SdkDispatcher::Token t) {
  auto& p = S().pending;
  // Finished tokens are dropped on each addition, so the list does not grow with answers already
  // delivered.
  std::erase_if(p, [](SdkDispatcher::Token x) { return !SdkDispatcher::IsPending(x); });
  p.push_back(t);
}
}  // namespace

Facebook::Script& Facebook::GetScript() { return S().script; }

void Facebook::Reset() {
  State& s = S();
  // Cancelled before the state is replaced, since the tokens are lost with it and a late init
  // answer would write into the new state.
  for (auto t : s.pending) SdkDispatcher::Cancel(t);
  s = State{};
}

// The scripted flag is latched here: once seen it holds after Init too, but if Init comes first
// the flag is ignored.
bool Facebook::IsInitialized() {
  State& s = S();
  // The script may say the SDK was up before anything asked.
  if (s.script.initialisedAtStart && !s.initStarted) s.initialized = true;
  return s.initialized;
}

void Facebook::Init(Action<> onInitComplete, Action<bool> onHide) {
  State& s = S();
  SdkLog::Call(SDK, "Init");
  s.initStarted = true;
  s.onHide = onHide;
  if (s.script.silent) return;
  bool ok = s.script.initialises;
  Track(SdkDispatcher::Schedule(s.script.initDelay, [ok, onInitComplete] {
    // A failing init does not take down an SDK that was already up.
    S().initialized = S().initialized || ok;
    SdkLog::Event(SDK, "InitComplete", {ok ? "true" : "false"});
    onInitComplete();
  }));
}

void Facebook::ActivateApp() {
  SdkLog::Call(SDK, "ActivateApp");
  ++S().activations;
}

// The suffix names the stored alternative, so 1 becomes 1:int or 1:long. The %g format keeps six
// significant digits: 1234567.0 as a double gives 1.23457e+06:double.
std::string Facebook::ParamText(const ParamValue& v) {
  struct V {
    std::string operator()(int i) const { return std::to_string(i) + ":int"; }
    std::string operator()(bool b) const { return std::string(b ? "true" : "false") + ":bool"; }
    std::string operator()(const std::string& s) const { return s + ":string"; }
    std::string operator()(float f) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", f);
      return std::string(buf) + ":float";
    }
    std::string operator()(double d) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", d);
      return std::string(buf) + ":double";
    }
    std::string operator()(std::int64_t i) const { return std::to_string(i) + ":long"; }
  };
  return std::visit(V{}, v);
}

void Facebook::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           std::optional<Params> parameters) {
  std::vector<std::string> args{name, valueToSum ? std::to_string(*valueToSum) : "none"};
  // No list and an empty list log differently: the first adds a marker, the second adds nothing.
  if (!parameters) {
    args.push_back("no parameters");
  } else {
    for (const auto& [k, v] : *parameters) args.push_back(k + "=" + ParamText(v));
  }
  SdkLog::Call(SDK, "LogAppEvent", args);
  // The list is moved only now, after the loop above has read it.
  S().events.push_back({name, valueToSum, std::move(parameters)});
}

SdkDispatcher::Token Facebook::FetchDeferredAppLinkData(Action<const AppLinkResult&> callback) {
  State& s = S();
  SdkLog::Call(SDK, "FetchDeferredAppLinkData");
  if (s.script.silent) return 0;
  AppLinkResult result{s.script.deferredRawResult, s.script.deferredTargetUrl, {}};
  auto t = SdkDispatcher::Schedule(s.script.appLinkDelay, [result, callback] {
    SdkLog::Event(SDK, "DeferredAppLink", {result.RawResult, result.TargetUrl});
    callback(result);
  });
  Track(t);
  return t;
}

void Facebook::SimulateHide(bool isGameShown) {
  Action<bool> hide = S().onHide;
  if (!hide) return;
  Track(SdkDispatcher::Schedule(0, [hide, isGameShown] {
    SdkLog::Event(SDK, "Hide", {isGameShown ? "shown" : "hidden"});
    hide(isGameShown);
  }));
}

const std::vector<Facebook::AppEvent>& Facebook::LoggedEvents() { return S().events; }

int Facebook::ActivateCount() { return S().activations; }

}  // namespace engine::sdk
