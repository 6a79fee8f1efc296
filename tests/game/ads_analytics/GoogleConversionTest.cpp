#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/Net/WebRequest.h"
#include "engine/App/Application.h"
#include "engine/Sdk/AdvertisingId.h"
#include "game/ads_analytics/analytics/GoogleConversion.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/SdkHarness.h"
#include "support/TestWorld.h"

using engine::LogType;
using kelvo::GoogleConversion;

namespace {

constexpr const char* kPath = "/pagead/conversion/app/1.0";
constexpr const char* kCrossPath = "/pagead/conversion/app/1.0/cross_network";
constexpr const char* kToken = "Hw2Ns8Lq-Tz4YpVc1XmRkE";

struct Answer {
  bool attributed;
  std::string reply;
};

testsupport::TestWorld::Config ConfigFor(int port) {
  testsupport::TestWorld::Config config;
  config.overrides = {"net.hosts.CONVERSION=127.0.0.1:" + std::to_string(port),
                      "net.schemes.CONVERSION=http"};
  return config;
}

// Frames until `done` holds (web answers complete at a frame's async step), then a few more
// so that late or repeated answers would show.
void RunFrames(testsupport::TestWorld& world, const std::function<bool()>& done) {
  for (int i = 0; i < 300 && !done(); ++i) {
    engine::net::WebRequest::WaitForTransfers(20);
    world.Step(1);
  }
  for (int i = 0; i < 20; ++i) {
    engine::net::WebRequest::WaitForTransfers(5);
    world.Step(1);
  }
}

// The value of the query's last field, `name`.
std::string LastField(const std::string& query, const std::string& name) {
  const std::string key = "&" + name + "=";
  const auto at = query.rfind(key);
  return at == std::string::npos ? "<absent>" : query.substr(at + key.size());
}

// Whole seconds of the test clock's start, a point and six digits.
bool IsTimestamp(const std::string& text) {
  const std::string seconds = "1767225600.";
  if (text.size() != seconds.size() + 6 || text.compare(0, seconds.size(), seconds) != 0) return false;
  for (std::size_t i = seconds.size(); i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

// The conversion request: POST with the query fields in order, values percent-encoded,
// the Java helper's user agent, the JSON content type and an empty body. Each reply kind
// decides whether the caller hears back (once at most) and whether the cross-network
// request follows (only when attributed).
TEST(GoogleConversion, ConversionRequestAndReplies) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool trackingEnabled;
    bool calledBack;
    bool attributed;
    const char* logged;  // an error line that must appear (null: none)
  };
  const std::vector<Case> cases = {
      {"attributed", 200, R"({"attributed":true,"errors":[],"ad_events":[{"kind":1}]})", true, true, true,
       nullptr},
      {"not attributed with an error", 200, R"({"attributed":false,"errors":["x"]})", false, true, false,
       "Google Conversion Respond Error: x"},
      {"errors null", 200, R"({"attributed":true,"errors":null})", true, true, true, nullptr},
      {"two errors", 200, R"({"attributed":false,"errors":["a","b"]})", true, true, false,
       "Google Conversion Respond Error: a,b"},
      {"server error", 500, "oops", true, false, false,
       "GoogleConversion Request Conversion Error: HTTP/1.1 500"},
      {"bad request", 400, R"({"attributed":true})", true, false, false,
       "GoogleConversion Request Conversion Error: HTTP/1.1 400"},
      {"garbage", 200, "<html>busy</html>", true, false, false,
       "GoogleConversion: the reply is not a conversion record"},
      {"empty reply", 200, "", true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LoopbackServer server;
    server.Reply("POST", kPath, c.status, c.body);
    server.Reply("POST", kCrossPath, 200, "cross ok");
    testsupport::TestWorld world(ConfigFor(server.Port()));
    testsupport::SdkHarness sdk;
    engine::sdk::AdvertisingId::GetScript().id = "38400000-8cf0 11bd&x";
    engine::sdk::AdvertisingId::GetScript().trackingEnabled = c.trackingEnabled;
    testsupport::LogCapture log;

    std::vector<Answer> answers;
    GoogleConversion::Check([&](bool attributed, const std::string& reply) {
      answers.push_back({attributed, reply});
    });
    const std::size_t expectedRequests = c.attributed ? 2 : 1;
    RunFrames(world, [&] {
      return server.Requests().size() >= expectedRequests && (!c.calledBack || !answers.empty());
    });

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), expectedRequests) << log.Text();
    const auto& first = seen[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, kPath);
    EXPECT_EQ(first.body, "");
    EXPECT_EQ(first.Header("User-Agent"), "Dalvik/2.1.0 (Linux; U; Android 11; Boltmere Phone 1)");
    EXPECT_EQ(first.Header("Content-Type"), "application/json; charset=utf-8");
    const std::string version = engine::Application::GetVersion();
    const std::string prefix = std::string("dev_token=") + kToken +
                               "&link_id=3F8A0C6D92E5B147D0C8F2A69B3E7154&app_event_type=first_open"
                               "&rdid=38400000-8cf0%2011bd%26x&id_type=advertisingid&lat=" +
                               (c.trackingEnabled ? "0" : "1") + "&app_version=" + version +
                               "&os_version=11&sdk_version=" + version + "&timestamp=";
    ASSERT_EQ(first.query.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(IsTimestamp(LastField(first.query, "timestamp"))) << first.query;
    if (c.attributed) {
      EXPECT_EQ(seen[1].path, kCrossPath);
      EXPECT_EQ(seen[1].query, first.query);
      EXPECT_TRUE(log.Contains(LogType::Info, "Crossnetwork success cross ok"));
    }

    if (c.calledBack) {
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(answers[0].attributed, c.attributed);
      EXPECT_EQ(answers[0].reply, c.body);
    } else {
      EXPECT_TRUE(answers.empty());
    }
    if (c.logged) {
      EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << log.Text();
    } else if (c.status == 200) {
      EXPECT_EQ(log.Count(LogType::Error), 0) << log.Text();
    }

    // The developer token is in no line; the line of the sent request leaves it out.
    EXPECT_EQ(log.Text().find(kToken), std::string::npos);
    EXPECT_TRUE(log.Contains(LogType::Info, "GoogleConversion send http://127.0.0.1:"));
    EXPECT_FALSE(log.Contains(LogType::Info, "dev_token"));
  }
}

// A failing cross-network request is logged as an error; the caller still heard back once.
TEST(GoogleConversion, CrossNetworkFailureIsLoggedAsAnError) {
  testsupport::LoopbackServer server;
  server.Reply("POST", kPath, 200, R"({"attributed":true})");
  server.Reply("POST", kCrossPath, 503, "down");
  testsupport::TestWorld world(ConfigFor(server.Port()));
  testsupport::SdkHarness sdk;
  testsupport::LogCapture log;
  int answers = 0;
  GoogleConversion::Check([&](bool, const std::string&) { ++answers; });
  RunFrames(world, [&] { return log.Contains(LogType::Error, "Crossnetwork error: HTTP/1.1 503"); });
  EXPECT_TRUE(log.Contains(LogType::Error, "Crossnetwork error: HTTP/1.1 503")) << log.Text();
  EXPECT_FALSE(log.Contains(LogType::Info, "Crossnetwork success"));
  EXPECT_EQ(answers, 1);
}

// Nothing answers when the server is down, the platform has no advertising id, the id
// request fails, or no host is set.
TEST(GoogleConversion, NoAnswerWithoutServerOrAdvertisingId) {
  struct Case {
    const char* what;
    bool serverUp;
    bool hostSet;
    bool adidSupported;
    std::string adidError;
    LogType type;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"refused connection", false, true, true, "", LogType::Error,
       "GoogleConversion Request Conversion Error: "},
      {"no advertising id", true, true, false, "", LogType::Error,
       "This platform Android not support adid or idfa"},
      {"id request error", true, true, true, "no service", LogType::Error,
       "GoogleConversion check request adid error: no service"},
      {"no host", true, false, true, "", LogType::Warning, "no host is set for the app-conversion API"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LoopbackServer server;
    server.Reply("POST", kPath, 200, R"({"attributed":true})");
    const int port = server.Port();
    if (!c.serverUp) server.Stop();
    testsupport::TestWorld world(c.hostSet ? ConfigFor(port) : testsupport::TestWorld::Config{});
    testsupport::SdkHarness sdk;
    engine::sdk::AdvertisingId::GetScript().supported = c.adidSupported;
    engine::sdk::AdvertisingId::GetScript().error = c.adidError;
    testsupport::LogCapture log;
    int answers = 0;
    GoogleConversion::Check([&](bool, const std::string&) { ++answers; });
    RunFrames(world, [&] { return log.Contains(c.type, c.logged); });
    EXPECT_TRUE(log.Contains(c.type, c.logged)) << log.Text();
    EXPECT_EQ(answers, 0);
    if (c.serverUp) {
      EXPECT_TRUE(server.Requests().empty());
    }
  }
}

// A server that takes the request and never answers: the check ends with the game's HTTP
// client's time-out as a logged error, in bounded time, and the caller hears nothing.
TEST(GoogleConversion, ServerThatNeverAnswersTimesOut) {
  testsupport::LoopbackServer server;
  server.Hold("POST", kPath, R"({"attributed":true})");
  auto config = ConfigFor(server.Port());
  config.overrides.push_back("net.httpClient.timeoutSeconds=1");
  testsupport::TestWorld world(config);
  testsupport::SdkHarness sdk;
  testsupport::LogCapture log;
  int answers = 0;
  const auto start = std::chrono::steady_clock::now();
  GoogleConversion::Check([&](bool, const std::string&) { ++answers; });
  RunFrames(world, [&] { return log.Contains(LogType::Error, "GoogleConversion Request Conversion Error: "); });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(log.Contains(LogType::Error, "GoogleConversion Request Conversion Error: ")) << log.Text();
  EXPECT_TRUE(log.Contains(LogType::Error, "timed out")) << log.Text();
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(server.Requests().size(), 1u);  // taken by the server, held unanswered
  server.Release();
}
