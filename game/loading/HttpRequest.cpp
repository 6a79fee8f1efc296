/*
 * Builds a game request's query string and posts it, holding the calling thread until the answer
 * or the last failure. HttpRequest keeps its payload already URL-encoded; toJson takes the
 * action's number from HttpData_Completeness, computes the check token over the fields and joins
 * them. HttpClient::doRequest puts that text in the URL or the body and passes it to Attempt,
 * which sends, retries and returns the response text. Request numbers advance only through
 * incHttpRequestNo and are written only by save; doRequest calls neither.
 */
#include "game/loading/HttpRequest.h"

#include <chrono>
#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Net/HttpClient.h"
#include "engine/Net/NetHosts.h"
#include "engine/Platform/Settings.h"
#include "game/core/MessageDigest_Algorithm.h"
#include "game/core/Singleton.h"
#include "game/data/LocalIOManager.h"

namespace KT::Network {

namespace {

// Code points of UTF-8 text; a broken sequence counts as U+FFFD.
std::u32string CodePoints(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the sequence length, and 0 marks a byte that cannot start
    // a character. For the bytes C3 A9, len is 2, c starts as 3 and becomes (3 << 6) | 0x29 = 233,
    // which is "é".
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // The length test keeps the loop from reading past the end when the text stops inside a
    // sequence.
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 2) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a good character after a broken lead byte survives: C3 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
  return out;
}

// Writes the highest digit first with leading zeros, and only the lowest 4 * digits bits: Hex(10,
// 4) appends "000a".
void Hex(unsigned v, int digits, std::string& out) {
  for (int d = digits - 1; d >= 0; --d) out.push_back(HttpUtil::hexChars[(v >> (4 * d)) & 0xF]);
}

bool WordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every "name=value" in the text: a run of word characters, "=", then at least one character
// up to the next "&".
NameValueCollection Pairs(const std::string& text) {
  NameValueCollection out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!WordChar(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && WordChar(text[j])) ++j;
    // An empty value drops the pair, both before "&" and at the end of the text: "x=&y=2" yields
    // only y with "2".
    if (j + 1 < text.size() && text[j] == '=' && text[j + 1] != '&') {
      // The value may itself contain "=", so "a=b=c" gives a with "b=c". Without a further "&",
      // find returns npos and min turns it into the text's end. Values are kept as they stand, not
      // URL-decoded.
      const std::size_t end = std::min(text.find('&', j + 1), text.size());
      out.emplace_back(text.substr(i, j - i), text.substr(j + 1, end - j - 1));
      i = end;
    } else {
      i = j;
    }
  }
  return out;
}

// Both MakeCheckToken and Verify come through here, so they agree on the field order; changing
// that order makes tokens issued before it fail. With four random characters, 16 - 4 = 12 digest
// characters follow.
std::string Token(const std::string& random, const std::string& act, const std::string& version,
                  const std::string& payload, const std::string& no, const std::string& platformId) {
  const std::string digest = MessageDigest_Algorithm::getMd5Hash(act + version + payload + no + platformId + random);
  return random + digest.substr(0, HashHttpRequest::TokenLength - random.size());
}

}  // namespace

// With isUnicode, "é" (233) becomes "%u00e9" and U+20AC becomes "%u20ac"; without it, 233 becomes
// "%e9". A space becomes "+", and "/" becomes "%2f" either way.
void HttpUtil::UrlEncodeChar(char32_t c, std::string& output, bool isUnicode) {
  if (c > 255) {
    if (!isUnicode) throw std::out_of_range("c must be less than 256");
    output += "%u";
    Hex(static_cast<unsigned>(c), 4, output);
    return;
  }
  const bool plain = (c > 32 && std::string_view(notEncoded).find(static_cast<char>(c)) != std::string_view::npos) ||
                     (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  if (plain) {
    output.push_back(static_cast<char>(c));
  } else if (c == ' ') {
    output.push_back('+');
  } else {
    output.push_back('%');
    if (isUnicode && c > 127) output += "u00";
    Hex(static_cast<unsigned>(c), 2, output);
  }
}

std::string HttpUtil::UrlEncodeUnicodeToBytes(const std::string& text) {
  std::string out;
  for (char32_t c : CodePoints(text)) UrlEncodeChar(c, out, true);
  return out;
}

std::optional<std::string> HttpUtil::UrlEncodeUnicode(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return UrlEncodeUnicodeToBytes(*text);
}

std::pair<std::string, NameValueCollection> HttpUtil::ParseUrl(const std::optional<std::string>& url) {
  if (!url) throw std::invalid_argument("url");
  const std::size_t q = url->find('?');
  // Only the first "?" splits the URL; without one the whole text is the base and the list is
  // empty.
  if (q == std::string::npos) return {*url, {}};
  return {url->substr(0, q), Pairs(url->substr(q + 1))};
}

NameValueCollection HttpUtil::ParseParameter(const std::optional<std::string>& text) {
  if (!text) throw std::invalid_argument("Parameter");
  return Pairs(*text);
}

HttpRequest::HttpRequest(std::int32_t no, std::int32_t swVersion, std::string platform, std::string urladd)
    : _act(no), _Version(swVersion), _PlatformId(std::move(platform)), _url(std::move(urladd)) {
  // _no belongs to the base class, so it cannot stand in the initializer list; it gets the same
  // value as _act.
  _no = no;
}

void HttpRequest::appendPara(std::shared_ptr<BaseRequestParam> para) {
  _paramMem = std::move(para);
  const std::string text = _paramMem ? _paramMem->generatePara() : std::string();
  // sb keeps the unencoded text for paramToJson, while setParameter stores the encoded copy that
  // toJson sends. A null para gives "[]".
  sb = "[" + text + "]";
  setParameter(DATA, sb);
}

bool HttpRequest::setParameter(const std::string& key, const std::optional<std::string>& value) {
  std::optional<std::string> encoded = HttpUtil::UrlEncodeUnicode(value);
  if (!encoded) return false;
  // The first value stored under a key stays; a later one is logged and refused.
  if (_param.count(key)) {
    engine::Log::Error("HttpRequest: the parameter \"" + key + "\" is set already");
    return false;
  }
  _param.emplace(key, std::move(*encoded));
  return true;
}

// Takes off the brackets that appendPara put around the text; before any appendPara, sb is empty
// and is returned as it is.
std::string HttpRequest::paramToJson() const { return sb.size() >= 2 ? sb.substr(1, sb.size() - 2) : sb; }

std::string HttpRequest::toJson(HttpData_Completeness* counters) const {
  // Asking for the number does not advance it, so repeated calls send the same one until
  // incHttpRequestNo runs. Without counters the number is 1.
  const std::int32_t no = counters ? counters->getHttpRequestNo(*this) : 1;
  const std::string act = std::to_string(_act), version = std::to_string(_Version), number = std::to_string(no);
  auto data = _param.find(DATA);
  // appendPara always leaves a DATA entry, so the fallback applies only when no payload was set;
  // sb is then empty and the query ends in "data=".
  const std::string payload = data != _param.end() ? data->second : HttpUtil::UrlEncodeUnicodeToBytes(sb);
  // The token covers the payload in its encoded form but the platform id before encoding, so
  // Verify must be given the same forms.
  const std::string crc = HashHttpRequest::MakeCheckToken(act, version, payload, number, _PlatformId);
  std::string q;
  auto add = [&q](const char* key, const std::string& value) {
    if (!q.empty()) q.push_back('&');
    q.append(key).push_back('=');
    q.append(value);
  };
  add(ACTION, act);
  add(NO, number);
  add(VERSION, version);
  add(CRC, crc);
  add(UNIQUE_PLATFORM_ID, HttpUtil::UrlEncodeUnicodeToBytes(_PlatformId));
  add(RESOURCE_VERSION, "1");
  add(CACHE, "0");
  add(DATA, payload);
  return q;
}

std::string HashHttpRequest::MakeCheckToken(const std::string& act, const std::string& version,
                                            const std::string& payload, const std::string& no,
                                            const std::string& platformId) {
  std::string random;
  // Padding to four digits keeps the random part at the fixed width that Verify cuts off the
  // front.
  Hex(static_cast<unsigned>(engine::Random::Range(0, 0x10000)), 4, random);
  return Token(random, act, version, payload, no, platformId);
}

bool HashHttpRequest::Verify(const std::string& token, const std::string& act, const std::string& version,
                             const std::string& payload, const std::string& no, const std::string& platformId) {
  if (token.size() != TokenLength) return false;
  return Token(token.substr(0, 4), act, version, payload, no, platformId) == token;
}

HttpData_Completeness::HttpData_Completeness(KT::Data::LocalIOManager* persist) : persistManager(persist) {
  // Without a manager the counters live in memory only, and save returns false.
  if (!persistManager) return;
  HttpData_No proto;
  if (auto record = persistManager->ReadFromLocalFileSystem(&proto, KT::Data::DataObject::AES_ENCRYPT)) {
    for (const HttpDataNoElement& e : record->httpNo) HttpDataNo[e.act] = e.no;
  }
}

std::int32_t HttpData_Completeness::getHttpRequestNo(const HttpRequest& request) {
  // An action seen for the first time is stored with 1, so a later increment moves it to 2.
  return HttpDataNo.try_emplace(request.Act(), 1).first->second;
}

void HttpData_Completeness::incHttpRequestNo(const HttpRequest& request) {
  auto [it, added] = HttpDataNo.try_emplace(request.Act(), 1);
  // An action not seen before is only entered with 1. Otherwise the number wraps below MAX_NO:
  // 9998 + 1 = 9999, and 9999 % 9999 = 0.
  if (!added) it->second = (it->second + 1) % MAX_NO;
}

bool HttpData_Completeness::save() const {
  if (!persistManager) return false;
  HttpData_No record;
  // The braces follow HttpDataNoElement's field order, no before act, the reverse of the map's key
  // and value.
  for (const auto& [act, no] : HttpDataNo) record.httpNo.push_back({no, act});
  return persistManager->WriteToLocalFileSystem(&record, KT::Data::DataObject::AES_ENCRYPT);
}

namespace {
struct ClientHolder : Singleton<ClientHolder> {
  HttpClient client;
};
}  // namespace

HttpClient& HttpClient::getInstance() { return Singleton<ClientHolder>::Instance().client; }

void HttpClient::StartRun() { Singleton<ClientHolder>::Make(); }

std::string HttpClient::USER_CENTER() { return engine::net::NetHosts::BaseUrl("USER_CENTER"); }

std::string HttpClient::USERAGENT() {
  return engine::Settings::GetString("net.userAgents.USER_CENTER", "Boltmere/1.0");
}

std::string HttpClient::BaseUrl() {
  // The setting is asked for again as long as the address is empty; once filled, it stays until
  // BaseUrl(url) or RevertToUserCenter changes it.
  if (baseUrl.empty()) baseUrl = USER_CENTER();
  return baseUrl;
}

std::optional<std::string> HttpClient::doRequest(const HttpRequest& request, HttpData_Completeness* counters) {
  // The request's own URL takes precedence over the client's base address.
  return doRequest(request.toJson(counters), request.Url().empty() ? BaseUrl() : request.Url());
}

std::optional<std::string> HttpClient::doRequest(const std::string& parameters, const std::string& host) {
  if (host.empty()) {
    engine::Log::Error("HttpClient: no endpoint set (net.hosts.USER_CENTER); request not sent");
    return std::nullopt;
  }
  // Only the parameters are counted, not the host: 1024 characters still go into the URL, 1025 go
  // into the body. Both ways use POST.
  if (parameters.size() <= MAX_URL_LENGTH) {
    const char joint = host.find('?') != std::string::npos ? '&' : '?';
    return Attempt(host + joint + parameters, 1, std::nullopt);
  }
  return Attempt(host, 1, parameters);
}

// Calls itself for the retry: attempt 1 fails, 1 < 2, so it pauses and sends again; when attempt 2
// fails it gives nullopt. With both attempts running to the timeout, the caller waits 10000 + 500
// + 10000 = 20500 ms. An empty response body is a success and returns an empty string, not
// nullopt.
std::optional<std::string> HttpClient::Attempt(const std::string& url, int attempt,
                                               const std::optional<std::string>& body) {
  sb.clear();
  engine::net::HttpClient::Request req;
  req.method = "POST";
  req.url = url;
  req.userAgent = USERAGENT();
  req.timeoutMilliseconds = TIME_OUT;
  if (body) {
    req.contentType = "application/x-www-form-urlencoded";
    req.body = *body;
  }
  const engine::net::HttpClient::Response res = engine::net::HttpClient::Send(req);
  if (!res.ok) {
    engine::Log::Warning("HttpClient: attempt " + std::to_string(attempt) + " failed: " + res.error);
    if (attempt < RETRY_TIMES) {
      std::this_thread::sleep_for(std::chrono::milliseconds(retryPauseMs));
      return Attempt(url, attempt + 1, body);
    }
    return std::nullopt;
  }
  sb = res.body;
  if (sb.size() >= 4 && sb.compare(0, 3, "???") == 0) sb.erase(0, 3);
  return sb;
}

}  // namespace KT::Network
