#pragma once
// The game's small asynchronous HTTP client: GET, a form POST of one field "data" and a PUT
// of raw JSON text, each answered once through a callback on the main thread, never inside
// the call. Persistent component singleton: every request runs as a routine on its object,
// so requests outlive scene loads. No state is kept between requests; nothing is retried.
// Requests time out after "net.httpClient.timeoutSeconds" (default 30; 0 waits for ever).
// A reply body longer than the request's cap (64 KiB unless the caller gives its service's
// cap, engine::net::NetHosts::MaxBodyBytes) fails the request as a network error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Core/Action.h"
#include "engine/Net/NetHosts.h"
#include "engine/Core/Routine.h"
#include "engine/Storage/JsonUtility.h"
#include "game/core/kelvo/PersistentSingleton.h"

namespace kelvo {

enum class HttpMethod : std::int32_t { Get = 0, Post = 1 };

// A typed server reply: `ecode` 0 is success, `data` the payload.
template <class T>
struct HttpResponse {
  std::int32_t ecode = 0;
  T data{};
  template <class V>
  void Visit(V& v) {
    v("ecode", ecode);
    v("data", data);
  }
};

class HttpClient : public PersistentSingleton<HttpClient> {
 public:
  static constexpr const char* TIMEOUT_SETTING = "net.httpClient.timeoutSeconds";
  static constexpr int TIMEOUT_DEFAULT = 30;
  static constexpr std::size_t MAX_BODY_DEFAULT = engine::net::NetHosts::DEFAULT_MAX_BODY_BYTES;
  // Longest piece of a reply or error text that goes into a log line.
  static constexpr std::size_t LOGGED_TEXT_MAX = 200;

  // The reply body, or the error text of a failed request.
  using TextCallback = engine::Action<const std::string&>;
  // The same with the outcome: ok is true only for a completed request with a status below
  // 400, so a caller never mistakes an error text for an answer.
  using ReplyCallback = engine::Action<bool, const std::string&>;
  // (ecode, message, value).
  template <class T>
  using TypedCallback = engine::Action<std::int32_t, const std::string&, const T&>;

  template <class D>
  static constexpr bool IsRecord = !std::is_convertible_v<const D&, std::string_view>;

  // GET url; data is not sent.
  template <class D>
  void Get(const std::string& url, const D&, TextCallback onRespond) {
    Send(url, {}, HttpMethod::Get, std::move(onRespond));
  }
  // Form POST with the one field "data" holding the record's JSON text.
  template <class D, class = std::enable_if_t<IsRecord<D>>>
  void Post(const std::string& url, const D& data, TextCallback onRespond) {
    Send(url, engine::JsonUtility::ToJson(data), HttpMethod::Post, std::move(onRespond));
  }
  template <class T, class D>
  void Get(const std::string& url, const D&, TypedCallback<T> onRespond) {
    Send(url, {}, HttpMethod::Get, Typed<T>(std::move(onRespond)));
  }
  template <class T, class D, class = std::enable_if_t<IsRecord<D>>>
  void Post(const std::string& url, const D& data, TypedCallback<T> onRespond) {
    Send(url, engine::JsonUtility::ToJson(data), HttpMethod::Post, Typed<T>(std::move(onRespond)));
  }
  // PUT of the JSON text as the raw body, no headers of our own; called back on success only.
  void Post(const std::string& uri, const std::string& json, TextCallback onRespond,
            std::size_t maxBodyBytes = MAX_BODY_DEFAULT);

  // GET or form POST (data text as the field "data") answered with its outcome.
  void Send(const std::string& url, const std::string& data, HttpMethod method, ReplyCallback onRespond,
            std::size_t maxBodyBytes = MAX_BODY_DEFAULT);
  void Send(const std::string& url, const std::string& data, HttpMethod method, TextCallback onRespond,
            std::size_t maxBodyBytes = MAX_BODY_DEFAULT);

  // Seconds a request waits for its answer ("net.httpClient.timeoutSeconds"; 0 for ever).
  static int TimeoutSeconds();
  // A reply or error text as a log line may quote it: its first LOGGED_TEXT_MAX bytes with
  // control characters shown as '?', and the full length when it was cut.
  static std::string ForLog(const std::string& text);

  // Reads `text` as HttpResponse<T>: ecode 0 gives (0, "", data); another ecode gives (ecode,
  // the JSON of data, T{}); a reply that is not such a record is read with text data and
  // gives (ecode, that text, T{}).
  template <class T>
  static void OnJsonRespond(const std::string& text, const TypedCallback<T>& onRespond) {
    if (auto typed = engine::JsonUtility::FromJson<HttpResponse<T>>(text)) {
      if (typed->ecode != 0) {
        onRespond(typed->ecode, engine::JsonUtility::ToJson(typed->data), T{});
      } else {
        onRespond(0, std::string(), typed->data);
      }
      return;
    }
    auto plain =
        engine::JsonUtility::FromJson<HttpResponse<std::string>>(text).value_or(HttpResponse<std::string>{});
    onRespond(plain.ecode, plain.data, T{});
  }

 private:
  template <class T>
  static TextCallback Typed(TypedCallback<T> onRespond) {
    return TextCallback([onRespond](const std::string& text) { OnJsonRespond<T>(text, onRespond); });
  }
  engine::Routine Request(std::string url, std::string data, HttpMethod method, ReplyCallback onRespond,
                          std::size_t maxBodyBytes);
  engine::Routine PostJson(std::string uri, std::string json, TextCallback onRespond, std::size_t maxBodyBytes);
};

}  // namespace kelvo
