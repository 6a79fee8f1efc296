#include "engine/Net/HttpClient.h"

#include <curl/curl.h>

#include "engine/Net/CurlGlobal.h"
#include "engine/Net/CurlTransfer.h"
#include "engine/Net/WebJob.h"

namespace engine::net {

HttpClient::Response HttpClient::Send(const Request& request) {
  CurlGlobal::Ensure();
  WebJob job;
  job.url = request.url;
  job.method = request.method.empty() ? "GET" : request.method;
  job.headers = request.headers;
  if (!request.contentType.empty()) job.headers.emplace_back("Content-Type", request.contentType);
  job.body = request.body;
  job.hasBody = job.method != "GET";
  job.timeoutMs = request.timeoutMilliseconds > 0 ? request.timeoutMilliseconds : request.timeoutSeconds * 1000L;
  job.userAgent = request.userAgent;
  Response response;
  for (const auto& h : job.headers) {
    if (h.first.find_first_of("\r\n:") != std::string::npos || h.second.find_first_of("\r\n") != std::string::npos) {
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
  CURLcode code = curl_easy_perform(easy);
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
