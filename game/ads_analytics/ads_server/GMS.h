#pragma once
// The game-management client and owner of the player's server identity: counts starts,
// settles the player's country through a chain of three geolocation sources (at once, then
// every 30 s of game time until one answers), owns the analytics sinks that kelvo::GMSExt
// fans reports out to, and speaks the server's event, ad-impression, sign-up and time
// endpoints with two queues kept in the preferences so that nothing unsent is lost. Hosts
// are the net hosts "GMS", "GEO1" (http) and "GEO2" (https); a service without a host sends
// nothing. Persistent component singleton, alive for the run.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/App/Application.h"
#include "engine/Core/Routine.h"
#include "game/ads_analytics/analytics/SinkList.h"
#include "game/core/kelvo/PersistentSingleton.h"

namespace kelvo {

struct GMSEvent {
  std::string uid;
  std::string ad_id;
  std::int32_t pf = 0;
  std::int32_t abtest_id = -1;
  std::string game_ver;
  std::int32_t evt_code = 0;
  std::string evt_data;
  std::int32_t addtime = 0;
  std::int32_t gms_ver = 1;
};

// Reply of the first geolocation service.
struct IPAPIGeo {
  std::string status, country, countryCode, region, regionName, city, timezone, isp;
  template <class V>
  void Visit(V& v) {
    v("status", status);
    v("country", country);
    v("countryCode", countryCode);
    v("region", region);
    v("regionName", regionName);
    v("city", city);
    v("timezone", timezone);
    v("isp", isp);
  }
};

// Reply of the second geolocation service.
struct IPInfoGeo {
  std::string ip, city, region, country, timezone;
  template <class V>
  void Visit(V& v) {
    v("ip", ip);
    v("city", city);
    v("region", region);
    v("country", country);
    v("timezone", timezone);
  }
};

// A queue of text lines in one preference: pushed lines go to the end, the oldest comes out
// first. The lines live in memory, shared by every queue of the key, and reach the preference
// with its end-of-frame save (the text is made then, once); the preference is read again only
// when something else changed it. A line lent out for sending stays stored until its answer
// settles it, so a restart in the middle of a send loses nothing.
class LineQueue {
 public:
  LineQueue(std::string key, char delimiter);
  const std::string& Key() const { return key_; }
  void Push(const std::string& line) const;
  std::optional<std::string> TryPop() const;
  std::vector<std::string> Lines() const;
  // The oldest stored line not already lent out, now lent out.
  std::optional<std::string> Lend();
  // Pushes a line and lends it out at once.
  void PushLent(const std::string& line);
  // The answer for a lent line: accepted (or dropped) removes it; otherwise it moves to the end.
  void Settle(const std::string& line, bool keep);

  struct Shared;

 private:
  // The lines, read from the preference when it holds other text than the queue last gave it.
  std::deque<std::string>& Current() const;
  // The lines changed: the preference's text is made at its next save or read.
  void Changed() const;
  std::string key_;
  char delimiter_;
  std::shared_ptr<Shared> shared_;
  std::multiset<std::string> lent_;
};

class GMS : public PersistentSingleton<GMS> {
 public:
  static constexpr std::int32_t GAME_ID = 1;
  static constexpr std::int32_t GMS_VER = 1;
  static constexpr std::int32_t EVT_SIGNUP = 1;
  static constexpr std::int32_t EVT_TICK = 2;
  static constexpr std::int32_t EVT_FOCUS_GAIN = 3;
  static constexpr std::int32_t EVT_FOCUS_LOSE = 4;
  static constexpr const char* RESEND_EVTS_KEY = "RESEND_EVTS_KEY";
  static constexpr const char* ADUNIT_IMPS_KEY = "ADUNIT_IMPS";
  static constexpr const char* ATTR_KEY = "ATTRIBUTION";
  static constexpr const char* UID_KEY = "GMS_UID_NEW2";
  static constexpr const char* ADID_KEY = "GMS_ADID";
  static constexpr const char* GEO_KEY = "GMS_GEO";
  static constexpr const char* STARTUP_COUNT_KEY = "APP_STARTUP_COUNT";
  static constexpr const char* SIGNUP_KEY = "SIGNUP_SUCCESS";
  static constexpr const char* UNKNOWN_ATTRIBUTION = "UNKNOW";

  static constexpr const char* URI = "/gms2";
  static constexpr const char* URI_GEO = "/geo.php";
  static constexpr const char* URI_DT = "/dt";
  static constexpr const char* URI_IMP = "/bmadimp";
  static constexpr const char* URI_SIGNUP = "/signup.php";
  // Names of the host settings (engine::net::NetHosts).
  static constexpr const char* HOST = "GMS";
  static constexpr const char* GEO1_HOST = "GEO1";
  static constexpr const char* GEO2_HOST = "GEO2";

  static constexpr float GEO_REPEAT_SECONDS = 30;
  // A refused sign-up is sent again after 5 s, then after twice the last wait, at most 300 s.
  static constexpr float SIGNUP_RETRY_SECONDS = 5;
  static constexpr float SIGNUP_RETRY_MAX_SECONDS = 300;

  using Respond = engine::Action<bool>;
  using CountryCallback = engine::Action<const std::string&>;

  void Start() override;
  void Update() override;

  // Prepares the sign-up, starts the repeated geo lookup (with the queue retries) and builds
  // the sink list, each sink's Init run in list order. Later calls do nothing.
  void Init();
  // One pass of the geo chain, unless a lookup has already succeeded this run.
  void RequestGeo();
  // Asks the first geolocation service only; callBack gets the country code on success.
  void GetCurCountry(CountryCallback callBack);

  // The stored country ("GMS_GEO"); before any lookup "CN" on a Chinese Simplified device,
  // "??" elsewhere. A lookup stores only a code that kelvo::CountryCode knows.
  std::string Geo() const;
  void Geo(const std::string& value);
  bool GeoUpdated() const { return geoUpdated_; }
  const std::string& Country() const { return mCountry; }
  // The user id, made (24 hex digits) and stored on first read.
  std::string UID() const;
  std::string ADID() const;
  std::int32_t ABTestId() const;
  bool IsChinese() const { return false; }
  std::string URL_GEO1() const;
  std::string URL_GEO2() const;
  std::string URL_GEO3() const;

  void LogEvent(std::int32_t evtCode, const std::string& evtData, Respond respond = {});
  void LogEvent(std::int32_t timestamp, std::int32_t evtCode, const std::string& evtData,
                Respond respond = {});
  // Sends the event; a refused one is queued for resending. respond gets accepted.
  void LogEvent(const GMSEvent& evt, Respond respond = {});
  // Sends the oldest queued event again (one resend at a time; an accepted one drains the
  // next). A line without two "&" or with a non-integer time or code is dropped.
  void ResendEvent();
  // Sends the oldest queued ad-impression query; a refused one goes back to the end.
  void ReportAdImp();
  void Signup(const std::string& adid, const std::string& androidIdMd5);
  // The server time, handed to kelvo::Utils::SyncTime.
  void RequestDatetime();

  static void PushLine(const std::string& key, const std::string& line, char delimiter);
  static std::optional<std::string> TryPopLine(const std::string& key, char delimiter);
  // The queue line of an event: addtime "&" code "&" data; none when the data holds a line break.
  static std::optional<std::string> QueueLine(const GMSEvent& evt);
  // A queue line read back (split at its first two "&"); none when malformed.
  std::optional<GMSEvent> ParseQueueLine(const std::string& line) const;
  // "?id=..&ad=..&pf=..&ab=..&gv=..&ec=..&ed=..&ts=..&gm=..", values percent-encoded.
  static std::string EventQuery(const GMSEvent& evt);
  static std::int32_t PlatformNumber(engine::RuntimePlatform platform);

  // Owned sinks in report order; empty until Init.
  SinkList netWorkEventArray;

 private:
  GMSEvent NewEvent(std::int32_t timestamp, std::int32_t evtCode, const std::string& evtData) const;
  void SendEvent(const GMSEvent& evt, std::optional<std::string> lentLine, bool resend, Respond respond);
  void OnEventReply(const std::optional<std::string>& lentLine, bool resend, const Respond& respond, bool ok,
                    const std::string& reply);
  void OnGeo1(bool ok, const std::string& reply);
  void OnGeo2(bool ok, const std::string& reply);
  void OnGeo3(bool ok, const std::string& reply);
  void RequestGeo2();
  void RequestGeo3();
  void GeoSettled(const std::string& country);
  // Logs a geo answer that names no known country; nothing is stored.
  void RefuseCountry(const char* source, const std::string& text) const;
  void OnSignupReply(const std::string& adid, const std::string& androidIdMd5, bool ok,
                     const std::string& reply);
  void PrepareSignup();
  void OnNetworkChange(engine::NetworkReachability previous, engine::NetworkReachability current);
  engine::Routine Repeat();

  bool initialised_ = false;
  bool geoUpdated_ = false;
  std::string mCountry;
  engine::NetworkReachability _lastNetworkState = engine::NetworkReachability::NotReachable;
  bool resending_ = false;
  bool reportingImp_ = false;
  float signupWait_ = SIGNUP_RETRY_SECONDS;
  LineQueue events_{RESEND_EVTS_KEY, '\n'};
  LineQueue imps_{ADUNIT_IMPS_KEY, '\n'};
};

}  // namespace kelvo
