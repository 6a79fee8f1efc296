/*
 * Turns a WebJob into a configured curl handle and, after the transfer, turns curl's result into
 * the job's outcome. During the transfer, callbacks that get the job as their user pointer collect
 * body and headers, publish progress and stop early on cancellation. The handle holds plain
 * pointers into the job, so the job must stay in place and keep its body unchanged until the
 * transfer ends. Make comes first, then the transfer, then Finish while the handle still exists.
 */
#include "engine/Net/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<WebJob*>(user);
  if (job->cancelled.load(std::memory_order_relaxed)) return 0;  // aborts the transfer
  // The check below compares with the room left, which avoids a sum that could overflow. With a
  // cap of 100 and 90 bytes stored the room is 10: a chunk of 10 is taken, one of 11 is refused.
  const std::size_t n = size * count;
  // The body arrives here decoded: a small compressed reply cannot grow past the cap.
  if (job->maxBodyBytes > 0 && n > job->maxBodyBytes - std::min(job->maxBodyBytes, job->responseBody.size())) {
    job->bodyTooLarge = true;
    return 0;  // aborts the transfer
  }
  job->responseBody.append(data, n);
  return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<WebJob*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after a redirect or a 100 Continue): start over.
    job->statusLine = line;
    // Only the headers of the last response survive, so those of a redirect do not mix with the
    // final ones.
    job->responseHeaders.clear();
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    std::string value = line.substr(colon + 1);
    // For a blank value the search gives npos, and the erase then empties the string.
    value.erase(0, value.find_first_not_of(" \t"));
    job->responseHeaders.emplace_back(line.substr(0, colon), value);
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  auto* job = static_cast<WebJob*>(user);
  job->downloadTotal.store(dlTotal, std::memory_order_relaxed);
  job->downloaded.store(dlNow, std::memory_order_relaxed);
  job->uploadTotal.store(ulTotal, std::memory_order_relaxed);
  job->uploaded.store(ulNow, std::memory_order_relaxed);
  // A non-zero result makes curl abort. This notices a cancellation even while no body data
  // arrives.
  return job->cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}
}  // namespace

void* CurlTransfer::Make(WebJob& job, void** headerList, char* errorBuffer) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  // Emptied so that Finish can tell whether curl wrote a message of its own.
  errorBuffer[0] = 0;
  // Keeps curl from using signals for time-outs, which would not suit transfers on several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only web and local-file transfers; redirects may only go to the web.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
  // curl calls the progress function only when this option is switched off.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
  if (job.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);
  if (!job.userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, job.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");

  std::string method = job.method;
  std::transform(method.begin(), method.end(), method.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  if (method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
      // Replaces only the method word, so "put" goes out as PUT with the body set below.
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    // The body is sent as given (also when empty, so that a length of 0 is declared).
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
    // The explicit size lets the body contain zero bytes. curl does not copy the data set through
    // this pair of options.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  }
  curl_slist* list = nullptr;
  bool hasExpect = false, hasType = false;
  // Header names are case-insensitive, so "content-type" and "Content-Type" must count as the
  // same.
  auto same = [](const std::string& a, const char* b) {
    std::string x = a;
    std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return std::tolower(c); });
    return x == b;
  };
  for (const auto& [name, value] : job.headers) {
    list = curl_slist_append(list, (name + ": " + value).c_str());
    if (same(name, "expect")) hasExpect = true;
    if (same(name, "content-type")) hasType = true;
  }
  if (!hasExpect) list = curl_slist_append(list, "Expect:");  // no 100-continue round trip
  // A raw body without a declared type goes out without one (curl would call it a form).
  if (!hasType && job.hasBody) list = curl_slist_append(list, "Content-Type:");
  // curl keeps the pointer and does not copy the list, so the caller may free it only after the
  // transfer.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  *headerList = list;
  return easy;
}

void CurlTransfer::Finish(WebJob& job, void* handle, int curlCode, const char* errorBuffer) {
  CURL* easy = static_cast<CURL*>(handle);
  long code = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
  job.responseCode = code;
  // Tested before the curl code, because a refused chunk also shows up as a write error and would
  // hide the real reason.
  if (job.bodyTooLarge) {
    job.outcome = WebJob::Outcome::ConnectionError;
    job.error = "reply body larger than " + std::to_string(job.maxBodyBytes) + " bytes";
    job.responseBody.clear();
    job.responseBody.shrink_to_fit();
    return;
  }
  if (curlCode != CURLE_OK) {
    job.outcome = WebJob::Outcome::ConnectionError;
    std::string detail =
        errorBuffer && errorBuffer[0] ? errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    job.error = detail;
    return;
  }
  const char* scheme = nullptr;
  curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
  bool http = scheme && (std::string(scheme) == "HTTP" || std::string(scheme) == "HTTPS" ||
                         std::string(scheme) == "http" || std::string(scheme) == "https");
  // A 404 is a completed transfer for curl, so the status is checked here; the job becomes a
  // ProtocolError and keeps its reply body. Other schemes, such as file, skip this test.
  if (http && code >= 400) {
    job.outcome = WebJob::Outcome::ProtocolError;
    job.error = job.statusLine.empty() ? "HTTP/1.1 " + std::to_string(code) : job.statusLine;
    return;
  }
  job.outcome = WebJob::Outcome::Success;
}

}  // namespace engine::net
