#pragma once
// The request/response HTTP layer: a request (action, version, platform, JSON payload) sent as
// a URL query or a form body by a blocking client that retries once; per-action request
// counters kept enciphered in "htn.bin"; the check token; URL encoding and query parsing.
// The client blocks its caller: never call it from the main thread inside a frame.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DataObject.h"

namespace KT::Data {
class LocalIOManager;
}

namespace KT::Network {

enum class HttpRequestNo : std::int32_t { Internal_Control = -1, Common_Http_Request = 1 };

class BaseHttpRequest {
 public:
  virtual ~BaseHttpRequest() = default;
  std::int32_t _no = 0;
};

// A payload record; generatePara gives its JSON text.
class BaseRequestParam {
 public:
  virtual ~BaseRequestParam() = default;
  virtual std::string generatePara() const = 0;
};

using NameValueCollection = std::vector<std::pair<std::string, std::string>>;

class HttpUtil {
 public:
  static constexpr const char* hexChars = "0123456789abcdef";
  static constexpr const char* notEncoded = "!'()*-._";

  // Appends the encoding of one character code. Codes above 255 need isUnicode ("%uXXXX");
  // without it they throw std::out_of_range("c must be less than 256").
  static void UrlEncodeChar(char32_t c, std::string& output, bool isUnicode);
  // The text is UTF-8; every code point is encoded with isUnicode.
  static std::string UrlEncodeUnicodeToBytes(const std::string& text);
  static std::optional<std::string> UrlEncodeUnicode(const std::optional<std::string>& text);
  // Base URL and pairs; a null URL throws std::invalid_argument("url").
  static std::pair<std::string, NameValueCollection> ParseUrl(const std::optional<std::string>& url);
  // A null text throws std::invalid_argument("Parameter").
  static NameValueCollection ParseParameter(const std::optional<std::string>& text);
};

class HttpData_Completeness;

class HttpRequest : public BaseHttpRequest {
 public:
  static constexpr const char* ACTION = "act";
  static constexpr const char* DATA = "data";
  static constexpr const char* ERRORCODE = "errorCode";
  static constexpr const char* NO = "no";
  static constexpr const char* VERSION = "v";
  static constexpr const char* CRC = "crc";
  static constexpr const char* UNIQUE_PLATFORM_ID = "upf";
  static constexpr const char* RESOURCE_VERSION = "rv";
  static constexpr const char* CACHE = "cache";

  HttpRequest(std::int32_t no, std::int32_t swVersion, std::string platform, std::string urladd);

  void appendPara(std::shared_ptr<BaseRequestParam> para);
  // Stores the URL-encoded value; false for a null value or a key already set.
  bool setParameter(const std::string& key, const std::optional<std::string>& value);
  std::string paramToJson() const;
  // The query: act, no, v, crc, upf, rv, cache and data (the encoded payload), joined by "&".
  std::string toJson(HttpData_Completeness* counters) const;

  std::int32_t Act() const { return _act; }
  const std::string& Url() const { return _url; }
  void Url(std::string url) { _url = std::move(url); }
  const std::shared_ptr<BaseRequestParam>& ParamMem() const { return _paramMem; }
  int RequestTypeToCache() const { return 0; }

 private:
  std::int32_t _act = 0;
  std::map<std::string, std::string> _param;
  std::string sb;
  std::int32_t _Version = 0;
  std::string _PlatformId;
  std::shared_ptr<BaseRequestParam> _paramMem;
  std::string _url;
};

class HashHttpRequest {
 public:
  static constexpr std::size_t TokenLength = 16;
  // Four hex characters of a fresh random part, then the first twelve of the MD5 of the five
  // texts and that random part. Verify recomputes it from the token's own random part.
  static std::string MakeCheckToken(const std::string& act, const std::string& version, const std::string& payload,
                                    const std::string& no, const std::string& platformId);
  static bool Verify(const std::string& token, const std::string& act, const std::string& version,
                     const std::string& payload, const std::string& no, const std::string& platformId);
};

struct HttpDataNoElement {
  std::int32_t no = 0;
  std::int32_t act = 0;
  template <class V>
  void Visit(V& v) {
    v("no", no);
    v("act", act);
  }
};

class HttpData_No : public KT::Data::DataObject {
 public:
  std::vector<HttpDataNoElement> httpNo;
  std::optional<Relevant> KindOfRelevant() const override { return Relevant::AccountRelevant; }
  std::optional<std::string> localFileName() const override { return std::string("htn.bin"); }
  template <class V>
  void Visit(V& v) {
    v("httpNo", httpNo);
  }
};

// Request numbers per action, from "htn.bin" (enciphered).
class HttpData_Completeness {
 public:
  static constexpr std::int32_t MAX_NO = 9999;
  explicit HttpData_Completeness(KT::Data::LocalIOManager* persist);

  std::int32_t getHttpRequestNo(const HttpRequest& request);
  void incHttpRequestNo(const HttpRequest& request);
  void OnUnregister(int) { HttpDataNo.clear(); }
  void OnLogin() {}
  void OnDayChanged() {}
  void OnLevelChanged() {}
  // Writes the counters to "htn.bin", enciphered.
  bool save() const;
  const std::map<std::int32_t, std::int32_t>& Numbers() const { return HttpDataNo; }

 private:
  KT::Data::LocalIOManager* persistManager;
  std::map<std::int32_t, std::int32_t> HttpDataNo;
};

class HttpClient {
 public:
  static constexpr int TIME_OUT = 10000;
  static constexpr int BIT_BUFFER_SIZE = 8192;
  static constexpr int RETRY_TIMES = 2;
  static constexpr std::size_t MAX_URL_LENGTH = 1024;

  static HttpClient& getInstance();
  // Makes the run's client; called by the run's start.
  static void StartRun();

  // The endpoint: setting "net.hosts.USER_CENTER" (HTTPS unless "net.schemes.USER_CENTER"
  // says http); empty when unset.
  static std::string USER_CENTER();
  // Setting "net.userAgents.USER_CENTER".
  static std::string USERAGENT();

  std::string BaseUrl();
  void BaseUrl(std::string url) { baseUrl = std::move(url); }
  void RevertToUserCenter() { baseUrl = USER_CENTER(); }
  bool IsStillInUserCenterMode() { return BaseUrl() == USER_CENTER(); }

  std::optional<std::string> doRequest(const HttpRequest& request, HttpData_Completeness* counters);
  // Parameters of up to 1024 characters go into the URL, longer ones into the body.
  std::optional<std::string> doRequest(const std::string& parameters, const std::string& host);

  // Pause between the two attempts (500 ms; tests shorten it).
  int retryPauseMs = 500;

 private:
  std::optional<std::string> Attempt(const std::string& url, int attempt, const std::optional<std::string>& body);

  std::string baseUrl;
  std::string sb;
};

}  // namespace KT::Network
