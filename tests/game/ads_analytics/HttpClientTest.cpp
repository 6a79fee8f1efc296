/*
 * Drives the shared HttpClient against loopback servers and checks what reaches its callbacks, the
 * wire and the log. A request only starts inside the call; its callback runs while Settle steps
 * frames, so each test queues its requests, settles, and then reads the collected results. The
 * fixture supplies the server, the started world and the client to each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/ads_analytics/ads_server/HttpClient.h"
#include "support/LogCapture.h"
#include "tests/game/ads_analytics/ServerTestSupport.h"

using kelvo::HttpClient;

namespace {

// Visit hands over name before count, and the JSON in the form test has its members in that same
// order.
struct Item {
  std::string name;
  int count = 0;
  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("count", count);
  }
};

class HttpClientTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a world that did not start.
  void SetUp() override { ASSERT_TRUE(world.Started()); }
  testsupport::LoopbackServer server;
  testsupport::TestWorld world;
  HttpClient* client = HttpClient::instance();
};

}  // namespace

// Errors come through the same callback as replies: a refused connection and an error status
// each call back once with the error text (never the error page's body) and log the address.
TEST_F(HttpClientTest, FailedGetPassesTheErrorTextOnce) {
  server.Reply("GET", "/missing", 404, "the page body");
  // Starting a server and stopping it again gives an address with nobody listening, so the
  // connection is refused.
  testsupport::LoopbackServer down;
  const std::string refused = down.Url("/x");
  down.Stop();

  for (const std::string& url : {server.Url("/missing"), refused}) {
    testsupport::LogCapture log;
    std::vector<std::string> got;
    client->Get(url, 0, HttpClient::TextCallback([&](const std::string& text) { got.push_back(text); }));
    EXPECT_TRUE(got.empty());  // never inside the call
    servertest::Settle(world);
    ASSERT_EQ(got.size(), 1u) << url;
    EXPECT_NE(got[0], "the page body");
    EXPECT_FALSE(got[0].empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "HttpClient Error: " + got[0] + " by " + url));
  }
}

// The form POST sends one field "data" with the record's JSON; the JSON "Post" is a PUT of the
// raw text and calls back only on success.
TEST_F(HttpClientTest, FormPostAndJsonPut) {
  server.Reply("POST", "/form", 200, "posted");
  server.Reply("PUT", "/json", 200, "put");
  server.Reply("PUT", "/broken", 500, "no");
  std::vector<std::string> got;
  // All three requests share this recorder, so exactly two entries mean that the failed PUT did
  // not call back.
  HttpClient::TextCallback record([&](const std::string& text) { got.push_back(text); });

  client->Post(server.Url("/form"), Item{"a b&c", 3}, record);
  client->Post(server.Url("/json"), std::string("{\"k\":1}"), record);
  testsupport::LogCapture log;
  client->Post(server.Url("/broken"), std::string("{}"), record);
  servertest::Settle(world);

  EXPECT_EQ(got.size(), 2u);
  auto form = servertest::At(server, "/form");
  ASSERT_EQ(form.size(), 1u);
  // The JSON {"name":"a b&c","count":3} percent-encoded: the space becomes %20, not a plus sign,
  // and the & becomes %26, so it cannot split the form field.
  EXPECT_EQ(form[0].body, "data=%7B%22name%22%3A%22a%20b%26c%22%2C%22count%22%3A3%7D");
  auto put = servertest::At(server, "/json");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].method, "PUT");
  EXPECT_EQ(put[0].body, "{\"k\":1}");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "HttpClient PostJson Error: "));
  EXPECT_EQ(std::count(got.begin(), got.end(), "no"), 0);
}

TEST_F(HttpClientTest, TypedRepliesWithTheTextFallback) {
  struct Case {
    const char* reply;
    int ecode;
    const char* message;
    std::optional<Item> value;
  };
  // With a nonzero ecode the data moves into the message, an object as its raw JSON and a string
  // without quotes, and the record stays default. Text that is not JSON arrives as code 0 with an
  // empty message and a default record. Each row needs a value, since the check dereferences it
  // untested.
  const Case cases[] = {
      {R"({"ecode":0,"data":{"name":"gun","count":2}})", 0, "", Item{"gun", 2}},
      {R"({"ecode":7,"data":{"name":"gun","count":2}})", 7, R"({"name":"gun","count":2})", Item{}},
      {R"({"ecode":3,"data":"banned"})", 3, "banned", Item{}},
      {"not json", 0, "", Item{}},
  };
  for (const Case& c : cases) {
    server.Reply("GET", "/typed", 200, c.reply);
    std::vector<std::string> got;
    client->Get<Item>(
        server.Url("/typed"), 0,
        HttpClient::TypedCallback<Item>([&](std::int32_t code, const std::string& msg, const Item& v) {
          got.push_back(std::to_string(code) + "|" + msg + "|" + v.name + "|" + std::to_string(v.count));
        }));
    servertest::Settle(world);
    ASSERT_EQ(got.size(), 1u) << c.reply;
    // Joined with bars, the first row reads 0||gun|2 and the third 3|banned||0.
    EXPECT_EQ(got[0], std::to_string(c.ecode) + "|" + c.message + "|" + c.value->name + "|" +
                          std::to_string(c.value->count))
        << c.reply;
  }
}
