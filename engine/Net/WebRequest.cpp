#include "engine/Net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <utility>

#include "engine/Net/Url.h"
#include "engine/Net/WebJob.h"
#include "engine/Net/WebWorker.h"
#include "engine/Platform/AreaEntries.h"

namespace engine::net {

namespace {
// Requests in flight, by job; weak so that dropping the request cancels it.
std::map<WebJob*, std::weak_ptr<WebRequest>>& InFlight() {
  static std::map<WebJob*, std::weak_ptr<WebRequest>> map;
  return map;
}

void DropAllInFlight() {
  // The application is going away: nothing of it may be answered later. Abort takes its
  // request out of the map, so the walk goes over a list of its own (a list, not a swapped
  // local map, which GCC 12 at -O3 takes for a dangling pointer).
  const std::vector<std::pair<WebJob*, std::weak_ptr<WebRequest>>> inFlight(InFlight().begin(), InFlight().end());
  InFlight().clear();
  for (const auto& [job, weak] : inFlight) {
    if (auto request = weak.lock()) request->Abort();
  }
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

WebRequest::WebRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() {
  if (job_ && !IsDone()) {
    InFlight().erase(job_.get());
    WebWorker::Shared().Cancel(job_);
  }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const Fields& form) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "POST"));
  r->requestBody_ = Url::BuildQuery(form);
  r->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "POST"));
  r->requestBody_ = std::move(body);
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "PUT"));
  r->requestBody_ = std::move(body);
  return r;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (sent_) return;
  // Header injection guard: a line break would start another header.
  if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
    return;
  for (auto& h : headers_) {
    if (SameName(h.first, name)) {
      h.second = value;
      return;
    }
  }
  headers_.emplace_back(name, value);
}

void WebRequest::SendWebRequest() {
  if (sent_) return;
  sent_ = true;
  job_ = std::make_shared<WebJob>();
  job_->url = url_;
  job_->method = method_;
  job_->headers = headers_;
  job_->body = requestBody_;
  job_->hasBody = method_ != "GET";
  job_->timeoutMs = timeoutMs_;
  job_->maxBodyBytes = maxBodyBytes_;
  for (const auto& h : headers_) {
    if (SameName(h.first, "User-Agent")) job_->userAgent = h.second;
  }
  InFlight()[job_.get()] = std::static_pointer_cast<WebRequest>(shared_from_this());
  WebWorker::Shared().Submit(job_);
}

void WebRequest::Abort() {
  if (!sent_ || IsDone() || aborted_) return;
  aborted_ = true;
  InFlight().erase(job_.get());
  WebWorker::Shared().Cancel(job_);
}

float WebRequest::GetDownloadProgress() const {
  if (IsDone()) return 1.0f;
  if (!job_) return 0.0f;
  auto total = job_->downloadTotal.load(std::memory_order_relaxed);
  auto now = job_->downloaded.load(std::memory_order_relaxed);
  if (total <= 0) return 0.0f;
  return std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 1.0f);
}

float WebRequest::GetUploadProgress() const {
  if (IsDone()) return 1.0f;
  if (!job_) return 0.0f;
  auto total = job_->uploadTotal.load(std::memory_order_relaxed);
  auto now = job_->uploaded.load(std::memory_order_relaxed);
  if (total <= 0) return 0.0f;
  return std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 1.0f);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
  for (const auto& h : responseHeaders_) {
    if (SameName(h.first, name)) return h.second;
  }
  return {};
}

void WebRequest::Finish() {
  WebJob& job = *job_;
  switch (job.outcome) {
    case WebJob::Outcome::Success:
      result_ = Result::Success;
      break;
    case WebJob::Outcome::ProtocolError:
      result_ = Result::ProtocolError;
      break;
    default:
      result_ = Result::ConnectionError;
      break;
  }
  responseCode_ = job.responseCode;
  body_ = std::move(job.responseBody);
  responseHeaders_ = std::move(job.responseHeaders);
  error_ = job.error;
  // Handlers may drop the request; keep it alive until they are through.
  auto self = shared_from_this();
  Complete();  // progress 1, completed handlers (a throwing one is logged)
}

void WebRequest::CompletePending() {
  for (const std::shared_ptr<WebJob>& job : WebWorker::Shared().TakeFinished()) {
    auto it = InFlight().find(job.get());
    if (it == InFlight().end()) continue;
    std::shared_ptr<WebRequest> request = it->second.lock();
    InFlight().erase(it);
    if (!request || request->aborted_) continue;
    request->Finish();
  }
  for (auto& [job, weak] : InFlight()) {
    if (auto request = weak.lock()) request->SetProgress(request->GetDownloadProgress());
  }
}

bool WebRequest::WaitForTransfers(long maxMs) {
  return WebWorker::Shared().WaitForFinished(std::chrono::milliseconds(maxMs));
}

std::size_t WebRequest::Pending() { return InFlight().size(); }

}  // namespace engine::net

namespace engine {
// Requests complete at the frame's async-completion step; the end of a run cancels the rest.
void areas::WebStop() { net::DropAllInFlight(); }
}  // namespace engine
