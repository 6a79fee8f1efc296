/*
 * Runs the transfers on one thread around a libcurl multi handle. Submit queues a job and starts
 * the thread if none is running; Run takes the queue over, drives the transfers and puts each
 * ended job on finished_, where TakeFinished collects it. The mutex guards both queues, the count
 * and the stop flag, but is not held while curl transfers data. The multi handle is created before
 * the thread starts and cleaned up only after it is joined.
 */
#include "engine/Net/WebWorker.h"

#include <curl/curl.h>

#include <map>

#include "engine/Net/CurlGlobal.h"
#include "engine/Net/CurlTransfer.h"

namespace engine::net {

namespace {
// What a running transfer needs beside its easy handle. The header list must outlive the transfer,
// since curl keeps only the pointer, and it is freed by hand.
struct Active {
  std::shared_ptr<WebJob> job;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
};
}  // namespace

WebWorker& WebWorker::Shared() {
  static WebWorker worker;
  return worker;
}

WebWorker::~WebWorker() { Shutdown(); }

void WebWorker::Submit(std::shared_ptr<WebJob> job) {
  std::lock_guard<std::mutex> lock(mutex_);
  incoming_.push_back(std::move(job));
  // Counts the job until TakeFinished pops it, or until a shutdown drops it from incoming_ or from
  // the running set.
  ++inFlight_;
  // Not joinable means never started or already joined by Shutdown, so a later submission gets a
  // fresh multi handle and thread.
  if (!thread_.joinable()) {
    CurlGlobal::Ensure();
    stop_ = false;
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
  } else if (multi_) {
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
}

void WebWorker::Cancel(const std::shared_ptr<WebJob>& job) {
  if (!job) return;
  // Set before the wake-up, so the woken loop finds the flag.
  job->cancelled.store(true);
  std::lock_guard<std::mutex> lock(mutex_);
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::vector<std::shared_ptr<WebJob>> WebWorker::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::shared_ptr<WebJob>> out;
  while (!finished_.empty()) {
    auto job = std::move(finished_.front());
    finished_.pop_front();
    --inFlight_;
    // Cancelled jobs also pass through finished_, which keeps the count right; they are filtered
    // out here, even when cancelled after finishing.
    if (!job->cancelled.load()) out.push_back(std::move(job));
  }
  return out;
}

bool WebWorker::WaitForFinished(std::chrono::milliseconds max) {
  std::unique_lock<std::mutex> lock(mutex_);
  return finishedCv_.wait_for(lock, max, [this] { return !finished_.empty(); });
}

std::size_t WebWorker::InFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

void WebWorker::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) return;
    stop_ = true;
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
  // Joined without the lock, because Run takes the mutex to see stop_ and again on its way out.
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = nullptr;
  // Jobs Run never picked up; it has already subtracted the ones it was running.
  inFlight_ -= incoming_.size();
  incoming_.clear();
}

void WebWorker::Run() {
  CURLM* multi;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    multi = static_cast<CURLM*>(multi_);
  }
  // Heap entries: the error buffer must stay put for the transfer's life.
  std::map<CURL*, std::unique_ptr<Active>> active;
  auto finish = [&](CURL* easy, std::shared_ptr<WebJob> job) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(std::move(job));
    finishedCv_.notify_all();
  };
  for (;;) {
    std::deque<std::shared_ptr<WebJob>> fresh;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) break;
      fresh.swap(incoming_);
    }
    for (auto& job : fresh) {
      auto entry = std::make_unique<Active>();
      entry->job = job;
      void* headers = nullptr;
      CURL* easy = static_cast<CURL*>(CurlTransfer::Make(*job, &headers, entry->error));
      // No handle means nothing for curl to report, so the job is finished here as a connection
      // error instead of staying pending.
      if (!easy) {
        job->outcome = WebJob::Outcome::ConnectionError;
        job->error = "cannot create transfer";
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(job);
        finishedCv_.notify_all();
        continue;
      }
      entry->headers = static_cast<curl_slist*>(headers);
      active[easy] = std::move(entry);
      curl_multi_add_handle(multi, easy);
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      auto it = active.find(easy);
      if (it == active.end()) continue;
      // Results are read from the easy handle, so this comes before finish cleans it up.
      CurlTransfer::Finish(*it->second->job, easy, msg->data.result, it->second->error);
      // Detach the handle before its entry goes: removing it may still write the error buffer.
      finish(easy, std::move(it->second->job));
      curl_slist_free_all(it->second->headers);
      active.erase(it);
    }
    // Cancelled transfers are dropped here; their progress callback also stops them.
    for (auto it = active.begin(); it != active.end();) {
      if (it->second->job->cancelled.load()) {
        finish(it->first, std::move(it->second->job));
        curl_slist_free_all(it->second->headers);
        it = active.erase(it);
      } else {
        ++it;
      }
    }
    // Sleeps until there is socket activity, a wake-up or the time limit. A wake-up sent before
    // the poll begins makes it return at once, so a job queued in between does not wait.
    curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
  }
  for (auto& [easy, a] : active) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(a->headers);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // These jobs never reach finished_, so no later TakeFinished would count them down.
  inFlight_ -= active.size();
}

}  // namespace engine::net
