#pragma once
// One transfer as the web worker sees it: what to send, filled in with what came back. The
// request fields are fixed before the job is queued; the worker writes the results and hands
// the job back through the worker's lock, so the main thread reads them after the hand-off.
// Progress and cancellation are atomics, readable and settable at any time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct WebJob {
  enum class Outcome { Pending, Success, ConnectionError, ProtocolError };

  // Request.
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool hasBody = false;
  long timeoutMs = 0;  // 0: no limit
  std::string userAgent;
  // Most bytes of reply body taken, counted after content decoding; 0: no limit. A longer
  // body fails the transfer as a network error.
  std::size_t maxBodyBytes = 0;

  // Result, written by the worker before the hand-off.
  Outcome outcome = Outcome::Pending;
  long responseCode = 0;
  std::string statusLine;  // e.g. "HTTP/1.1 404 Not Found"
  std::string responseBody;
  std::vector<std::pair<std::string, std::string>> responseHeaders;
  std::string error;
  bool bodyTooLarge = false;  // set by the worker when the body passed maxBodyBytes

  std::atomic<bool> cancelled{false};
  std::atomic<std::int64_t> downloaded{0}, downloadTotal{0}, uploaded{0}, uploadTotal{0};
};

}  // namespace engine::net
