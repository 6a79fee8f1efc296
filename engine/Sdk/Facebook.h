#pragma once
// Stand-in of the social SDK: initialised query, init with an init-complete and a hide
// callback, activate app, app events (name, optional value to sum, optional typed
// parameters kept in order), and the deferred app-link fetch. Calls are recorded in SdkLog
// and the logged app events are kept typed for tests; answers come through SdkDispatcher.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Sdk/SdkDispatcher.h"

namespace engine::sdk {

class Facebook {
 public:
  using ParamValue = std::variant<int, bool, std::string, float, double, std::int64_t>;
  // In insertion order; an empty list is a dictionary without entries, distinct from none.
  using Params = std::vector<std::pair<std::string, ParamValue>>;
  struct AppEvent {
    std::string name;
    std::optional<float> valueToSum;
    std::optional<Params> parameters;
  };
  struct AppLinkResult {
    std::string RawResult;
    std::string TargetUrl;
    std::string Error;
  };
  struct Script {
    bool initialisedAtStart = false;  // the SDK is already up before the game asks
    bool initialises = true;          // false: init completes without the SDK being initialised
    double initDelay = 0.2;
    std::string deferredRawResult = "{}";
    std::string deferredTargetUrl;  // empty: no deferred link
    double appLinkDelay = 0.3;
    bool silent = false;  // nothing is ever answered
  };

  static Script& GetScript();
  static void Reset();

  static bool IsInitialized();
  static void Init(Action<> onInitComplete, Action<bool> onHide);
  static void ActivateApp();
  static void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                          std::optional<Params> parameters = std::nullopt);
  // Returns the pending answer's token (0 when none will come); Cancel it to never be called.
  static SdkDispatcher::Token FetchDeferredAppLinkData(Action<const AppLinkResult&> callback);
  static void Cancel(SdkDispatcher::Token token) { SdkDispatcher::Cancel(token); }

  // The SDK hides or shows the game (a dialog over it): calls the hide callback next frame.
  static void SimulateHide(bool isGameShown);
  static const std::vector<AppEvent>& LoggedEvents();
  static int ActivateCount();
  static std::string ParamText(const ParamValue& v);
};

}  // namespace engine::sdk
