/*
 * Sends one request and waits for the reply on the calling thread. Send copies the request into a
 * WebJob, checks the headers, has CurlTransfer build the handle, performs it while holding a slot
 * for the host and moves the results into the Response. Slots are counted in one process-wide
 * table under a mutex, which SetConnectionLimit changes too.
 */
#include "engine/Net/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/Net/CurlGlobal.h"
#include "engine/Net/CurlTransfer.h"
#include "engine/Net/WebJob.h"

namespace engine::net {

namespace {
struct Limits {
  std::mutex mutex;
  std::condition_variable cv;
  std::map<std::string, int> limit, busy;
};
Limits& L() {
  static Limits l;
  return l;
}

// "host:port" of a URL, lower case, for the per-host limit.
std::string HostOf(const std::string& url) {
  CURLU* u = curl_url();
  std::string out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* host = nullptr;
    char* port = nullptr;
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    if (host) out = host;
    if (port) out += std::string(":") + port;
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Holds one of the host's connection slots for its lifetime.
class Slot {
 public:
  explicit Slot(std::string host) : host_(std::move(host)) {
    std::unique_lock<std::mutex> lock(L().mutex);
    // With a limit of 2 and two requests busy, a third waits here until one ends. A host with no
    // limit, or one of 0 or less, passes at once.
    L().cv.wait(lock, [&] {
      auto it = L().limit.find(host_);
      return it == L().limit.end() || it->second <= 0 || L().busy[host_] < it->second;
    });
    ++L().busy[host_];
  }
  ~Slot() {
    std::lock_guard<std::mutex> lock(L().mutex);
    --L().busy[host_];
    // Waiters for all hosts share one condition variable, so waking just one could pick a thread
    // whose host is still full.
    L().cv.notify_all();
  }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

 private:
  std::string host_;
};
}  // namespace

void HttpClient::SetConnectionLimit(const std::string& host, int limit) {
  std::lock_guard<std::mutex> lock(L().mutex);
  std::string key = host;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  L().limit[key] = limit;
  // A raised limit may let waiting requests go; a lowered one does not stop those already running.
  L().cv.notify_all();
}

HttpClient::Response HttpClient::Send(const Request& request) {
  CurlGlobal::Ensure();
  WebJob job;
  job.url = request.url;
  job.method = request.method.empty() ? "GET" : request.method;
  job.headers = request.headers;
  if (!request.contentType.empty()) job.headers.emplace_back("Content-Type", request.contentType);
  job.body = request.body;
  job.hasBody = job.method != "GET";
  // 5 seconds without a millisecond value gives 5000; zero in both leaves 0, and no time-out is
  // set.
  job.timeoutMs =
      request.timeoutMilliseconds > 0 ? request.timeoutMilliseconds : request.timeoutSeconds * 1000L;
  job.userAgent = request.userAgent;
  job.maxBodyBytes = request.maxBodyBytes;
  Response response;
  for (const auto& h : job.headers) {
    // A line break would start another header line, and a colon in the name would shift where the
    // value begins. This refusal leaves networkError false.
    if (h.first.find_first_of("\r\n:") != std::string::npos ||
        h.second.find_first_of("\r\n") != std::string::npos) {
      response.error = "invalid header " + h.first;
      return response;
    }
  }
  char error[CURL_ERROR_SIZE] = {};
  void* list = nullptr;
  CURL* easy = static_cast<CURL*>(CurlTransfer::Make(job, &list, error));
  if (!easy) {
    response.networkError = true;
    response.error = "cannot create transfer";
    return response;
  }
  CURLcode code;
  {
    // Held only for the transfer itself. The wait for a slot comes before curl starts its clock,
    // so it does not count towards the time-out.
    Slot slot(HostOf(request.url));
    code = curl_easy_perform(easy);
  }
  CurlTransfer::Finish(job, easy, code, error);
  curl_slist_free_all(static_cast<curl_slist*>(list));
  curl_easy_cleanup(easy);
  response.ok = job.outcome == WebJob::Outcome::Success;
  response.networkError = job.outcome == WebJob::Outcome::ConnectionError;
  response.status = job.responseCode;
  response.body = std::move(job.responseBody);
  response.error = std::move(job.error);
  response.headers = std::move(job.responseHeaders);
  return response;
}

}  // namespace engine::net
