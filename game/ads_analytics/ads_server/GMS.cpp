/*
 * Talks to the game server and the geolocation services through chains of callbacks: a request
 * goes out through Get, and its reply handler decides what is stored and whether another request
 * follows. Repeat drives this by starting the geo chain and offering queued events and ad
 * impressions again on each pass. Unsent lines sit in LineQueue objects, where objects with the
 * same key work on one shared set of lines. A line is lent, sent and then settled by its reply,
 * while resending_ and reportingImp_ hold each kind of retry to one request in flight. The flags
 * must be cleared before the next line is offered.
 */
#include "game/core/RunState.h"
#include "game/ads_analytics/ads_server/GMS.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Net/NetHosts.h"
#include "engine/Net/Url.h"
#include "engine/Core/Awaitables.h"
#include "engine/Storage/JsonUtility.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads_server/CountryCode.h"
#include "game/ads_analytics/ads_server/HttpClient.h"
#include "game/ads_analytics/analytics/FaceBookEvent.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/Utils.h"
#include "game/data/DeviceInfo.h"

namespace kelvo {

namespace {

using engine::Log;
using engine::PlayerPrefs;
using Reply = HttpClient::ReplyCallback;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Text made only of white space gives an empty string, since both loops stop once b meets e.
std::string Trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// The sizes are compared first because std::equal takes only the start of the second text and
// would read past its end if that were shorter.
bool EqualsIgnoreCase(const std::string& a, const char* b) {
  const std::string other(b);
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char can hold for bytes
           // above 0x7f, hence the cast.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Accepts a text only if all of it is one 32-bit decimal integer: "-12" parses, while "12x" leaves
// ptr short of end and a number out of range sets ec, so both give none.
std::optional<std::int32_t> ParseInt(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string Base(const char* host, const char* scheme = "https") {
  return engine::net::NetHosts::BaseUrl(host, scheme);
}

// `service` names the host setting the URL was made from; its reply-body cap applies.
void Get(const std::string& url, Reply onRespond, const char* service = GMS::HOST) {
  if (HttpClient* client = HttpClient::instance())
    client->Send(url, {}, HttpMethod::Get, std::move(onRespond), engine::net::NetHosts::MaxBodyBytes(service));
}

// The player's ids go into request URLs; no log line may show them (nor their escaped form).
void KeepOutOfLog(const std::string& value) {
  Log::AddSecret(value);
  const std::string escaped = engine::net::Url::Escape(value);
  if (escaped != value) Log::AddSecret(escaped);
}

// A country as a geo source gave it: a two-letter code the country table knows, once trimmed.
std::optional<std::string> KnownCountry(const std::string& text) {
  // The table match is exact, so " US\n" becomes "US" and is accepted, while "us" is refused.
  const std::string code = Trim(text);
  if (CountryCode::ToNumeric(code) == 0) return std::nullopt;
  return code;
}

constexpr std::size_t SERVER_TIME_MAX = 64;

// Attribution sources are short names ("facebook", "organic"): printable ASCII only.
constexpr std::size_t ATTRIBUTION_MAX = 64;
// Empty text passes, as all_of holds for an empty range. Bytes above 0x7f fail whether char is
// signed (negative) or unsigned (too large).
bool IsAttribution(const std::string& text) {
  if (text.size() > ATTRIBUTION_MAX) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

// --- queues -----------------------------------------------------------------------------

struct LineQueue::Shared {
  std::deque<std::string> lines;
  std::string text;  // the preference's text the lines were read from or last written as
  // Until the first load the lines in memory count for nothing, even if a save of the key is
  // already pending.
  bool read = false;
};

namespace {

// One set of lines per key, whoever holds a queue of it.
struct SharedLineSets {
  // Weak pointers, so the map does not keep lines alive: the queues of the key do, and so does a
  // save still pending.
  std::map<std::string, std::weak_ptr<LineQueue::Shared>> all;
};

// Finds the live set for the key or makes a new one. The delimiter is not part of the lookup, so
// all queues of one key must use the same one, or they would split the shared text differently.
std::shared_ptr<LineQueue::Shared> SharedLines(const std::string& key) {
  std::map<std::string, std::weak_ptr<LineQueue::Shared>>& all = RunState::Get<SharedLineSets>().all;
  std::weak_ptr<LineQueue::Shared>& slot = all[key];
  std::shared_ptr<LineQueue::Shared> shared = slot.lock();
  if (!shared) {
    shared = std::make_shared<LineQueue::Shared>();
    slot = shared;
  }
  return shared;
}

// Splits the stored text and skips empty pieces: "\n5&1&a\n\n6&2&b" gives "5&1&a" and "6&2&b".
std::deque<std::string> ParseLines(const std::string& text, char delimiter) {
  // Lines start with text of our own (digits or a query), so leading white space is never
  // data; the end keeps everything but line breaks so that a last field stays whole.
  std::size_t b = 0, e = text.size();
  while (b < e && (IsSpace(text[b]) || text[b] == delimiter)) ++b;
  while (e > b && (text[e - 1] == '\n' || text[e - 1] == '\r' || text[e - 1] == delimiter)) --e;
  std::deque<std::string> lines;
  if (b == e) return lines;
  std::size_t pos = b;
  while (true) {
    std::size_t next = text.find(delimiter, pos);
    // A delimiter at or after e belongs to the trimmed tail, so the rest up to e is the last line.
    if (next == std::string::npos || next >= e) {
      lines.push_back(text.substr(pos, e - pos));
      break;
    }
    if (next > pos) lines.push_back(text.substr(pos, next - pos));
    pos = next + 1;
  }
  return lines;
}

}  // namespace

LineQueue::LineQueue(std::string key, char delimiter)
    : key_(std::move(key)), delimiter_(delimiter), shared_(SharedLines(key_)) {}

// Every read and change of the lines goes through here first, so that a change made to the
// preference by other code is picked up before the lines are used. The returned reference points
// into the shared set, so edits through it are seen by the other queues of the key.
std::deque<std::string>& LineQueue::Current() const {
  Shared& s = *shared_;
  // Still waiting for the save: the lines in memory are the newest.
  if (s.read && PlayerPrefs::IsDeferred(key_)) return s.lines;
  std::string text = PlayerPrefs::GetString(key_);
  // Comparing texts avoids parsing again when the preference still holds what this set last read
  // or wrote.
  if (!s.read || text != s.text) {
    s.lines = ParseLines(text, delimiter_);
    s.text = std::move(text);
    s.read = true;
  }
  return s.lines;
}

void LineQueue::Changed() const {
  // One pending save is enough: the function below reads the lines when it runs, so it also covers
  // changes made after it was registered.
  if (PlayerPrefs::IsDeferred(key_)) return;
  // The function holds the shared lines rather than the queue, because the queue may be gone by
  // then, as with the temporary one in PushLine.
  std::shared_ptr<Shared> shared = shared_;
  const char delimiter = delimiter_;
  // A queued line is what must survive a crash: the frame's save writes it.
  PlayerPrefs::DeferString(key_, [shared, delimiter] {
    std::string text;
    // Each line is preceded by the delimiter, so "a" and "b" are written as "\na\nb"; ParseLines
    // skips the leading one.
    for (const std::string& line : shared->lines) text.append(1, delimiter).append(line);
    // Remembering the written text lets Current recognise it later and keep the lines in memory.
    shared->text = text;
    return text;
  });
}

std::vector<std::string> LineQueue::Lines() const {
  const std::deque<std::string>& lines = Current();
  return {lines.begin(), lines.end()};
}

void LineQueue::Push(const std::string& line) const {
  Current().push_back(line);
  Changed();
}

// Takes the line out at once, with no regard to lent lines, so the caller is then its only holder;
// Lend is the way to keep it stored during a send.
std::optional<std::string> LineQueue::TryPop() const {
  std::deque<std::string>& lines = Current();
  if (lines.empty()) return std::nullopt;
  std::string first = std::move(lines.front());
  lines.pop_front();
  Changed();
  return first;
}

// Lent lines are known by their text and counted, so equal lines stay distinct. With "a", "a", "b"
// stored and one "a" lent, the first "a" uses up the entry in the copy and the second is lent out.
std::optional<std::string> LineQueue::Lend() {
  std::multiset<std::string> out = lent_;
  for (const std::string& line : Current()) {
    auto it = out.find(line);
    if (it != out.end()) {
      out.erase(it);
      continue;
    }
    lent_.insert(line);
    return line;
  }
  return std::nullopt;
}

void LineQueue::PushLent(const std::string& line) {
  Push(line);
  // Marking the line as lent keeps ResendEvent from sending it a second time while its first send
  // is still waiting for a reply.
  lent_.insert(line);
}

// Ends one loan, removing a single entry even if equal lines are lent. With "a", "b", "c" stored,
// keeping "a" gives "b", "c", "a", so a line that is refused again and again does not block the
// others. A kept line that has meanwhile vanished from the store is added again.
void LineQueue::Settle(const std::string& line, bool keep) {
  auto it = lent_.find(line);
  if (it != lent_.end()) lent_.erase(it);
  std::deque<std::string>& lines = Current();
  auto at = std::find(lines.begin(), lines.end(), line);
  if (at == lines.end() && !keep) return;
  if (at != lines.end()) lines.erase(at);
  if (keep) lines.push_back(line);
  Changed();
}

// The queue made here is temporary, but it shares its lines with any other queue of the key, so a
// line pushed under ADUNIT_IMPS_KEY is seen by imps_ as well.
void GMS::PushLine(const std::string& key, const std::string& line, char delimiter) {
  LineQueue(key, delimiter).Push(line);
}

std::optional<std::string> GMS::TryPopLine(const std::string& key, char delimiter) {
  return LineQueue(key, delimiter).TryPop();
}

// --- life -------------------------------------------------------------------------------

void GMS::Start() {
  PlayerPrefs::SetInt(STARTUP_COUNT_KEY, PlayerPrefs::GetInt(STARTUP_COUNT_KEY, 0) + 1);
  // Taking the present state as the starting point keeps the first Update from reporting a change
  // that did not happen.
  _lastNetworkState = engine::Application::GetInternetReachability();
}

void GMS::Update() {
  const engine::NetworkReachability now = engine::Application::GetInternetReachability();
  if (now == _lastNetworkState) return;
  OnNetworkChange(_lastNetworkState, now);
  _lastNetworkState = now;
}

void GMS::OnNetworkChange(engine::NetworkReachability, engine::NetworkReachability) {}

void GMS::Init() {
  // A second run would start another Repeat loop and add a second sink.
  if (initialised_) return;
  initialised_ = true;
  PrepareSignup();
  StartCoroutine(Repeat());
  netWorkEventArray.push_back(std::make_unique<FaceBookEvent>());
  ForEachSink(netWorkEventArray, "Init", [](INetWorkEvent& sink) { sink.Init(); });
}

// Runs without end. Once the country is settled RequestGeo returns at once, but the passes must go
// on, because after a refusal they are what gets a queue moving again.
engine::Routine GMS::Repeat() {
  while (true) {
    RequestGeo();
    // Whatever a server turned away earlier (this run or a past one) is offered again.
    ResendEvent();
    ReportAdImp();
    co_await engine::WaitForSeconds{GEO_REPEAT_SECONDS};
  }
}

// Signs up only from the second counted start on, and only while no sign-up has been accepted and
// no ad id is stored. Retries after a refusal do not come back here; OnSignupReply schedules them.
void GMS::PrepareSignup() {
  if (PlayerPrefs::GetInt(SIGNUP_KEY, 0) == 1) return;
  if (PlayerPrefs::GetInt(STARTUP_COUNT_KEY, 0) < 2) return;
  if (!PlayerPrefs::GetString(ADID_KEY).empty()) return;
  const std::string androidId = DeviceInfo::GetDeviceUniqueID();
  if (androidId.empty()) {
    Log::Warning("GMS: no device id; the sign-up waits for a later start");
    return;
  }
  // Only the MD5 of the device id goes to the server. When the ad id key is absent, ADID() yields
  // the user id.
  Signup(ADID(), Utils::Md5(androidId));
}

// --- identity ---------------------------------------------------------------------------

std::string GMS::Geo() const {
  if (PlayerPrefs::HasKey(GEO_KEY)) return PlayerPrefs::GetString(GEO_KEY);
  return engine::Application::GetSystemLanguage() == engine::SystemLanguage::ChineseSimplified ? "CN" : "??";
}

void GMS::Geo(const std::string& value) { PlayerPrefs::SetString(GEO_KEY, value); }

// A new id is saved at once, so that a crash cannot make the next run appear to the server as
// another player.
std::string GMS::UID() const {
  if (PlayerPrefs::GetString(UID_KEY).empty()) {
    PlayerPrefs::SetString(UID_KEY, Utils::NewObjectId());
    PlayerPrefs::Save();
  }
  std::string uid = PlayerPrefs::GetString(UID_KEY);
  // Registered on each read, before a caller can put the id into a URL, because HttpClient logs
  // the URL of a failed request.
  KeepOutOfLog(uid);
  return uid;
}

std::string GMS::ADID() const {
  // UID() is evaluated even when an ad id is stored, so reading the ad id also creates a missing
  // user id.
  std::string adid = PlayerPrefs::GetString(ADID_KEY, UID());
  KeepOutOfLog(adid);
  return adid;
}

std::int32_t GMS::ABTestId() const { return PlayerPrefs::GetInt(ContrastTest::CONTRAST_TEST_KEY(), -1); }

std::int32_t GMS::PlatformNumber(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::OSXPlayer:
      return 1;
    case engine::RuntimePlatform::WindowsPlayer:
      return 2;
    case engine::RuntimePlatform::IPhonePlayer:
      return 8;
    case engine::RuntimePlatform::Android:
      return 11;
    case engine::RuntimePlatform::LinuxPlayer:
      return 13;
  }
  // Reached for a platform the switch does not list.
  return -1;
}

// --- geo chain --------------------------------------------------------------------------

std::string GMS::URL_GEO1() const {
  // An empty result means that the host is not configured; callers test for it and go on without a
  // request.
  std::string base = Base(GEO1_HOST, "http");
  return base.empty() ? base : base + "/json";
}
std::string GMS::URL_GEO2() const {
  std::string base = Base(GEO2_HOST);
  return base.empty() ? base : base + "/json";
}
std::string GMS::URL_GEO3() const {
  std::string base = Base(HOST);
  return base.empty() ? base : base + URI_GEO;
}

// Entry to the chain: each step either settles the country or hands over to the next source, and a
// source without a host is passed over.
void GMS::RequestGeo() {
  if (geoUpdated_) return;
  const std::string url = URL_GEO1();
  if (url.empty()) return RequestGeo2();
  Get(url, Reply(this, &GMS::OnGeo1), GEO1_HOST);
}

void GMS::OnGeo1(bool ok, const std::string& reply) {
  if (ok) {
    Log::Info("Geo1 OK: " + HttpClient::ForLog(reply));
    auto geo = engine::JsonUtility::FromJson<IPAPIGeo>(reply);
    // A completed request is not enough: the service reports its own failures in the status field,
    // so that is checked before the code is used.
    if (geo && geo->status == "success" && !geo->countryCode.empty()) {
      if (auto country = KnownCountry(geo->countryCode)) return GeoSettled(*country);
      RefuseCountry("the first geo service", geo->countryCode);
    }
  }
  RequestGeo2();
}

void GMS::RequestGeo2() {
  const std::string url = URL_GEO2();
  if (url.empty()) return RequestGeo3();
  Get(url, Reply(this, &GMS::OnGeo2), GEO2_HOST);
}

// This reply has no status field, so an empty country is what marks a missing answer.
void GMS::OnGeo2(bool ok, const std::string& reply) {
  if (ok) {
    Log::Info("Geo2 OK: " + HttpClient::ForLog(reply));
    auto geo = engine::JsonUtility::FromJson<IPInfoGeo>(reply);
    if (geo && !geo->country.empty()) {
      if (auto country = KnownCountry(geo->country)) return GeoSettled(*country);
      RefuseCountry("the second geo service", geo->country);
    }
  }
  RequestGeo3();
}

void GMS::RequestGeo3() {
  const std::string url = URL_GEO3();
  // The chain ends here without a result; the next pass of Repeat starts it again from the first
  // source.
  if (url.empty()) return;
  Get(url, Reply(this, &GMS::OnGeo3));
}

void GMS::OnGeo3(bool ok, const std::string& reply) {
  // A failed request's error text is not a country; the next pass tries again.
  if (!ok || Trim(reply).empty()) return;
  // This source answers with the bare code as plain text, not JSON.
  if (auto country = KnownCountry(reply)) return GeoSettled(*country);
  RefuseCountry("the game server", reply);
}

void GMS::RefuseCountry(const char* source, const std::string& text) const {
  Log::Warning(std::string("GMS: ") + source + " answered \"" + HttpClient::ForLog(text) +
               "\", which is not a country code; the country stays \"" + HttpClient::ForLog(Geo()) + "\"");
}

// Sets the stored country and the one for this run together. Country() stays empty until this has
// run, whereas Geo() can already return a value stored by an earlier run.
void GMS::GeoSettled(const std::string& country) {
  Log::Info("Geo OK: " + country);
  Geo(country);
  mCountry = country;
  geoUpdated_ = true;
}

// Independent of the chain: neither the stored country nor geoUpdated_ changes. callBack does not
// run when the host is missing, the request fails, the JSON cannot be read or the status is not
// "success".
void GMS::GetCurCountry(CountryCallback callBack) {
  const std::string url = URL_GEO1();
  if (url.empty()) return;
  Get(url, Reply(this, [callBack](bool ok, const std::string& reply) {
        if (!ok) return;
        auto geo = engine::JsonUtility::FromJson<IPAPIGeo>(reply);
        if (!geo || geo->status != "success") return;
        Log::Error("------------>" + HttpClient::ForLog(geo->countryCode));
        callBack(geo->countryCode);
      }), GEO1_HOST);
}

// --- events -----------------------------------------------------------------------------

GMSEvent GMS::NewEvent(std::int32_t timestamp, std::int32_t evtCode, const std::string& evtData) const {
  GMSEvent evt;
  // Identity, platform and version are those of the moment of the call, so an event rebuilt from
  // the queue after an update carries the new game version with its old time.
  evt.uid = UID();
  evt.ad_id = ADID();
  evt.pf = PlatformNumber(engine::Application::GetPlatform());
  evt.abtest_id = ABTestId();
  evt.game_ver = engine::Application::GetVersion();
  evt.evt_code = evtCode;
  evt.evt_data = evtData;
  evt.addtime = timestamp;
  evt.gms_ver = GMS_VER;
  return evt;
}

void GMS::LogEvent(std::int32_t evtCode, const std::string& evtData, Respond respond) {
  LogEvent(Utils::timestamp(), evtCode, evtData, std::move(respond));
}

void GMS::LogEvent(std::int32_t timestamp, std::int32_t evtCode, const std::string& evtData,
                   Respond respond) {
  LogEvent(NewEvent(timestamp, evtCode, evtData), std::move(respond));
}

void GMS::LogEvent(const GMSEvent& evt, Respond respond) {
  // Without a host the event is not queued either; the caller is told at once that it was not
  // accepted.
  if (Base(HOST).empty()) {
    respond(false);
    return;
  }
  std::optional<std::string> line = QueueLine(evt);
  // Queued before it is sent: until the server takes it, it survives a restart.
  if (line) {
    events_.PushLent(*line);
  } else {
    Log::Error("GMS: event " + std::to_string(evt.evt_code) +
               " has a line break in its data and cannot be queued");
  }
  // An event that could not be queued is still sent, but this is its only attempt.
  SendEvent(evt, line, false, std::move(respond));
}

// Only text fields are escaped; the numbers consist of digits and perhaps a minus sign, which are
// valid in a query as they are.
std::string GMS::EventQuery(const GMSEvent& evt) {
  using engine::net::Url;
  return "?id=" + Url::Escape(evt.uid) + "&ad=" + Url::Escape(evt.ad_id) + "&pf=" + std::to_string(evt.pf) +
         "&ab=" + std::to_string(evt.abtest_id) + "&gv=" + Url::Escape(evt.game_ver) +
         "&ec=" + std::to_string(evt.evt_code) + "&ed=" + Url::Escape(evt.evt_data) +
         "&ts=" + std::to_string(evt.addtime) + "&gm=" + std::to_string(evt.gms_ver);
}

// An empty lentLine marks an event that is not in the queue, and resend tells the reply handler
// whether this request holds the resending_ flag.
void GMS::SendEvent(const GMSEvent& evt, std::optional<std::string> lentLine, bool resend, Respond respond) {
  const std::string url = Base(HOST) + URI + EventQuery(evt);
  Get(url, Reply(this, [this, lentLine, resend, respond](bool ok, const std::string& reply) {
        OnEventReply(lentLine, resend, respond, ok, reply);
      }));
}

void GMS::OnEventReply(const std::optional<std::string>& lentLine, bool resend, const Respond& respond,
                       bool ok, const std::string& reply) {
  // The reply must be exactly "OK": "ok" or "OK\n" counts as a refusal and puts the line back at
  // the end of the queue.
  const bool accepted = ok && reply == "OK";
  if (lentLine) {
    events_.Settle(*lentLine, !accepted);
  } else if (!accepted) {
    Log::Error("GMS: an event with a line break in its data was refused and is dropped");
  }
  // Cleared before ResendEvent below, which returns at once while the flag is set. A refusal does
  // not ask for another line, so a failing server is not sent the queue in a tight loop.
  if (resend) resending_ = false;
  respond(accepted);
  // The server takes events again: offer it the next queued one.
  if (accepted) ResendEvent();
}

// Time 1700000000, code 2 and data "a&b" give "1700000000&2&a&b". Line breaks are refused because
// "\n" separates the stored lines and ParseLines strips a trailing "\r".
std::optional<std::string> GMS::QueueLine(const GMSEvent& evt) {
  if (evt.evt_data.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  return std::to_string(evt.addtime) + "&" + std::to_string(evt.evt_code) + "&" + evt.evt_data;
}

std::optional<GMSEvent> GMS::ParseQueueLine(const std::string& line) const {
  // Only the first two "&" separate fields: the data may hold more of them.
  const std::size_t a = line.find('&');
  if (a == std::string::npos) return std::nullopt;
  const std::size_t b = line.find('&', a + 1);
  if (b == std::string::npos) return std::nullopt;
  auto addtime = ParseInt(line.substr(0, a));
  // In "1700000000&2&a&b" the separators are at 10 and 12, so the code has length 12 - 10 - 1 = 1
  // and the data starts at 13.
  auto code = ParseInt(line.substr(a + 1, b - a - 1));
  if (!addtime || !code) return std::nullopt;
  return NewEvent(*addtime, *code, line.substr(b + 1));
}

void GMS::ResendEvent() {
  if (resending_ || Base(HOST).empty()) return;
  // The loop only serves to get past malformed lines: each is settled as dropped, so the next Lend
  // moves on, and the first readable line is sent and ends it.
  while (std::optional<std::string> line = events_.Lend()) {
    std::optional<GMSEvent> evt = ParseQueueLine(*line);
    if (!evt) {
      Log::Warning("GMS: dropped a malformed queued event \"" + *line + "\"");
      events_.Settle(*line, false);
      continue;
    }
    resending_ = true;
    SendEvent(*evt, line, true, Respond());
    return;
  }
}

void GMS::ReportAdImp() {
  const std::string base = Base(HOST);
  if (reportingImp_ || base.empty()) return;
  std::optional<std::string> line = imps_.Lend();
  if (!line) return;
  reportingImp_ = true;
  const std::string sent = *line;
  // The line goes into the URL unescaped, so whoever pushes it must supply a finished query
  // string.
  Get(base + URI_IMP + "?" + sent, Reply(this, [this, sent](bool ok, const std::string& reply) {
        const bool accepted = ok && EqualsIgnoreCase(Trim(reply), "OK");
        imps_.Settle(sent, !accepted);
        // Must come before the call below, which would otherwise return at once; that call works
        // through the queue one accepted line at a time.
        reportingImp_ = false;
        if (accepted) ReportAdImp();
      }));
}

// --- sign-up and time -------------------------------------------------------------------

void GMS::Signup(const std::string& adid, const std::string& androidIdMd5) {
  const std::string base = Base(HOST);
  // Nothing is stored in this case, so PrepareSignup can try again at a later start.
  if (base.empty()) return;
  KeepOutOfLog(adid);
  KeepOutOfLog(androidIdMd5);
  using engine::net::Url;
  const std::string url = base + URI_SIGNUP + "?adid=" + Url::Escape(adid) +
                          "&andmd5=" + Url::Escape(androidIdMd5) +
                          "&taid=1&gameid=" + std::to_string(GAME_ID);
  Get(url, Reply(this, [this, adid, androidIdMd5](bool ok, const std::string& reply) {
        OnSignupReply(adid, androidIdMd5, ok, reply);
      }));
}

// Splits a reply such as "OK|facebook" into the verdict and the attribution. A failed request
// leaves no fields at all, while an empty reply gives one empty field; both count as not accepted.
void GMS::OnSignupReply(const std::string& adid, const std::string& androidIdMd5, bool ok,
                        const std::string& reply) {
  std::vector<std::string> fields;
  if (ok) {
    const std::string text = Trim(reply);
    std::size_t pos = 0;
    while (true) {
      std::size_t bar = text.find('|', pos);
      fields.push_back(text.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos));
      if (bar == std::string::npos) break;
      pos = bar + 1;
    }
  }
  const bool accepted = !fields.empty() && EqualsIgnoreCase(fields[0], "OK");
  PlayerPrefs::SetInt(SIGNUP_KEY, accepted ? 1 : 0);
  // Without a second field, failed requests included, the unknown marker replaces whatever
  // attribution was stored.
  if (fields.size() < 2) {
    PlayerPrefs::SetString(ATTR_KEY, UNKNOWN_ATTRIBUTION);
  } else if (IsAttribution(fields[1])) {
    PlayerPrefs::SetString(ATTR_KEY, fields[1]);
  } else {
    Log::Warning("GMS: the sign-up reply's attribution \"" + HttpClient::ForLog(fields[1]) +
                 "\" is not a short printable text; the stored attribution is kept");
  }
  PlayerPrefs::Save();
  if (accepted) {
    signupWait_ = SIGNUP_RETRY_SECONDS;
    return;
  }
  // The present wait is taken before it is doubled, so refusals in a row wait 5, 10, 20, 40, 80,
  // 160 and then 300 s, as 320 is cut to the maximum.
  const float wait = signupWait_;
  signupWait_ = std::min(signupWait_ * 2, SIGNUP_RETRY_MAX_SECONDS);
  Log::Warning("GMS: sign-up not accepted; trying again in " + std::to_string(static_cast<int>(wait)) + " s");
  Game::DelayedCall(engine::Action<>(this, [this, adid, androidIdMd5] { Signup(adid, androidIdMd5); }), wait);
}

void GMS::RequestDatetime() {
  const std::string base = Base(HOST);
  if (base.empty()) return;
  Get(base + URI_DT, Reply(this, [](bool ok, const std::string& reply) {
        // A failed request passes error text here, which must not reach SyncTime.
        if (!ok) return;
        const std::string time = Trim(reply);
        // A server time is a short text; a longer reply is refused here, quoted short.
        if (time.size() > SERVER_TIME_MAX) {
          Log::Error("Cant parse serverTimeISO8601: " + HttpClient::ForLog(time));
          return;
        }
        Utils::SyncTime(time);
      }));
}

}  // namespace kelvo
