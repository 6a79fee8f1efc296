/*
 * Sends the login and tick events to a loopback server and checks both the log line chosen by the
 * reply and the exact body sent. The reply cases run first while the server gathers their
 * requests; the bodies are then compared together. A second test covers a world with no event
 * host.
 */
#include <gtest/gtest.h>

#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/ads_server/KTSEvent.h"
#include "game/core/kelvo/Utils.h"
#include "support/LogCapture.h"
#include "tests/game/ads_analytics/ServerTestSupport.h"

// The PUT body is one object "event" holding the record's seven members in order, compact.
TEST(KTSEvent, LoginAndTickPutTheirRecordAndReadTheReply) {
  testsupport::LoopbackServer server;
  testsupport::TestWorld::Config config;
  config.overrides = servertest::Hosts({{"EVT", &server}});
  testsupport::TestWorld world(config);
  ASSERT_TRUE(world.Started());
  engine::PlayerPrefs::SetString(kelvo::GMS::UID_KEY, "0123456789abcdef01234567");
  // Bodies are compared with this exact text, so the match holds only while Utils::timestamp()
  // gives the same value for all the events.
  const std::string created = std::to_string(kelvo::Utils::timestamp());

  struct Case {
    const char* reply;
    bool success;
  };
  // Only the exact text 1 counts as success; a trailing space already makes it an error. Each row
  // sends two events, hence counts of 2 or 0.
  const Case cases[] = {{"1", true}, {"0", false}, {"", false}, {"1 ", false}};
  for (const Case& c : cases) {
    server.Reply("PUT", "/event/", 200, c.reply);
    testsupport::LogCapture log;
    kelvo::KTSEvent::LogLogin();
    kelvo::KTSEvent::LogTickEvent();
    servertest::Settle(world);
    EXPECT_EQ(log.Count(engine::LogType::Info, "KTSEvent Report success"), c.success ? 2 : 0) << c.reply;
    EXPECT_EQ(log.Count(engine::LogType::Error, std::string("KTSEvent Report error: ") + c.reply),
              c.success ? 0 : 2)
        << c.reply;
  }

  // Starts with the quote that closes the event's name and ends with the braces of the inner and
  // outer objects, so a prefix up to login or tick completes the body.
  const std::string rest = R"(","uid":"0123456789abcdef01234567","uid_field":"cuid","app_name":"Boltmere",)"
                           R"("phone_platform":"android","version":")" +
                           engine::Application::GetVersion() + R"(","created":)" + created + "}}";
  int logins = 0, ticks = 0;
  for (const auto& put : servertest::At(server, "/event/")) {
    EXPECT_EQ(put.method, "PUT");
    if (put.body == R"({"event":{"name":"login)" + rest) ++logins;
    if (put.body == R"({"event":{"name":"tick)" + rest) ++ticks;
  }
  // Four reply cases with one login each; a body differing in one character would lower the count.
  EXPECT_EQ(logins, 4);
  EXPECT_EQ(ticks, 4);
}

TEST(KTSEvent, NoHostSendsNothing) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  kelvo::KTSEvent::LogLogin();
  // With nothing in flight, Settle just steps one frame.
  servertest::Settle(world);
  EXPECT_EQ(engine::net::WebRequest::Pending(), 0u);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}
