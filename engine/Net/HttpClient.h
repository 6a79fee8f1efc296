#pragma once
// Blocking HTTP for callers that must wait for the answer on their own thread (never the
// main thread in a frame): one request, its method, user agent, time-out, content type and
// body, answered with status, body and error text.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

class HttpClient {
 public:
  struct Request {
    std::string method = "GET";
    std::string url;
    std::string userAgent;
    int timeoutSeconds = 0;        // 0: no limit
    long timeoutMilliseconds = 0;  // finer limit; wins over seconds when set
    // Most bytes of reply body taken, counted after content decoding; a longer body fails
    // the request as a network error. 0: no limit.
    std::size_t maxBodyBytes = 0;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  struct Response {
    bool ok = false;  // transport worked and the status is below 400
    bool networkError = false;
    long status = 0;
    std::string body;
    std::string error;  // empty when ok
    std::vector<std::pair<std::string, std::string>> headers;
  };

  // Safe to call from several threads at once; each call blocks its own thread.
  static Response Send(const Request& request);
  // At most `limit` requests at a time to one host ("host:port"); later ones wait their
  // turn. 0 (the default) is no limit.
  static void SetConnectionLimit(const std::string& host, int limit);
};

}  // namespace engine::net
