/*
 * Runs a coroutine on a component that awaits a web request, and checks how service names turn
 * into base URLs. The loopback server holds its answer, so the test can step frames while the
 * routine is suspended, then release the answer and step until the routine has stored its result.
 * Hosts and schemes come from the world's config overrides.
 */
#include <gtest/gtest.h>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Net/NetHosts.h"
#include "engine/Net/WebRequest.h"
#include "engine/Core/Routine.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

using engine::net::WebRequest;

namespace {
struct Client : engine::Component {
  std::string result;
  // Stays -1 until the routine has passed its await, which is how the test tells waiting from
  // finished.
  std::int64_t doneFrame = -1;
  std::thread::id thread;
  // Taken by value: the coroutine keeps its own copy, while a reference to the caller's temporary
  // string could dangle by the time the body runs.
  engine::Routine Fetch(std::string url) {
    auto request = WebRequest::Get(url);
    request->SendWebRequest();
    co_await request;
    result = request->IsNetworkError() || request->IsHttpError() ? "error:" + request->GetError()
                                                                 : request->GetText();
    doneFrame = engine::Time::GetFrameCount();
    thread = std::this_thread::get_id();
  }
};
}  // namespace

// A routine waits for a slow answer while frames go on; the answer resumes it on the main
// thread, at a frame's async-completion step.
TEST(WebRequestRoutine, RoutineAwaitsSlowAnswerWithoutBlockingFrames) {
  testsupport::LoopbackServer server;
  server.Hold("GET", "/geo.php", "US");
  testsupport::TestWorld::Config config;
  config.overrides = {"net.hosts.GMS=127.0.0.1:" + std::to_string(server.Port()), "net.schemes.GMS=http"};
  testsupport::TestWorld world(config);
  ASSERT_TRUE(world.Started());
  std::string base = engine::net::NetHosts::BaseUrl("GMS");
  EXPECT_EQ(base, "http://127.0.0.1:" + std::to_string(server.Port()));
  EXPECT_EQ(engine::net::NetHosts::BaseUrl("EVT"), "");  // no host: the service is off

  auto* client = world.CreateWith<Client>("client");
  client->StartCoroutine(client->Fetch(base + "/geo.php"));
  // Makes sure the request has reached the server, so the 30 frames below really pass during a
  // wait.
  ASSERT_TRUE(server.WaitHolding());
  std::int64_t before = engine::Time::GetFrameCount();
  world.Step(30);
  EXPECT_EQ(engine::Time::GetFrameCount(), before + 30);
  EXPECT_EQ(client->doneFrame, -1);
  server.Release();
  // Each round waits for the transfer and then steps a frame to resume the routine; the bound of
  // 100 keeps a lost answer from hanging the test.
  for (int i = 0; i < 100 && client->doneFrame < 0; ++i) {
    WebRequest::WaitForTransfers(100);
    world.Step(1);
  }
  EXPECT_EQ(client->result, "US");
  EXPECT_EQ(client->thread, std::this_thread::get_id());
}

TEST(NetHosts, HostsThatAreNotPlainHostNamesSwitchTheServiceOff) {
  testsupport::TestWorld::Config config;
  // A port alone is accepted, as the test above shows; GEO1 fails for the path after it, GEO2 for
  // the user part.
  config.overrides = {"net.hosts.GEO1=127.0.0.1:9/../x", "net.hosts.GEO2=user@evil.example",
                      "net.hosts.EVT=ev.example", "net.schemes.EVT=ftp"};
  testsupport::TestWorld world(config);
  testsupport::LogCapture log;
  EXPECT_EQ(engine::net::NetHosts::BaseUrl("GEO1"), "");
  EXPECT_EQ(engine::net::NetHosts::BaseUrl("GEO2"), "");
  EXPECT_EQ(log.Count(engine::LogType::Error, "not a plain host name"), 2);
  // An unsupported scheme does not switch the service off: it falls back to https with a warning.
  EXPECT_EQ(engine::net::NetHosts::BaseUrl("EVT"), "https://ev.example");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ftp"));
}
