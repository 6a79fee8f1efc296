#pragma once
// A web request: GET, form or raw POST, PUT of raw text, or a read of a file:// URI. Built
// and sent on the main thread; the transfer runs on the web back end's thread; the request
// completes on the main thread when CompletePending runs (the frame's async-completion
// step), never inside SendWebRequest. Dropping the last handle or calling Abort cancels the
// transfer: a cancelled request never completes and never calls back. A request is an
// AsyncOperation: routines can co_await it, and its completed handlers run on completion.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/AsyncOperation.h"

namespace engine::net {

struct WebJob;

class WebRequest : public AsyncOperation {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };
  using Fields = std::vector<std::pair<std::string, std::string>>;

  static std::shared_ptr<WebRequest> Get(std::string url);
  // Form fields, sent as application/x-www-form-urlencoded in the given order.
  static std::shared_ptr<WebRequest> Post(std::string url, const Fields& form);
  // A raw body with its content type (none when empty).
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
  // Raw text, sent as it is.
  static std::shared_ptr<WebRequest> Put(std::string url, std::string body);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& GetUrl() const { return url_; }
  const std::string& GetMethod() const { return method_; }
  // Before sending only.
  void SetRequestHeader(const std::string& name, const std::string& value);
  // Seconds; 0 (the default) waits for ever.
  void SetTimeout(int seconds) { timeoutMs_ = seconds > 0 ? seconds * 1000L : 0; }
  int GetTimeout() const { return static_cast<int>(timeoutMs_ / 1000); }
  // Finer limit for callers that need it (tests of time-outs).
  void SetTimeoutMilliseconds(long ms) { timeoutMs_ = ms > 0 ? ms : 0; }
  // Most bytes of reply body taken, counted after content decoding (a compressed reply is
  // measured by what it inflates to); a longer body fails the request as a network error.
  // Before sending only; 0 takes any length.
  void SetMaxBodyBytes(std::size_t bytes) {
    if (!sent_) maxBodyBytes_ = bytes;
  }
  std::size_t GetMaxBodyBytes() const { return maxBodyBytes_; }

  // Starts the transfer once; later calls do nothing.
  void SendWebRequest();
  // Cancels a transfer in flight: the request never completes.
  void Abort();

  bool IsSent() const { return sent_; }
  bool IsAborted() const { return aborted_; }
  // Fraction of the answer received, 0 to 1 (1 once done).
  float GetDownloadProgress() const;
  float GetUploadProgress() const;
  float GetProgress() const { return GetDownloadProgress(); }

  Result GetResult() const { return result_; }
  bool IsNetworkError() const { return result_ == Result::ConnectionError; }
  bool IsHttpError() const { return result_ == Result::ProtocolError; }
  // Empty on success; the transport's message for a network error; the status line
  // (e.g. "HTTP/1.1 404 Not Found") for an error status.
  const std::string& GetError() const { return error_; }
  long GetResponseCode() const { return responseCode_; }
  const std::string& GetText() const { return body_; }
  std::string GetResponseHeader(const std::string& name) const;

  // Main thread: completes every request whose transfer has finished and updates the
  // progress of the others. The frame loop calls this at its async-completion step.
  static void CompletePending();
  // Blocks until some transfer has finished or `maxMs` passes (tests and shutdown only).
  static bool WaitForTransfers(long maxMs);
  // Requests sent and not yet completed or cancelled.
  static std::size_t Pending();

 protected:
  WebRequest(std::string url, std::string method);

 private:
  void Finish();

  std::string url_, method_;
  Fields headers_;
  std::string requestBody_;
  long timeoutMs_ = 0;
  std::size_t maxBodyBytes_ = 0;
  bool sent_ = false, aborted_ = false;
  Result result_ = Result::InProgress;
  std::string error_, body_;
  long responseCode_ = 0;
  Fields responseHeaders_;
  std::shared_ptr<WebJob> job_;
};

}  // namespace engine::net
