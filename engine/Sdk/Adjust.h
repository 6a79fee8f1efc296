#pragma once
// Stand-in of the attribution SDK: a start configuration (app token, environment, allow-
// suppress flag, log level, start delay, URL strategy), start, events with callback
// parameters, session callback parameters, sending the first packages at once, and the
// attribution id. The id becomes known (scripted value) once the SDK has really started,
// after its start delay (cut short by sendFirstPackages) and a scripted attribution delay.
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

class AdjustConfig {
 public:
  AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel = false)
      : appToken_(std::move(appToken)), environment_(environment), allowSuppress_(allowSuppressLogLevel) {}
  void setLogLevel(AdjustLogLevel level) { logLevel_ = level; }
  void setDelayStart(double seconds) { delayStart_ = seconds; }
  void setUrlStrategy(std::string strategy) { urlStrategy_ = std::move(strategy); }

  const std::string& getAppToken() const { return appToken_; }
  AdjustEnvironment getEnvironment() const { return environment_; }
  bool getAllowSuppressLogLevel() const { return allowSuppress_; }
  AdjustLogLevel getLogLevel() const { return logLevel_; }
  double getDelayStart() const { return delayStart_; }
  const std::string& getUrlStrategy() const { return urlStrategy_; }

 private:
  std::string appToken_;
  AdjustEnvironment environment_;
  bool allowSuppress_;
  AdjustLogLevel logLevel_ = AdjustLogLevel::Info;
  double delayStart_ = 0;
  std::string urlStrategy_;
};

class AdjustEvent {
 public:
  explicit AdjustEvent(std::string eventToken) : token_(std::move(eventToken)) {}
  void addCallbackParameter(const std::string& key, const std::string& value) {
    callback_.emplace_back(key, value);
  }
  const std::string& getEventToken() const { return token_; }
  const std::vector<std::pair<std::string, std::string>>& getCallbackParameters() const { return callback_; }

 private:
  std::string token_;
  std::vector<std::pair<std::string, std::string>> callback_;
};

class Adjust {
 public:
  struct Script {
    std::string adid = "0123456789abcdef0123456789abcdef";
    double attributionDelay = 0.5;  // seconds after the real start until the id is known
    bool silent = false;            // never attributes
  };
  struct TrackedEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::vector<std::pair<std::string, std::string>> sessionParameters;  // at the time of tracking
    bool sentBeforeStart;
  };

  static void start(const AdjustConfig& config);
  static void trackEvent(const AdjustEvent& event);
  static void addSessionCallbackParameter(const std::string& key, const std::string& value);
  static void sendFirstPackages();
  // Empty until the SDK has attributed the install.
  static std::string getAdid();

  static Script& GetScript();
  static bool IsStarted();  // start was called
  static bool IsRunning();  // the start delay is over
  static const AdjustConfig* GetConfig();
  static const std::vector<TrackedEvent>& TrackedEvents();
  static const std::vector<std::pair<std::string, std::string>>& SessionParameters();
  static void Reset();
};

}  // namespace engine::sdk
