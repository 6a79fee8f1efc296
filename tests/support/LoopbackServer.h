#pragma once
// A real HTTP server on 127.0.0.1 with an ephemeral port, for tests of the web clients.
// Routes answer normally, with error statuses or garbage; a "held" route answers only when
// the test releases it (no sleeps); Stop() frees the port so that a later connection is
// refused. Every request is recorded (method, path, query, headers, body).
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackServer {
 public:
  struct Seen {
    std::string method, path, query, body;
    std::multimap<std::string, std::string> headers;
    std::string Header(const std::string& name) const {
      auto it = headers.find(name);
      return it == headers.end() ? std::string() : it->second;
    }
  };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer() {
    // One request per connection: Stop() then never waits for idle keep-alive connections.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      Seen s{req.method, req.path, Query(req), req.body, {}};
      for (const auto& h : req.headers) s.headers.emplace(h.first, h.second);
      Handler handler;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(std::move(s));
        cv_.notify_all();
        auto it = routes_.find(req.method + " " + req.path);
        if (it == routes_.end()) it = routes_.find("* " + req.path);
        if (it != routes_.end()) handler = it->second;
      }
      if (handler) {
        handler(req, res);
      } else {
        res.status = 404;
        res.set_content("no route", "text/plain");
      }
    };
    server_.Get(".*", record);
    server_.Post(".*", record);
    server_.Put(".*", record);
    server_.Delete(".*", record);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket already listens (connections queue); wait for the accept loop so Stop works.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() { Stop(); }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // method "*" matches any.
  void On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[method + " " + path] = std::move(handler);
  }
  void Reply(const std::string& method, const std::string& path, int status, std::string body) {
    On(method, path, [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "text/plain");
    });
  }
  // The route answers `body` once Release() is called (or the server stops).
  void Hold(const std::string& method, const std::string& path, std::string body) {
    On(method, path, [this, body](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++holding_;
      cv_.notify_all();
      cv_.wait(lock, [this] { return released_; });
      res.set_content(body, "text/plain");
    });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }
  // Waits until a held route is holding a request (returns false after `ms`).
  bool WaitHolding(int count = 1, int ms = 5000) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return holding_ >= count; });
  }
  std::vector<Seen> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  void Stop() {
    Release();
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }

 private:
  static std::string Query(const httplib::Request& req) {
    auto q = req.target.find('?');
    return q == std::string::npos ? std::string() : req.target.substr(q + 1);
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::map<std::string, Handler> routes_;
  std::vector<Seen> seen_;
  bool released_ = false;
  int holding_ = 0;
};

}  // namespace testsupport
