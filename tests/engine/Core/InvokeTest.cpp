/*
 * Checks calls made by method name: delayed and repeating ones through Invoke, and direct ones
 * through SendMessage. The components publish their methods under string names in Visit, and the
 * tests use those names. Delays count scaled time at 60 frames per second, so the expected frame
 * numbers follow from the seconds.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Invoker.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace invoke_test {

struct Caller : engine::Component {
  std::vector<std::string> calls;
  template <class V>
  void Visit(V& v) {
    v.Method("Ping", &Caller::Ping);
    v.Method("Add", &Caller::Add);
  }
  // Records the frame number, so a test can check the exact frame a call fell in.
  void Ping() { calls.push_back("Ping@" + std::to_string(engine::Time::GetFrameCount())); }
  void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
};

struct Listener : engine::Component {
  int got = 0;
  template <class V>
  void Visit(V& v) {
    v.Method("Add", &Listener::Add);
  }
  void Add(int n) { got += n; }
};

}  // namespace invoke_test

BOLTMERE_REGISTER_COMPONENT(invoke_test::Caller, "Test::InvokeCaller")
BOLTMERE_REGISTER_COMPONENT(invoke_test::Listener, "Test::InvokeListener")

using invoke_test::Caller;
using Lines = std::vector<std::string>;

TEST(Invoke, FiresAfterScaledSecondsAlsoWhileInactive) {
  testsupport::TestWorld world;
  auto* c = world.CreateWith<Caller>("c");
  c->Invoke("Ping", 0.5f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  // 0.5 s is 30 frames: nothing may have fired after 29, and the next step fires it although the
  // object is inactive by then.
  world.Step(29);
  EXPECT_TRUE(c->calls.empty());
  c->GetGameObject()->SetActive(false);
  world.Step(1);
  EXPECT_EQ(c->calls, (Lines{"Ping@30"}));
  EXPECT_FALSE(c->IsInvoking());

  // Frozen time holds it; repeating ones come back every period.
  c->GetGameObject()->SetActive(true);
  c->calls.clear();
  engine::Time::SetTimeScale(0);
  c->Invoke("Ping", 0.1f);
  // Frames still count while time stands still, so the counter reaches 60 here.
  world.Step(30);
  EXPECT_TRUE(c->calls.empty());
  engine::Time::SetTimeScale(1);
  c->CancelInvoke("Ping");
  c->InvokeRepeating("Ping", 0.0f, 0.25f);
  world.Step(31);
  // Due times count from the call at frame 60, not from the first firing. Zero delay fires in the
  // next frame, 61; 0.25 s and 0.5 s later are frames 75 and 90.
  EXPECT_EQ(c->calls, (Lines{"Ping@61", "Ping@75", "Ping@90"}));
  c->CancelInvoke();
  world.Step(30);
  EXPECT_EQ(c->calls.size(), 3u);
}

TEST(Invoke, DiesWithItsComponentAndReportsUnknownMethods) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  auto* c = world.CreateWith<Caller>("c");
  auto* other = c->GetGameObject()->AddComponent<Caller>();
  engine::Ref<Caller> h(c);
  c->Invoke("Ping", 0.1f);
  other->Invoke("Nope", 0.0f);
  engine::Object::Destroy(c);
  // Ten frames go well past the 0.1 s of the pending Ping, which is dropped without an error. The
  // single error counted below is the one for Nope.
  world.Step(10);
  EXPECT_FALSE(h);
  EXPECT_TRUE(other->calls.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Nope")) << log.Text();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST(SendMessage, ReachesEveryComponentWithTheMethod) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  engine::GameObject* g = world.Create("g");
  auto* c = g->AddComponent<Caller>();
  auto* l = g->AddComponent<invoke_test::Listener>();
  g->SendMessage("Add", 4);
  EXPECT_EQ(c->calls, (Lines{"Add 4"}));
  EXPECT_EQ(l->got, 4);
  l->SendMessage("Missing");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "SendMessage Missing has no receiver"));
  // The option turns off the error for a missing receiver, so the count stays at one.
  g->SendMessage("Missing", {}, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}
