/*
 * Runs the conversion check as a chain of callbacks. Check stores the caller's callback and the
 * host, then asks for the advertising id; OnAdvertisingId passes it to VerifyGoogleConversion,
 * which builds the query and starts the Request routine. OnRespond reads the reply, starts the
 * cross-network request if the install is attributed, and then answers the caller. The steps share
 * a single State, so a new Check overwrites what a running one still needs.
 */
#include "game/ads_analytics/analytics/GoogleConversion.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Net/NetHosts.h"
#include "engine/Net/Url.h"
#include "engine/Net/WebRequest.h"
#include "engine/App/Application.h"
#include "engine/Platform/Clock.h"
#include "engine/Platform/JavaBridge.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Platform/SystemInfo.h"
#include "engine/Sdk/AdvertisingId.h"
#include "game/ads_analytics/ads_server/HttpClient.h"
#include "game/ads_analytics/analytics/GoogleConversionData.h"
#include "game/core/Singleton.h"
#include "game/core/kelvo/Game.h"

namespace kelvo {

namespace {

using engine::Log;
using engine::RuntimePlatform;

bool OnAndroid() { return engine::Application::GetPlatform() == RuntimePlatform::Android; }

const char* PlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
  }
  return "Unknown";
}

// The value is registered for masking before it is returned, so no caller can log it unmasked
// first.
std::string SecretSetting(const char* key, const char* fallback) {
  std::string value = engine::Settings::GetString(key, fallback);
  Log::AddSecret(value);
  return value;
}

// Puts commas only between entries: "a" and "b" give "a,b", and an empty list gives an empty
// string.
std::string JoinErrors(const std::vector<std::string>& errors) {
  std::string out;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    if (i) out += ',';
    out += errors[i];
  }
  return out;
}

}  // namespace

std::string GoogleConversion::DEV_TOKEN() { return SecretSetting(DEV_TOKEN_SETTING, DEV_TOKEN_DEFAULT); }
std::string GoogleConversion::LINK_ID() { return SecretSetting(LINK_ID_SETTING, LINK_ID_DEFAULT); }

GoogleConversion::State& GoogleConversion::S() { return Singleton<State>::Instance(); }
// Belongs before the first Check, whose steps reach the state through S().
void GoogleConversion::StartRun() { Singleton<State>::Make(); }

void GoogleConversion::Check(Callback callback) {
  Log::Info("GoogleConversion check");
  State& s = S();
  s.onConversionComplete = std::move(callback);
  // Kept in the state because both endpoints are built on it, the second only after the first
  // reply.
  s.baseUrl = engine::net::NetHosts::BaseUrl(HOST);
  if (s.baseUrl.empty()) {
    Log::Warning("GoogleConversion: no host is set for the app-conversion API; the check is off");
    return;
  }
  // A false result means that no id will be delivered, so the check ends here with a log line and
  // the caller's callback is not called.
  if (!engine::sdk::AdvertisingId::Request(
          engine::sdk::AdvertisingId::Callback(&GoogleConversion::OnAdvertisingId))) {
    std::string line = "This platform ";
    line.append(PlatformName(engine::Application::GetPlatform())).append(" not support adid or idfa");
    Log::Error(line);
  }
}

void GoogleConversion::OnAdvertisingId(const std::string& advertisingId, bool trackingEnabled,
                                       const std::string& error) {
  if (!error.empty()) {
    Log::Error("GoogleConversion check request adid error: " + error);
    return;
  }
  // The device's advertising id is personal: the logged request shows it masked.
  Log::AddSecret(advertisingId);
  // The query carries the id in its escaped form, which can differ from the raw text, so both
  // forms are registered before the address is logged.
  Log::AddSecret(engine::net::Url::Escape(advertisingId));
  VerifyGoogleConversion(advertisingId, trackingEnabled);
}

void GoogleConversion::VerifyGoogleConversion(const std::string& advertisingId, bool trackingEnabled) {
  const std::string appVersion = AppVersion();
  // dev_token must stay the first entry, because the log line below drops it by erasing the front
  // of the list. The lat field is the inverse of trackingEnabled: tracking allowed sends "0",
  // tracking denied sends "1".
  std::vector<std::pair<std::string, std::string>> fields = {
      {"dev_token", DEV_TOKEN()},
      {"link_id", LINK_ID()},
      {"app_event_type", "first_open"},
      {"rdid", advertisingId},
      {"id_type", OnAndroid() ? "advertisingid" : "idfa"},
      {"lat", trackingEnabled ? "0" : "1"},
      {"app_version", appVersion},
      {"os_version", OSVersion()},
      {"sdk_version", appVersion},
      {"timestamp", Timestamp()},
  };
  State& s = S();
  // Built while the token is still in the list, since SendCrossnetwork sends this exact string
  // again, with the same timestamp.
  s.queryStr = engine::net::Url::BuildQuery(fields);
  const std::string path = s.baseUrl + CONVERSION_URL + "?";
  Game::instance()->StartCoroutine(Request(path + s.queryStr, Callback(&GoogleConversion::OnRespond)));

  // The logged address leaves the developer token out.
  fields.erase(fields.begin());
  Log::Info("GoogleConversion send " + path + engine::net::Url::BuildQuery(fields));
}

// Takes the address and callback by value: the routine is suspended while the request runs and
// outlives the caller's locals. All the data is in the address, so the body is empty.
engine::Routine GoogleConversion::Request(std::string url, Callback onRespond) {
  std::shared_ptr<engine::net::WebRequest> request = engine::net::WebRequest::Post(std::move(url), "", "");
  request->SetRequestHeader("User-Agent", UserAgent());
  request->SetRequestHeader("Content-Type", "application/json; charset=utf-8");
  // The game's HTTP client's limits: a server that never answers ends as an error.
  request->SetTimeout(HttpClient::TimeoutSeconds());
  request->SetMaxBodyBytes(engine::net::NetHosts::MaxBodyBytes(HOST));
  request->SendWebRequest();
  co_await request;
  // Both transport failures and HTTP error statuses report false, and the text is then the error
  // message instead of a reply body.
  if (request->IsNetworkError() || request->IsHttpError()) {
    onRespond(false, request->GetError());
  } else {
    onRespond(true, request->GetText());
  }
}

void GoogleConversion::OnRespond(bool success, const std::string& data) {
  if (!success) {
    Log::Error("GoogleConversion Request Conversion Error: " + HttpClient::ForLog(data));
    return;
  }
  Log::Info("GoogleConversion OnRespond: " + HttpClient::ForLog(data));
  // An empty reply is a success for the request but has nothing to parse, so the check ends
  // without an answer to the caller.
  if (data.empty()) return;
  std::string error;
  std::optional<GoogleConversionData> reply = GoogleConversionData::Read(data, &error);
  if (!reply) {
    Log::Error("GoogleConversion: the reply is not a conversion record (" + error + ")");
    return;
  }
  // The second request is only started here; its outcome goes to OnCrossnetwork and does not
  // affect what the caller is told.
  if (reply->attributed) SendCrossnetwork();
  // Errors listed in a readable reply are logged but do not stop the answer below.
  if (!reply->errors.empty()) Log::Error("Google Conversion Respond Error: " + HttpClient::ForLog(JoinErrors(reply->errors)));
  // Taken out before the call: a check answers its caller once.
  Callback complete = std::exchange(S().onConversionComplete, Callback());
  complete(reply->attributed, data);
}

void GoogleConversion::SendCrossnetwork() {
  State& s = S();
  std::string url = s.baseUrl + CROSSNETWORK_URL + "?" + s.queryStr;
  Game::instance()->StartCoroutine(Request(std::move(url), Callback(&GoogleConversion::OnCrossnetwork)));
}

// The end of the chain: the result is only logged.
void GoogleConversion::OnCrossnetwork(bool success, const std::string& data) {
  if (success) {
    Log::Info("Crossnetwork success " + HttpClient::ForLog(data));
  } else {
    Log::Error("Crossnetwork error: " + HttpClient::ForLog(data));
  }
}

std::string GoogleConversion::UserAgent() {
  if (!OnAndroid()) return engine::Application::GetProductName() + "/" + engine::Application::GetVersion();
  return AndroidUtils().CallStatic<std::string>("getGoogleConversionUserAgent", Context());
}

std::string GoogleConversion::AppVersion() {
  if (!OnAndroid()) return engine::Application::GetVersion();
  return AndroidUtils().CallStatic<std::string>("getAppVersion", Context());
}

std::string GoogleConversion::OSVersion() {
  if (!OnAndroid()) return engine::SystemInfo::GetOperatingSystem();
  return AndroidUtils().CallStatic<std::string>("getOSVersion");
}

// Seconds since the epoch with six decimals. The %06lld padding keeps the fraction's place value:
// 1700000000 s and 42 µs give "1700000000.000042", where an unpadded 42 would read as .42.
std::string GoogleConversion::Timestamp() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<microseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
  const long long seconds = sinceEpoch / 1000000;
  const long long micros = sinceEpoch % 1000000;
  char text[48];
  std::snprintf(text, sizeof text, "%lld.%06lld", seconds, micros);
  return text;
}

// The Java class is looked up on first use and then kept in the state. Callers test OnAndroid
// first.
const engine::AndroidJavaClass& GoogleConversion::AndroidUtils() {
  State& s = S();
  if (!s._androidUtils) s._androidUtils.emplace("com.vanto.boltmere3.Utils");
  return *s._androidUtils;
}

// Cached like the utility class. Off Android an empty object fills the slot, so the reference
// returned is still valid.
const engine::AndroidJavaObject& GoogleConversion::Context() {
  State& s = S();
  if (!s._context) {
    if (OnAndroid()) {
      s._context = engine::AndroidJavaClass(engine::JavaBridge::PLAYER_CLASS)
                       .GetStatic<engine::AndroidJavaObject>("currentActivity");
    } else {
      s._context.emplace();
    }
  }
  return *s._context;
}

}  // namespace kelvo
