// The request layer: URL codec, query building, the blocking client against a loopback
// server (URL or body, retries, the "???" prefix) and the request counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/data/LocalIOManager.h"
#include "game/loading/HttpRequest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestWorld.h"

using namespace KT::Network;

namespace {

// Returns its text untouched, so a test decides the exact bytes that the request then wraps and
// encodes.
struct Payload : BaseRequestParam {
  std::string text;
  explicit Payload(std::string t) : text(std::move(t)) {}
  std::string generatePara() const override { return text; }
};

// Input is UTF-8 and is escaped by code point, not by byte: the two bytes C3 A9 are U+00E9 and
// give one "%u00e9". ASCII outside the kept set gets two lowercase hex digits, and a space becomes
// "+".
TEST(RequestLayer, UrlCodec) {
  struct Case { std::string in, out; };
  for (const Case& c : {Case{"a b", "a+b"}, Case{"\xC3\xA9", "%u00e9"}, Case{"~", "%7e"}, Case{"A-z_0.!'()*", "A-z_0.!'()*"}, Case{"#/", "%23%2f"},
                        Case{"\xE4\xB8\xAD", "%u4e2d"}, Case{"&=?", "%26%3d%3f"}, Case{"", ""}})
    EXPECT_EQ(HttpUtil::UrlEncodeUnicode(c.in), c.out) << c.in;
  // Null stays null, distinct from the empty string, which encodes to an empty string.
  EXPECT_EQ(HttpUtil::UrlEncodeUnicode(std::nullopt), std::nullopt);
  std::string out;
  // With false as the last argument this character throws, although the string encoder above
  // writes the same one as "%u4e2d".
  EXPECT_THROW(HttpUtil::UrlEncodeChar(0x4e2d, out, false), std::out_of_range);

  auto [base, pairs] = HttpUtil::ParseUrl(std::string("https://h/p?a=1&b=two&c="));
  EXPECT_EQ(base, "https://h/p");
  // "c=" has no value and yields no pair; the others keep their order in the URL.
  EXPECT_EQ(pairs, (NameValueCollection{{"a", "1"}, {"b", "two"}}));
  EXPECT_EQ(HttpUtil::ParseUrl(std::string("https://h/p")).first, "https://h/p");
  EXPECT_THROW(HttpUtil::ParseUrl(std::nullopt), std::invalid_argument);
  EXPECT_THROW(HttpUtil::ParseParameter(std::nullopt), std::invalid_argument);
}

TEST(RequestLayer, QueryCarriesEncodedPayloadAndCheckToken) {
  testsupport::TestWorld world;
  HttpRequest req(7, 3, "android", "");
  req.appendPara(std::make_shared<Payload>(R"({"name":"a b&c"})"));
  EXPECT_EQ(req.paramToJson(), R"({"name":"a b&c"})");
  EXPECT_FALSE(req.setParameter("data", std::string("again"))) << "a key is set once";
  // A null value is refused and adds no key, so the query below still has eight pairs.
  EXPECT_FALSE(req.setParameter("x", std::nullopt));

  const std::string q = req.toJson(nullptr);
  auto pairs = HttpUtil::ParseParameter(q);
  // Stops the test here on a wrong count, because the checks below index up to pairs[7].
  ASSERT_EQ(pairs.size(), 8u) << q;
  const std::vector<std::string> keys{"act", "no", "v", "crc", "upf", "rv", "cache", "data"};
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(pairs[i].first, keys[i]);
  EXPECT_EQ(pairs[0].second, "7");
  EXPECT_EQ(pairs[1].second, "1");
  // The payload is sent as an array, hence the added %5b and %5d. Parsing leaves values encoded,
  // and the payload's own "&" travels as %26, so it does not split the pair.
  EXPECT_EQ(pairs[7].second, "%5b%7b%22name%22%3a%22a+b%26c%22%7d%5d");
  EXPECT_EQ(pairs[3].second.size(), HashHttpRequest::TokenLength);
  // The token covers the data in its encoded form, together with the act, version, request number
  // and platform. Changing only the number from 1 to 2 makes it fail.
  EXPECT_TRUE(HashHttpRequest::Verify(pairs[3].second, "7", "3", pairs[7].second, "1", "android"));
  EXPECT_FALSE(HashHttpRequest::Verify(pairs[3].second, "7", "3", pairs[7].second, "2", "android"));
}

TEST(RequestLayer, CountersWrapAndStartAtOne) {
  testsupport::TestWorld world;
  HttpData_Completeness counters(nullptr);
  HttpRequest req(5, 1, "p", "");
  EXPECT_EQ(counters.getHttpRequestNo(req), 1);
  // The read above already counts as 1, so these 9997 increments reach 9998. The next one wraps to
  // 0, and 9999 never appears.
  for (int i = 1; i < 9998; ++i) counters.incHttpRequestNo(req);
  EXPECT_EQ(counters.getHttpRequestNo(req), 9998);
  counters.incHttpRequestNo(req);
  EXPECT_EQ(counters.getHttpRequestNo(req), 0);
  HttpRequest other(6, 1, "p", "");
  // Without a read first, the first increment gives 1, not 2. Each act has its own count,
  // untouched by the wrap of act 5.
  counters.incHttpRequestNo(other);
  EXPECT_EQ(counters.getHttpRequestNo(other), 1);
}

TEST(RequestLayer, CountersKeptEncipheredInAccountFolder) {
  testsupport::TestWorld world;
  KT::Data::LocalIOManager store(world.DataPath().string());
  HttpRequest req(42, 1, "p", "");
  {
    HttpData_Completeness counters(&store);
    counters.incHttpRequestNo(req);
    counters.incHttpRequestNo(req);
    EXPECT_FALSE(counters.save()) << "no account folder chosen: not kept";
  }
  const std::filesystem::path account = world.DataPath() / "account";
  std::filesystem::create_directories(account);
  store.AccountPath(account.string());
  {
    HttpData_Completeness counters(&store);
    // The two increments of the first block were not saved, so the 2 read back at the end comes
    // from this block alone.
    EXPECT_TRUE(counters.Numbers().empty());
    counters.incHttpRequestNo(req);
    counters.incHttpRequestNo(req);
    ASSERT_TRUE(counters.save());
  }
  std::ifstream in(account / "htn.bin");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file would pass the search below without proving anything.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("httpNo"), std::string::npos) << "enciphered on disk";
  // A new instance starts from the stored file, which shows that the enciphered text can be read
  // back.
  HttpData_Completeness again(&store);
  EXPECT_EQ(again.getHttpRequestNo(req), 2);
}

TEST(RequestLayer, ClientUrlOrBodyRetryAndPrefix) {
  testsupport::TestWorld world;
  testsupport::LoopbackServer server;
  server.On("POST", "/api", [](const httplib::Request&, httplib::Response& res) { res.set_content("???hello", "text/plain"); });
  HttpClient& client = HttpClient::getInstance();
  // The client is a shared instance, so this short pause stays set after the test ends.
  client.retryPauseMs = 1;

  // The two lengths sit on either side of the limit: 1024 characters still go into the URL, 1025
  // move to the body.
  const std::string p1024(1024, 'a'), p1025(1025, 'a');
  EXPECT_EQ(client.doRequest(p1024, server.Url("/api")), "hello");
  EXPECT_EQ(client.doRequest(p1025, server.Url("/api")), "hello");
  EXPECT_EQ(client.doRequest("x=1", server.Url("/api?k=v")), "hello");
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].query, p1024);
  EXPECT_TRUE(seen[0].body.empty());
  EXPECT_TRUE(seen[1].query.empty());
  EXPECT_EQ(seen[1].body, p1025);
  EXPECT_EQ(seen[1].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[2].query, "k=v&x=1");
  EXPECT_EQ(seen[0].Header("User-Agent"), HttpClient::USERAGENT());

  server.On("POST", "/short", [](const httplib::Request&, httplib::Response& res) { res.set_content("???", "text/plain"); });
  // A reply that is nothing but the prefix comes back whole, not as an empty string.
  EXPECT_EQ(client.doRequest("a=1", server.Url("/short")), "???");

  server.On("POST", "/down", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  // The server's list also holds the earlier requests, so only the difference counts the attempts
  // made here.
  const std::size_t before = server.Requests().size();
  EXPECT_EQ(client.doRequest("a=1", server.Url("/down")), std::nullopt);
  EXPECT_EQ(server.Requests().size() - before, 2u) << "one retry, then null";

  EXPECT_EQ(client.doRequest("a=1", ""), std::nullopt) << "no endpoint set";
}

}  // namespace
