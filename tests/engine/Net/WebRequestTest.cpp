/*
 * Tests the frame-driven WebRequest and the blocking HttpClient against a local server with
 * canned, computed or held replies. A WebRequest is sent, its transfer runs in the background, and
 * it becomes done only when CompletePending runs, which Finish calls in a loop in place of the
 * frame loop. HttpClient::Send returns the whole outcome at once and needs no such step. Held
 * routes keep a request in flight until Release, so the tests can order events without sleeping.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Net/HttpClient.h"
#include "engine/Net/WebRequest.h"
#include "support/Gzip.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

using engine::net::HttpClient;
using engine::net::WebRequest;
using testsupport::LoopbackServer;

namespace {
// Waits for the back end without sleeping, completing requests as the frame loop would.
bool Finish(WebRequest& r) {
  // The bound turns a request that never completes, such as an aborted one, into a false result
  // after 50 rounds instead of a hang. A request that is already done returns at once.
  for (int i = 0; i < 50 && !r.IsDone(); ++i) {
    WebRequest::WaitForTransfers(200);
    WebRequest::CompletePending();
  }
  return r.IsDone();
}
HttpClient::Request GetOf(const std::string& url, long timeoutMs = 0) {
  HttpClient::Request r;
  r.url = url;
  r.timeoutMilliseconds = timeoutMs;
  return r;
}
}  // namespace

TEST(WebRequest, MethodsBodiesAndHeadersReachTheServer) {
  LoopbackServer server;
  server.On("*", "/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + "|" + req.body, "text/plain");
  });
  struct Case {
    std::shared_ptr<WebRequest> request;
    std::string method, body, contentType;
  };
  std::vector<Case> cases;
  cases.push_back({WebRequest::Get(server.Url("/echo?id=1")), "GET", "", ""});
  // Form values are percent-encoded, so the separators inside "a b&c=d" become %20, %26 and %3D
  // and cannot be mistaken for those between the fields.
  cases.push_back({WebRequest::Post(server.Url("/echo"), {{"data", "a b&c=d"}, {"n", "1"}}), "POST",
                   "data=a%20b%26c%3Dd&n=1", "application/x-www-form-urlencoded"});
  // An empty body must still go out as a POST with its content type.
  cases.push_back({WebRequest::Post(server.Url("/echo"), "", "application/json; charset=utf-8"), "POST", "",
                   "application/json; charset=utf-8"});
  cases.push_back({WebRequest::Put(server.Url("/echo"), R"({"event":{"name":"login"}})"), "PUT",
                   R"({"event":{"name":"login"}})", ""});
  cases[2].request->SetRequestHeader("User-Agent", "Boltmere/Test");
  int completions = 0;
  for (auto& c : cases) {
    // The callback refers to a local counter, which is declared outside the loop because
    // completions come only in the second loop.
    c.request->AddCompleted([&](engine::AsyncOperation*) { ++completions; });
    c.request->SendWebRequest();
    EXPECT_FALSE(c.request->IsDone());  // never completes inside the send
  }
  for (auto& c : cases) {
    ASSERT_TRUE(Finish(*c.request)) << c.method;
    EXPECT_EQ(c.request->GetResult(), WebRequest::Result::Success);
    EXPECT_EQ(c.request->GetResponseCode(), 200);
    EXPECT_EQ(c.request->GetText(), c.method + "|" + c.body);
    EXPECT_EQ(c.request->GetError(), "");
    EXPECT_EQ(c.request->GetDownloadProgress(), 1.0f);
  }
  // One callback for each request, although every Finish may complete others than its own, since
  // CompletePending is not tied to one request.
  EXPECT_EQ(completions, 4);
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 4u);
  int gets = 0;
  for (const auto& s : seen) {
    if (s.method == "GET") {
      ++gets;
      EXPECT_EQ(s.query, "id=1");
    }
  }
  EXPECT_EQ(gets, 1);
  // Starts at 1 because case 0, the GET, was checked above by its query.
  for (std::size_t i = 1; i < 4; ++i) {
    // Requests arrive in any order; find each by body and method.
    bool found = false;
    for (const auto& s : seen) {
      if (s.method == cases[i].method && s.body == cases[i].body &&
          s.Header("Content-Type") == cases[i].contentType) {
        found = true;
        // Only case 2 was given its own User-Agent.
        if (i == 2) {
          EXPECT_EQ(s.Header("User-Agent"), "Boltmere/Test");
        }
      }
    }
    EXPECT_TRUE(found) << cases[i].method << " " << cases[i].body;
  }
}

TEST(WebRequest, ErrorStatusRefusedConnectionAndTimeoutAreReportedAsFailures) {
  LoopbackServer server;
  server.Reply("GET", "/missing", 404, "nothing here");
  server.Reply("GET", "/broken", 500, "oops");
  server.Hold("GET", "/slow", "late");
  auto notFound = WebRequest::Get(server.Url("/missing"));
  auto broken = WebRequest::Get(server.Url("/broken"));
  auto slow = WebRequest::Get(server.Url("/slow"));
  // The server holds this answer until Release, which comes after the checks, so the timeout is
  // the only way the request can end.
  slow->SetTimeoutMilliseconds(300);
  for (auto* r : {&notFound, &broken, &slow}) (*r)->SendWebRequest();

  ASSERT_TRUE(Finish(*notFound));
  EXPECT_TRUE(notFound->IsHttpError());
  EXPECT_EQ(notFound->GetResponseCode(), 404);
  // For an HTTP error the message is the status line, while the reply body stays readable through
  // GetText.
  EXPECT_EQ(notFound->GetError(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(notFound->GetText(), "nothing here");
  ASSERT_TRUE(Finish(*broken));
  EXPECT_TRUE(broken->IsHttpError());
  EXPECT_EQ(broken->GetResponseCode(), 500);

  ASSERT_TRUE(Finish(*slow));
  EXPECT_TRUE(slow->IsNetworkError());
  EXPECT_NE(slow->GetError().find("timed out"), std::string::npos) << slow->GetError();
  server.Release();

  // The address is built while the server is up; after Stop nothing listens there and the
  // connection is refused.
  std::string refusedUrl = server.Url("/missing");
  server.Stop();
  auto refused = WebRequest::Get(refusedUrl);
  refused->SendWebRequest();
  ASSERT_TRUE(Finish(*refused));
  EXPECT_TRUE(refused->IsNetworkError());
  EXPECT_FALSE(refused->GetError().empty());
  // No reply came, so there is no status to report and the code stays 0.
  EXPECT_EQ(refused->GetResponseCode(), 0);
}

// A slow server holds nothing up: frames keep running (the completion step returns at once)
// and a second request to another route completes while the first waits.
TEST(WebRequest, SlowAnswerDoesNotBlockFramesOrOtherRequests) {
  LoopbackServer server;
  server.Hold("GET", "/slow", "finally");
  server.Reply("GET", "/fast", 200, "quick");
  auto slow = WebRequest::Get(server.Url("/slow"));
  slow->SendWebRequest();
  // Without this wait the fast request could be served before the slow one had even arrived, and
  // the test would show nothing.
  ASSERT_TRUE(server.WaitHolding());
  auto fast = WebRequest::Get(server.Url("/fast"));
  fast->SendWebRequest();
  ASSERT_TRUE(Finish(*fast));
  EXPECT_EQ(fast->GetText(), "quick");
  // Stands in for 100 frames; none of them may wait for the held answer or complete it.
  for (int frame = 0; frame < 100; ++frame) WebRequest::CompletePending();
  EXPECT_FALSE(slow->IsDone());
  server.Release();
  ASSERT_TRUE(Finish(*slow));
  EXPECT_EQ(slow->GetText(), "finally");
}

TEST(WebRequest, AbortedOrDroppedRequestsNeverCallBack) {
  LoopbackServer server;
  server.Hold("GET", "/slow", "late");
  int calls = 0;
  auto aborted = WebRequest::Get(server.Url("/slow"));
  aborted->AddCompleted([&](engine::AsyncOperation*) { ++calls; });
  aborted->SendWebRequest();
  {
    // The test's only pointer to this request goes at the end of the block, while the request is
    // still unanswered.
    auto dropped = WebRequest::Get(server.Url("/slow"));
    dropped->AddCompleted([&](engine::AsyncOperation*) { ++calls; });
    dropped->SendWebRequest();
  }
  // Waits for one held request, not two, as the dropped one may never reach the server.
  ASSERT_TRUE(server.WaitHolding(1));
  aborted->Abort();
  server.Release();
  // Sent after the release on the same route: once it completes, the server is answering again,
  // and the ten rounds below give late callbacks a chance to show up.
  auto marker = WebRequest::Get(server.Url("/slow"));
  marker->SendWebRequest();
  ASSERT_TRUE(Finish(*marker));
  for (int i = 0; i < 10; ++i) WebRequest::CompletePending();
  EXPECT_EQ(calls, 0);
  // Aborting is not completing: the request leaves the pending list but does not become done.
  EXPECT_FALSE(aborted->IsDone());
  EXPECT_EQ(WebRequest::Pending(), 0u);
}

// The end of a run aborts every request still in flight, however many there are: none calls
// back afterwards, even when its answer arrives, and none is left pending.
TEST(WebRequest, ShutdownAbortsEveryRequestInFlight) {
  for (int count : {1, 2, 5}) {
    SCOPED_TRACE(std::to_string(count) + " request(s) in flight");
    LoopbackServer server;
    server.Hold("GET", "/slow", "late");
    int calls = 0;
    // The requests and the counter live outside the world's block, so they can be inspected after
    // the run and a late callback would still have a valid counter.
    std::vector<std::shared_ptr<WebRequest>> requests;
    {
      testsupport::TestWorld world;
      for (int i = 0; i < count; ++i) {
        requests.push_back(WebRequest::Get(server.Url("/slow")));
        requests.back()->AddCompleted([&](engine::AsyncOperation*) { ++calls; });
        requests.back()->SendWebRequest();
      }
      // All of them must be at the server before the world ends, otherwise some would be aborted
      // without ever having been in flight there.
      ASSERT_TRUE(server.WaitHolding(count));
      EXPECT_EQ(WebRequest::Pending(), static_cast<std::size_t>(count));
    }  // the run ends here
    // Checked before Release, so the count can have dropped only through the shutdown and not
    // because answers came in.
    EXPECT_EQ(WebRequest::Pending(), 0u);
    server.Release();
    for (int i = 0; i < 10; ++i) {
      // The answers are free to arrive now; a request that was not really aborted would call back
      // in one of these rounds.
      WebRequest::WaitForTransfers(20);
      WebRequest::CompletePending();
    }
    EXPECT_EQ(calls, 0);
    for (const auto& r : requests) {
      EXPECT_TRUE(r->IsAborted());
      EXPECT_FALSE(r->IsDone());
    }
  }
}

TEST(WebRequest, ReadsFileUris) {
  auto path = std::filesystem::temp_directory_path() / "boltmere_webrequest_file.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the request reads it.
  std::ofstream(path) << "packaged data";
  auto r = WebRequest::Get("file://" + path.string());
  r->SendWebRequest();
  ASSERT_TRUE(Finish(*r));
  EXPECT_EQ(r->GetResult(), WebRequest::Result::Success);
  EXPECT_EQ(r->GetText(), "packaged data");
  // The same path now serves as the missing file, which is reported as a network error rather than
  // an HTTP status.
  std::filesystem::remove(path);
  auto missing = WebRequest::Get("file://" + path.string());
  missing->SendWebRequest();
  ASSERT_TRUE(Finish(*missing));
  EXPECT_TRUE(missing->IsNetworkError());
}

// A request's body cap counts the bytes as they arrive decoded: a reply at the cap is taken
// whole, one byte more fails the request as a network error, and a compressed reply far
// below the cap on the wire fails by what it inflates to (without ever holding all of it).
// The blocking client keeps the same cap.
TEST(WebRequest, ReplyBodyIsCappedOnItsDecodedBytes) {
  constexpr std::size_t cap = 1000;
  LoopbackServer server;
  auto body = [&](const std::string& path, std::string bytes, const char* encoding) {
    // The bytes are captured by copy because the handler runs after this helper has returned. The
    // encoding is a plain pointer, which is fine for the string literals and null passed below;
    // null sends no Content-Encoding header.
    server.On("GET", path, [bytes, encoding](const httplib::Request&, httplib::Response& res) {
      if (encoding) res.set_header("Content-Encoding", encoding);
      res.set_content(bytes, "application/octet-stream");
    });
  };
  body("/at", std::string(cap, 'a'), nullptr);
  body("/over", std::string(cap + 1, 'a'), nullptr);
  // "country" has 7 characters, so 100 repeats decode to the 700 bytes the table expects.
  body("/small-gzip", testsupport::Gzip("country", 100), "gzip");
  // 1 << 16 is 65536 bytes, and 512 repeats of it make 33554432, the 32 MiB that the last check
  // expects as 32u << 20.
  const std::string bomb = testsupport::Gzip(std::string(1 << 16, '\0'), 512);  // 32 MiB inflated
  ASSERT_LT(bomb.size(), 64u * 1024);
  body("/bomb", bomb, "gzip");
  struct Case {
    const char* path;
    bool ok;
    std::size_t length;
  };
  // A reply over the cap leaves length 0: the part that had already arrived is not handed out.
  const Case cases[] = {{"/at", true, cap}, {"/over", false, 0}, {"/small-gzip", true, 700}, {"/bomb", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = WebRequest::Get(server.Url(c.path));
    r->SetMaxBodyBytes(cap);
    r->SendWebRequest();
    ASSERT_TRUE(Finish(*r));
    EXPECT_EQ(r->GetResult(), c.ok ? WebRequest::Result::Success : WebRequest::Result::ConnectionError);
    EXPECT_EQ(r->GetText().size(), c.length);
    EXPECT_EQ(r->GetError(), c.ok ? "" : "reply body larger than 1000 bytes");

    HttpClient::Request blocking = GetOf(server.Url(c.path));
    blocking.maxBodyBytes = cap;
    auto res = HttpClient::Send(blocking);
    EXPECT_EQ(res.ok, c.ok);
    // All four routes answer with a success status, so here a failure can only be the cap, and ok
    // and networkError are opposites.
    EXPECT_EQ(res.networkError, !c.ok);
    EXPECT_EQ(res.body.size(), c.length);
  }
  // Without a cap the compressed reply is taken whole, decoded.
  auto whole = WebRequest::Get(server.Url("/bomb"));
  whole->SendWebRequest();
  ASSERT_TRUE(Finish(*whole));
  EXPECT_EQ(whole->GetText().size(), 32u << 20);
}

TEST(HttpClient, BlockingRequestsWithStatusAndErrors) {
  LoopbackServer server;
  // The handler answers "1" only if the content type arrived intact, so the reply body proves what
  // the server saw.
  server.On("PUT", "/event/", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") == "application/json" ? "1" : "0", "text/plain");
  });
  server.Reply("GET", "/gone", 410, "gone");
  server.Hold("GET", "/slow", "late");
  HttpClient::Request put;
  put.method = "PUT";
  put.url = server.Url("/event/");
  put.contentType = "application/json";
  put.body = "{}";
  put.userAgent = "Boltmere";
  auto ok = HttpClient::Send(put);
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "1");
  // Send has returned and nothing else was sent so far, so the last recorded request is this PUT.
  EXPECT_EQ(server.Requests().back().Header("User-Agent"), "Boltmere");

  auto gone = HttpClient::Send(GetOf(server.Url("/gone")));
  EXPECT_FALSE(gone.ok);
  // The server did answer, so a 410 clears ok without counting as a network error.
  EXPECT_FALSE(gone.networkError);
  EXPECT_EQ(gone.status, 410);
  EXPECT_EQ(gone.body, "gone");

  // Blocks this thread until the 200 ms timeout, as the answer is released only afterwards.
  auto late = HttpClient::Send(GetOf(server.Url("/slow"), 200));
  EXPECT_TRUE(late.networkError);
  server.Release();
  std::string url = server.Url("/gone");
  server.Stop();
  auto refused = HttpClient::Send(GetOf(url));
  EXPECT_TRUE(refused.networkError);
  EXPECT_FALSE(refused.error.empty());
}

TEST(HttpClient, ConnectionLimitPerHostQueuesCallsFromSeveralThreads) {
  LoopbackServer server;
  // now counts the handlers currently inside, most keeps the highest count ever seen.
  std::atomic<int> now{0}, most{0};
  std::mutex gate;
  std::condition_variable cv;
  bool open = false;
  server.On("GET", "/slot", [&](const httplib::Request&, httplib::Response& res) {
    int n = ++now;
    int seen = most.load();
    // Raises most to n without a lock. A failed exchange reloads seen, so the loop ends either
    // when n is stored or when another thread has stored at least as much.
    while (n > seen && !most.compare_exchange_weak(seen, n)) {
    }
    {
      std::unique_lock<std::mutex> lock(gate);
      // The condition is checked under the lock, so a spurious wakeup does not let a handler out,
      // and one that arrives after the opening does not wait.
      cv.wait(lock, [&] { return open; });
    }
    --now;
    res.set_content("ok", "text/plain");
  });
  // Set before the threads start, and keyed by host and port, so it covers all calls to this
  // server.
  HttpClient::SetConnectionLimit("127.0.0.1:" + std::to_string(server.Port()), 1);
  std::vector<std::thread> callers;
  std::atomic<int> ok{0};
  for (int i = 0; i < 3; ++i) {
    callers.emplace_back([&] { ok += HttpClient::Send(GetOf(server.Url("/slot"))).ok ? 1 : 0; });
  }
  // The first call gets in; for a while no second one may join it (without the limit all
  // three would be inside at once, held by the gate).
  while (now.load() == 0) std::this_thread::yield();
  // The watch lasts 200 ms but stops early once a second handler gets in, which the check below
  // then reports.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < until && now.load() < 2) std::this_thread::yield();
  EXPECT_EQ(now.load(), 1);
  {
    // Changing the flag under the lock prevents a handler from testing it, missing the
    // notification and then sleeping for good.
    std::lock_guard<std::mutex> lock(gate);
    open = true;
  }
  cv.notify_all();
  // The threads use locals by reference, and ok is final only once all three have returned.
  for (auto& t : callers) t.join();
  EXPECT_EQ(ok.load(), 3);
  EXPECT_EQ(most.load(), 1);
  // The limit is static state, so the 1 set above is put back to 0 after the last call.
  HttpClient::SetConnectionLimit("127.0.0.1:" + std::to_string(server.Port()), 0);
}
