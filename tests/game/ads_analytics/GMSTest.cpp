#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/App/Application.h"
#include "engine/Sdk/Facebook.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/GameRun.h"
#include "game/startup/SceneServices.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/FaceBookEvent.h"
#include "support/Gzip.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"
#include "tests/game/ads_analytics/ServerTestSupport.h"

using engine::PlayerPrefs;
using kelvo::GMS;
using testsupport::LoopbackServer;

namespace {

// One world whose game-management and geolocation hosts are three loopback servers.
struct Servers {
  LoopbackServer gms, geo1, geo2;
  testsupport::TestWorld::Config Config() {
    testsupport::TestWorld::Config config;
    config.overrides = servertest::Hosts({{"GMS", &gms}, {"GEO1", &geo1}, {"GEO2", &geo2}});
    return config;
  }
};

std::vector<std::string> Queue(const char* key) { return kelvo::LineQueue(key, '\n').Lines(); }

// The same data folder, a new application: what a player's restart does.
void Restart(testsupport::TestWorld& world, const testsupport::TestWorld::Config& config) {
  engine::Application::Shutdown();
  engine::Application::Options o;
  o.contentRoot = world.ContentRoot().string();
  o.dataPath = world.DataPath().string();
  o.overrides = config.overrides;
  o.seed = config.seed + 1;
  o.frameTime = config.frameTime;
  o.manualClock = true;
  o.parts = boltmere::GameRun::Parts();
  ASSERT_TRUE(engine::Application::Start(o));
  SceneServices::Make();  // as the next start's first scene does
}

std::string Param(const std::string& query, const std::string& key) {
  std::size_t pos = 0;
  while (pos <= query.size()) {
    std::size_t end = query.find('&', pos);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(pos, end - pos);
    if (pair.compare(0, key.size() + 1, key + "=") == 0) return pair.substr(key.size() + 1);
    pos = end + 1;
  }
  return "<none>";
}

}  // namespace

// The chain stops at the first source that answers; a failed request's error text is never
// taken as the country; after a success the 30 s repetition asks nobody.
TEST(GMS, GeoChainSettlesOnTheFirstSourceThatAnswers) {
  struct Case {
    int status1;
    const char* reply1;
    int status2;
    const char* reply2;
    int status3;
    const char* reply3;
    const char* country;  // null: nothing settled
    int asked2, asked3;
  };
  const Case cases[] = {
      {200, R"({"status":"success","countryCode":"JP"})", 200, R"({"country":"DE"})", 200, "FR", "JP", 0, 0},
      {200, R"({"status":"fail","countryCode":"JP"})", 200, R"({"country":"DE","ip":"1.2.3.4"})", 200, "FR",
       "DE", 1, 0},
      {500, "oops", 200, "<html>garbage", 200, " FR\n", "FR", 1, 1},
      {200, "[]", 200, R"({"country":""})", 503, "Service down", nullptr, 1, 1},
      {200, "", 404, "", 200, "  ", nullptr, 1, 1},
  };
  for (const Case& c : cases) {
    Servers s;
    s.geo1.Reply("GET", "/json", c.status1, c.reply1);
    s.geo2.Reply("GET", "/json", c.status2, c.reply2);
    s.gms.Reply("GET", "/geo.php", c.status3, c.reply3);
    testsupport::TestWorld world(s.Config());
    testsupport::SdkHarness sdk;
    testsupport::LogCapture log;
    GMS* gms = GMS::instance();
    gms->Init();
    servertest::Settle(world);

    EXPECT_EQ(servertest::At(s.geo1, "/json").size(), 1u);
    EXPECT_EQ(servertest::At(s.geo2, "/json").size(), static_cast<std::size_t>(c.asked2)) << c.reply1;
    EXPECT_EQ(servertest::At(s.gms, "/geo.php").size(), static_cast<std::size_t>(c.asked3)) << c.reply1;
    EXPECT_EQ(gms->GeoUpdated(), c.country != nullptr);
    EXPECT_EQ(gms->Geo(), c.country ? c.country : "??");
    EXPECT_EQ(PlayerPrefs::HasKey(GMS::GEO_KEY), c.country != nullptr);
    if (c.country) {
      EXPECT_TRUE(log.Contains(engine::LogType::Info, std::string("Geo OK: ") + c.country));
    }

    // 30 s later: a settled country asks nobody; an unsettled one runs the chain again.
    world.StepSeconds(30.1);
    servertest::Settle(world);
    EXPECT_EQ(servertest::At(s.geo1, "/json").size(), c.country ? 1u : 2u) << c.reply1;
  }
}

// What the geo sources answer is bounded and checked: a reply is taken up to 64 KiB counted
// after decoding (a small gzip that inflates to 32 MiB fails as a network error and the chain
// moves on), a country is a trimmed code the country table knows, and anything else is
// refused with a warning, the stored country kept. Log lines quote replies cut short.
TEST(GMS, GeoRepliesAreBoundedAndOnlyKnownCountriesAreStored) {
  std::string noise(4096, '\0');
  unsigned seed = 7;
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  const std::string bomb = testsupport::Gzip(std::string(1 << 16, ' '), 512);
  struct Answer {
    int status;
    std::string body;
    bool gzip = false;
  };
  struct Case {
    const char* what;
    Answer geo1, geo2, geo3;
    const char* country;  // null: nothing settled, "FR" kept
    int refused;          // warnings of a refused country
    bool tooLarge;        // a request failed on the cap
  };
  const Case cases[] = {
      {"compressed bomb", {200, bomb, true}, {200, R"({"country":"DE"})"}, {200, "SE"}, "DE", 0, true},
      {"codes nobody knows", {200, R"({"status":"success","countryCode":"ZZ"})"}, {200, R"({"country":" us "})"},
       {200, noise}, nullptr, 3, false},
      {"padded code", {200, R"({"status":"success","countryCode":" GB\n"})"}, {500, ""}, {200, ""}, "GB", 0, false},
      {"a reply at the cap", {500, ""}, {500, ""}, {200, std::string(64 * 1024, 'A')}, nullptr, 1, false},
      {"a reply past the cap", {500, ""}, {500, ""}, {200, std::string(64 * 1024 + 1, 'A')}, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Servers s;
    auto serve = [](LoopbackServer& server, const char* path, const Answer& a) {
      server.On("GET", path, [a](const httplib::Request&, httplib::Response& res) {
        res.status = a.status;
        if (a.gzip) res.set_header("Content-Encoding", "gzip");
        res.set_content(a.body, "application/octet-stream");
      });
    };
    serve(s.geo1, "/json", c.geo1);
    serve(s.geo2, "/json", c.geo2);
    serve(s.gms, "/geo.php", c.geo3);
    testsupport::TestWorld world(s.Config());
    testsupport::SdkHarness sdk;
    testsupport::LogCapture log;
    PlayerPrefs::SetString(GMS::GEO_KEY, "FR");
    GMS* gms = GMS::instance();
    gms->Init();
    servertest::Settle(world);

    EXPECT_EQ(gms->GeoUpdated(), c.country != nullptr);
    EXPECT_EQ(gms->Geo(), c.country ? c.country : "FR");
    EXPECT_EQ(log.Count(engine::LogType::Warning, "which is not a country code; the country stays \"FR\""),
              c.refused)
        << log.Text();
    EXPECT_EQ(log.Contains(engine::LogType::Error, "HttpClient Error: reply body larger than 65536 bytes by http://"),
              c.tooLarge)
        << log.Text();
    for (const auto& line : log.Entries()) EXPECT_LT(line.message.size(), 600u) << line.message.substr(0, 600);
    PlayerPrefs::Save();
    EXPECT_LT(std::filesystem::file_size(world.DataPath() / PlayerPrefs::FILE_NAME), 4096u);
  }
}

// Only the exact "OK" accepts an event; an ad impression takes "OK" in any case and padding.
// Whatever is refused waits in its queue.
TEST(GMS, EventAndImpressionReplies) {
  Servers s;
  testsupport::TestWorld world(s.Config());
  GMS* gms = GMS::instance();
  struct Case {
    int status;
    const char* reply;
    bool event, impression;
  };
  const Case cases[] = {{200, "OK", true, true},    {200, "ok", false, true},     {200, " ok ", false, true},
                        {200, "OK\n", false, true}, {200, "NO", false, false},    {500, "OK", false, false},
                        {200, "", false, false},    {200, "<html>", false, false}};
  for (const Case& c : cases) {
    PlayerPrefs::DeleteKey(GMS::RESEND_EVTS_KEY);
    PlayerPrefs::DeleteKey(GMS::ADUNIT_IMPS_KEY);
    s.gms.Reply("GET", "/gms2", c.status, c.reply);
    s.gms.Reply("GET", "/bmadimp", c.status, c.reply);
    std::vector<bool> answers;
    gms->LogEvent(1767225600, GMS::EVT_TICK, "lvl 3", GMS::Respond([&](bool ok) { answers.push_back(ok); }));
    GMS::PushLine(GMS::ADUNIT_IMPS_KEY, "unit=banner&n=1", '\n');
    gms->ReportAdImp();
    servertest::Settle(world);
    ASSERT_EQ(answers.size(), 1u) << c.reply;
    EXPECT_EQ(answers[0], c.event) << c.reply;
    EXPECT_EQ(Queue(GMS::RESEND_EVTS_KEY),
              c.event ? std::vector<std::string>{} : std::vector<std::string>{"1767225600&2&lvl 3"})
        << c.reply;
    EXPECT_EQ(Queue(GMS::ADUNIT_IMPS_KEY),
              c.impression ? std::vector<std::string>{} : std::vector<std::string>{"unit=banner&n=1"})
        << c.reply;
  }

  // The nine pairs in order, values percent-encoded.
  auto sent = servertest::At(s.gms, "/gms2");
  ASSERT_FALSE(sent.empty());
  const std::string uid = gms->UID();
  EXPECT_EQ(sent[0].query, "id=" + uid + "&ad=" + uid + "&pf=11&ab=-1&gv=" +
                               engine::Application::GetVersion() + "&ec=2&ed=lvl%203&ts=1767225600&gm=1");
  EXPECT_EQ(servertest::At(s.gms, "/bmadimp")[0].query, "unit=banner&n=1");
}

// Queued events come back oldest first with their data whole, "&" and all; malformed lines
// are dropped; data with a line break is never queued.
TEST(GMS, ResendOrderAndTheAmpersandRule) {
  Servers s;
  s.gms.Reply("GET", "/gms2", 503, "busy");
  testsupport::TestWorld world(s.Config());
  GMS* gms = GMS::instance();
  testsupport::LogCapture log;
  gms->LogEvent(100, 5, "a&b=c&d");
  servertest::Settle(world);
  gms->LogEvent(200, 6, "x ");
  servertest::Settle(world);
  gms->LogEvent(300, 7, "two\nlines");
  servertest::Settle(world);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "line break"));
  GMS::PushLine(GMS::RESEND_EVTS_KEY, "oops", '\n');
  GMS::PushLine(GMS::RESEND_EVTS_KEY, "1&x&y", '\n');
  GMS::PushLine(GMS::RESEND_EVTS_KEY, "400&8&", '\n');
  EXPECT_EQ(Queue(GMS::RESEND_EVTS_KEY),
            (std::vector<std::string>{"100&5&a&b=c&d", "200&6&x ", "oops", "1&x&y", "400&8&"}));
  EXPECT_EQ(Param(servertest::At(s.gms, "/gms2")[0].query, "ed"), "a%26b%3Dc%26d");

  s.gms.Reply("GET", "/gms2", 200, "OK");
  gms->ResendEvent();
  servertest::Settle(world);
  std::vector<std::string> resent;
  for (const auto& seen : servertest::At(s.gms, "/gms2"))
    resent.push_back(Param(seen.query, "ts") + "|" + Param(seen.query, "ec") + "|" + Param(seen.query, "ed"));
  // The first three were the refused first sends.
  ASSERT_EQ(resent.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(resent.begin() + 3, resent.end()),
            (std::vector<std::string>{"100|5|a%26b%3Dc%26d", "200|6|x%20", "400|8|"}));
  EXPECT_TRUE(Queue(GMS::RESEND_EVTS_KEY).empty());

  // The plain queue pops oldest first.
  GMS::PushLine("Q", "one", '\n');
  GMS::PushLine("Q", "two", '\n');
  EXPECT_EQ(GMS::TryPopLine("Q", '\n'), "one");
  EXPECT_EQ(GMS::TryPopLine("Q", '\n'), "two");
  EXPECT_EQ(GMS::TryPopLine("Q", '\n'), std::nullopt);
}

// The queue lives in memory: pushes, lends and settles of one frame change no preference text
// until the frame's save writes them all at once; every queue of the key sees the same lines,
// and a text set from outside is read again.
TEST(GMS, TheQueueIsWrittenWithTheFramesSave) {
  testsupport::TestWorld world;
  kelvo::LineQueue queue("Q", '\n');
  for (int i = 0; i < 2000; ++i) queue.Push(std::to_string(i) + "&1&d");
  const std::optional<std::string> lent = queue.Lend();
  ASSERT_EQ(lent, "0&1&d");
  queue.Settle(*lent, true);  // refused: to the end
  EXPECT_TRUE(PlayerPrefs::IsDeferred("Q")) << "no text made yet";
  EXPECT_EQ(Queue("Q").size(), 2000u);
  EXPECT_EQ(Queue("Q").back(), "0&1&d");
  world.Step(1);
  EXPECT_FALSE(PlayerPrefs::IsDeferred("Q"));
  const auto onDisk = engine::storage::AtomicFile::Read(PlayerPrefs::GetPath());
  ASSERT_TRUE(onDisk);
  EXPECT_NE(onDisk->find("1999&1&d\\n0&1&d"), std::string::npos);
  PlayerPrefs::SetString("Q", "\n7&1&x");
  EXPECT_EQ(queue.Lines(), std::vector<std::string>{"7&1&x"});
  EXPECT_EQ(queue.TryPop(), "7&1&x");
  EXPECT_EQ(PlayerPrefs::GetString("Q"), "");
}

// The reply is split at "|": field 0 "OK" in any case accepts, field 1 is the attribution.
// A refused sign-up is tried again after 5 s, then after twice the last wait.
TEST(GMS, SignupReplySplitAndBackOff) {
  struct Case {
    const char* reply;
    int success;
    const char* attribution;
  };
  const Case cases[] = {{"OK|facebook", 1, "facebook"},
                        {"OK", 1, "UNKNOW"},
                        {" ok \n", 1, "UNKNOW"},
                        {"NO", 0, "UNKNOW"},
                        {"fail|x|y", 0, "x"}};
  Servers s;
  testsupport::TestWorld world(s.Config());
  GMS* gms = GMS::instance();
  for (const Case& c : cases) {
    s.gms.Reply("GET", "/signup.php", 200, c.reply);
    PlayerPrefs::SetInt(GMS::SIGNUP_KEY, 7);
    const std::size_t before = servertest::At(s.gms, "/signup.php").size();
    gms->Signup("ad id", "0cc175b9c0f1b6a831c399e269772661");
    servertest::Settle(world);
    EXPECT_EQ(PlayerPrefs::GetInt(GMS::SIGNUP_KEY), c.success) << c.reply;
    EXPECT_EQ(PlayerPrefs::GetString(GMS::ATTR_KEY), c.attribution) << c.reply;
    auto seen = servertest::At(s.gms, "/signup.php");
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().query, "adid=ad%20id&andmd5=0cc175b9c0f1b6a831c399e269772661&taid=1&gameid=1");
    if (c.success) continue;
    // Refused: retried after 5 s and then 10 s; accepted on the third try, the retries end.
    world.StepSeconds(4.8);
    servertest::Settle(world);
    EXPECT_EQ(servertest::At(s.gms, "/signup.php").size(), before + 1);
    world.StepSeconds(0.4);
    servertest::Settle(world);
    EXPECT_EQ(servertest::At(s.gms, "/signup.php").size(), before + 2);
    s.gms.Reply("GET", "/signup.php", 200, "OK|organic");
    world.StepSeconds(9.5);
    servertest::Settle(world);
    EXPECT_EQ(servertest::At(s.gms, "/signup.php").size(), before + 2);
    world.StepSeconds(0.8);
    servertest::Settle(world);
    EXPECT_EQ(servertest::At(s.gms, "/signup.php").size(), before + 3);
    EXPECT_EQ(PlayerPrefs::GetInt(GMS::SIGNUP_KEY), 1);
    world.StepSeconds(30);
    servertest::Settle(world);
    EXPECT_EQ(servertest::At(s.gms, "/signup.php").size(), before + 3);
  }
}

// The sign-up reply's attribution is stored only when it is a short printable text; any
// other is refused with a warning and the stored attribution stays. Log lines show neither
// the advertising id nor the Android-id MD5 of the sign-up, also when the request fails.
TEST(GMS, SignupStoresOnlyAShortPrintableAttributionAndLogsNoIds) {
  struct Case {
    std::string reply;
    const char* attribution;
    bool refused;
  };
  const Case cases[] = {{"OK|organic", "organic", false},
                        {"OK|" + std::string(4096, 'x'), "organic", true},
                        {std::string("OK|face\x01") + "book", "organic", true},
                        {"OK|\xC3\xA9t\xC3\xA9", "organic", true},
                        {"OK|facebook ads", "facebook ads", false},
                        {"OK", "UNKNOW", false}};
  Servers s;
  testsupport::TestWorld world(s.Config());
  GMS* gms = GMS::instance();
  const std::string md5 = "0cc175b9c0f1b6a831c399e269772661";
  for (const Case& c : cases) {
    s.gms.Reply("GET", "/signup.php", 200, c.reply);
    testsupport::LogCapture log;
    gms->Signup("player ad 7", md5);
    servertest::Settle(world);
    EXPECT_EQ(PlayerPrefs::GetString(GMS::ATTR_KEY), c.attribution) << c.reply.substr(0, 20);
    EXPECT_EQ(log.Contains(engine::LogType::Warning, "is not a short printable text"), c.refused) << log.Text();
    EXPECT_EQ(PlayerPrefs::GetInt(GMS::SIGNUP_KEY), 1);
  }
  s.gms.Reply("GET", "/signup.php", 500, "down");
  testsupport::LogCapture log;
  gms->Signup("player ad 7", md5);
  servertest::Settle(world);
  ASSERT_TRUE(log.Contains(engine::LogType::Error, "HttpClient Error: HTTP/1.1 500")) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "/signup.php?adid=***&andmd5=***&taid=1")) << log.Text();
  for (const auto& line : log.Entries()) {
    EXPECT_EQ(line.message.find(md5), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("player%20ad%207"), std::string::npos) << line.message;
  }
}

// A start against a slow and garbage-answering server loses nothing: frames go on, the
// events wait in the queue across a restart, and the next start (server back) settles the
// country, registers the sink, signs up and drains the queue in order, with the same user id.
TEST(GMS, StartsAgainstAFailingThenAWorkingServer) {
  Servers s;
  s.gms.Hold("GET", "/gms2", "OK");
  s.gms.Reply("GET", "/signup.php", 200, "<html>");
  s.gms.Reply("GET", "/geo.php", 502, "Bad Gateway");
  s.geo1.Stop();
  s.geo2.Reply("GET", "/json", 200, "{{{");
  auto config = s.Config();
  testsupport::TestWorld world(config);
  testsupport::SdkHarness sdk;
  engine::sdk::Facebook::GetScript().initialisedAtStart = true;
  PlayerPrefs::SetInt(GMS::STARTUP_COUNT_KEY, 2);

  GMS* gms = GMS::instance();
  gms->Init();
  const std::string uid = gms->UID();
  EXPECT_EQ(uid.size(), 24u);
  gms->LogEvent(100, GMS::EVT_FOCUS_GAIN, "first");
  gms->LogEvent(200, GMS::EVT_FOCUS_LOSE, "second");
  ASSERT_TRUE(s.gms.WaitHolding(2));
  const auto frame = engine::Time::GetFrameCount();
  world.Step(20);
  EXPECT_EQ(engine::Time::GetFrameCount(), frame + 20);
  EXPECT_EQ(Queue(GMS::RESEND_EVTS_KEY), (std::vector<std::string>{"100&3&first", "200&4&second"}));
  servertest::Settle(world, 20);  // the sign-up, refused, and the geo chain, failed
  EXPECT_EQ(PlayerPrefs::GetInt(GMS::SIGNUP_KEY), 0);
  EXPECT_FALSE(gms->GeoUpdated());

  // The server comes back; the player starts the game again.
  s.gms.Release();
  s.gms.Reply("GET", "/gms2", 200, "OK");
  s.gms.Reply("GET", "/signup.php", 200, "OK|organic");
  s.gms.Reply("GET", "/geo.php", 200, "SE");
  const std::size_t sentBefore = servertest::At(s.gms, "/gms2").size();
  Restart(world, config);
  EXPECT_EQ(Queue(GMS::RESEND_EVTS_KEY).size(), 2u);
  gms = GMS::instance();
  gms->Init();
  world.Step(1);
  servertest::Settle(world);

  EXPECT_EQ(gms->UID(), uid);
  EXPECT_EQ(PlayerPrefs::GetInt(GMS::STARTUP_COUNT_KEY), 4);  // one start each run
  EXPECT_EQ(gms->Geo(), "SE");
  ASSERT_EQ(gms->netWorkEventArray.size(), 1u);
  EXPECT_NE(dynamic_cast<FaceBookEvent*>(gms->netWorkEventArray[0].get()), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(GMS::SIGNUP_KEY), 1);
  EXPECT_EQ(PlayerPrefs::GetString(GMS::ATTR_KEY), "organic");
  auto signup = servertest::At(s.gms, "/signup.php").back();
  EXPECT_EQ(Param(signup.query, "adid"), uid);
  EXPECT_EQ(Param(signup.query, "andmd5").size(), 32u);

  auto sent = servertest::At(s.gms, "/gms2");
  std::vector<std::string> resent;
  for (std::size_t i = sentBefore; i < sent.size(); ++i) resent.push_back(Param(sent[i].query, "ed"));
  EXPECT_EQ(resent, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(Queue(GMS::RESEND_EVTS_KEY).empty());
}

TEST(GMS, NoHostsMeansNoRequests) {
  testsupport::TestWorld world;
  testsupport::SdkHarness sdk;
  PlayerPrefs::SetInt(GMS::STARTUP_COUNT_KEY, 5);
  GMS* gms = GMS::instance();
  gms->Init();
  std::vector<bool> answers;
  gms->LogEvent(GMS::EVT_TICK, "x", GMS::Respond([&](bool ok) { answers.push_back(ok); }));
  gms->RequestDatetime();
  EXPECT_EQ(engine::net::WebRequest::Pending(), 0u);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(Queue(GMS::RESEND_EVTS_KEY).empty());
}

TEST(GMS, IdentityDefaults) {
  testsupport::TestWorld world;
  GMS* gms = GMS::instance();
  const std::string uid = gms->UID();
  EXPECT_EQ(uid.size(), 24u);
  EXPECT_EQ(uid.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(gms->UID(), uid);
  EXPECT_EQ(gms->ADID(), uid);
  PlayerPrefs::SetString(GMS::ADID_KEY, "adid-1");
  EXPECT_EQ(gms->ADID(), "adid-1");
  EXPECT_EQ(gms->ABTestId(), -1);
  EXPECT_FALSE(gms->IsChinese());
}
