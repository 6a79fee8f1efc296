/*
 * Wraps the attribution SDK in two start-up steps and a few event calls. Init starts the SDK with
 * its first sending delayed; LogABTestingGroupId then attaches the test group, releases the
 * waiting packages and marks the helper as initialised. Events go through LogAdjustEvent, with
 * conversion and deep-link tokens read from the settings at each call.
 */
#include "game/ads_analytics/analytics/AdjuestHelper.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Sdk/Adjust.h"
#include "game/core/KT/Util/Utils.h"

namespace kelvo {

namespace {
using namespace engine::sdk;

// A configured token; it is masked in every log line from here on.
std::string Token(const char* setting, const char* fallback) {
  // The token is registered for masking before it is returned, so no caller can log it earlier.
  std::string token = engine::Settings::GetString(setting, fallback);
  engine::Log::AddSecret(token);
  return token;
}
}  // namespace

std::string AdjuestHelper::APP_TOKEN() { return Token(APP_TOKEN_SETTING, APP_TOKEN_DEFAULT); }
std::string AdjuestHelper::EVT_GOOGLE_CONVERSION() {
  return Token(EVT_GOOGLE_CONVERSION_SETTING, EVT_GOOGLE_CONVERSION_DEFAULT);
}
std::string AdjuestHelper::EVT_FB_DEEPLINK() {
  return Token(EVT_FB_DEEPLINK_SETTING, EVT_FB_DEEPLINK_DEFAULT);
}
// The only token without a built-in default; it has to come from the settings.
std::string AdjuestHelper::EVT_AD_IMPRESSION() { return Token(EVT_AD_IMPRESSION_SETTING, ""); }

void AdjuestHelper::Init() {
  AdjustConfig config(APP_TOKEN(), AdjustEnvironment::Production, true);
  config.setLogLevel(AdjustLogLevel::Info);
  // The delay leaves time for the group id to arrive before the first packages leave;
  // sendFirstPackages ends the wait early.
  config.setDelayStart(5);
  config.setUrlStrategy("china");
  Adjust::start(config);
}

void AdjuestHelper::LogABTestingGroupId(std::int32_t groupId) {
  // Must come before sendFirstPackages, or the first packages would leave without the group. Group
  // 3 is sent as the text "3".
  Adjust::addSessionCallbackParameter("abtesting", std::to_string(groupId));
  Adjust::sendFirstPackages();
  // GetHasInit therefore reports that the group was logged, not merely that Init ran.
  hasInit = true;
  LogAdjustEvent(EVT_OPEN, std::nullopt);
}

void AdjuestHelper::OnAppFocus(bool focus) {
  (void)focus;  // the time is kept on gaining and on losing focus alike
  _lastRecordTime = engine::Time::GetRealtimeSinceStartup();
}

// The id is the clock reading behind a fixed prefix, with no random or counted part.
std::string AdjuestHelper::GetOrderID() const {
  std::string id = "udid_";
  id.append(std::to_string(KT::Util::Utils::GetCurrentTimeUnix()));
  return id;
}

std::string AdjuestHelper::GetUserId() { return Adjust::getAdid(); }

void AdjuestHelper::LogGoogleConversion(const std::string& conversionData) {
  LogAdjustEvent(EVT_GOOGLE_CONVERSION(), Pairs{{"google_conversion", conversionData}});
}

void AdjuestHelper::LogFBDeeplink(const std::string& deeplinkData) {
  LogAdjustEvent(EVT_FB_DEEPLINK(), Pairs{{"fb_deeplink", deeplinkData}});
}

// An absent list and an empty one give the same event, without callback parameters.
void AdjuestHelper::LogAdjustEvent(const std::string& evtCode, const std::optional<Pairs>& kvs) {
  AdjustEvent event(evtCode);
  if (kvs) {
    for (const auto& [key, value] : *kvs) event.addCallbackParameter(key, value);
  }
  Adjust::trackEvent(event);
}

std::int64_t AdjuestHelper::GetTimeStamp(bool bflag) {
  using namespace std::chrono;
  // A double keeps the fraction for the rounding below: 1500 ms gives 2 seconds, and 2500 ms also
  // gives 2.
  const double ms = duration<double, std::milli>(engine::Clock::UtcNow().time_since_epoch()).count();
  // nearbyint rounds halves to even under the default rounding mode.
  return static_cast<std::int64_t>(std::nearbyint(bflag ? ms / 1000.0 : ms));
}

std::string AdjuestHelper::NewObjectId() {
  const auto seconds = static_cast<std::uint32_t>(GetTimeStamp(true));
  const std::uint32_t words[3] = {
      seconds, static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max())),
      static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()))};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(24);
  for (std::uint32_t w : words) {
    // Eight digits per word, highest first and with leading zeros, so 31 becomes "0000001f" and
    // three words always fill 24 characters.
    for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(w >> shift) & 0xF];
  }
  return text;
}

}  // namespace kelvo
