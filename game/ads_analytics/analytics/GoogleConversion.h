#pragma once
// Asks the app-conversion API once whether this install's first open came from an ad: the
// platform's advertising id, one "first_open" POST and, when the answer says attributed, the
// same query to the cross-network endpoint. The caller's callback gets (attributed, reply
// text) at most once per check, on the main thread, and only for a non-empty reply that
// reads as a conversion record. The requests run as routines on kelvo::Game, with the game's
// HTTP client's time-out and the API's reply-body cap (kelvo::HttpClient). The API's host
// is the "CONVERSION" entry of the net hosts (empty: the check is off); the developer token
// and link id are settings, never logged. Static only; the state of the running check lives
// in a run singleton.
#include <optional>
#include <string>

#include "engine/Core/Action.h"
#include "engine/Platform/AndroidJavaClass.h"
#include "engine/Platform/AndroidJavaObject.h"
#include "engine/Core/Routine.h"

namespace kelvo {

class GoogleConversion {
 public:
  using Callback = engine::Action<bool, const std::string&>;

  static constexpr const char* HOST = "CONVERSION";  // name of the host setting (engine::net::NetHosts)
  static constexpr const char* CONVERSION_URL = "/pagead/conversion/app/1.0";
  static constexpr const char* CONVERSION_VERSION = "1.0";
  static constexpr const char* METHOD = "POST";
  static constexpr const char* CROSSNETWORK_URL = "/pagead/conversion/app/1.0/cross_network";
  static constexpr const char* DEV_TOKEN_SETTING = "analytics.conversion.devToken";
  static constexpr const char* DEV_TOKEN_DEFAULT = "Hw2Ns8Lq-Tz4YpVc1XmRkE";
  static constexpr const char* LINK_ID_SETTING = "analytics.conversion.linkId";
  static constexpr const char* LINK_ID_DEFAULT = "3F8A0C6D92E5B147D0C8F2A69B3E7154";

  // The configured values; each is masked in every log line from the first read on.
  static std::string DEV_TOKEN();
  static std::string LINK_ID();

  // Starts a check and returns at once.
  static void Check(Callback callback);

  // What a check keeps between its steps.
  struct State {
    std::string queryStr;  // the conversion query, sent again to the cross-network endpoint
    std::string baseUrl;   // scheme and host of the API
    Callback onConversionComplete;
    std::optional<engine::AndroidJavaClass> _androidUtils;
    std::optional<engine::AndroidJavaObject> _context;
  };
  // Makes the run's state; called by the run's start.
  static void StartRun();

 private:
  static State& S();
  static void OnAdvertisingId(const std::string& advertisingId, bool trackingEnabled,
                              const std::string& error);
  static void VerifyGoogleConversion(const std::string& advertisingId, bool trackingEnabled);
  static engine::Routine Request(std::string url, Callback onRespond);
  static void OnRespond(bool success, const std::string& data);
  static void SendCrossnetwork();
  static void OnCrossnetwork(bool success, const std::string& data);

  static std::string UserAgent();
  static std::string AppVersion();
  static std::string OSVersion();
  static std::string Timestamp();
  static const engine::AndroidJavaClass& AndroidUtils();
  static const engine::AndroidJavaObject& Context();
};

}  // namespace kelvo
