// Whatever holds a callback bound to a component (the event bus, a button, a tween, a delayed
// call), the component's death ends the calls. The dead listener's memory is freed before the
// callback is due, so a call through it would be a use-after-free under the sanitizers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Button.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/GameCoroutine.h"
#include "game/core/kelvo/Game.h"
#include "support/TestWorld.h"

namespace {

struct Listener : engine::Component {
  int* hits = nullptr;
  void Hit() { ++*hits; }
};

struct Case {
  const char* name;
  // Hands the listener's callback to the caller under test.
  std::function<void(Listener*, engine::Button*)> bind;
  // Makes the caller call back.
  std::function<void(testsupport::TestWorld&, engine::Button*)> fire;
};

void StepPastDelays(testsupport::TestWorld& world, engine::Button*) { world.StepSeconds(0.5); }

}  // namespace

TEST(DeadListener, IsNeverCalledByAnyCaller) {
  const Case cases[] = {
      {"event bus",
       [](Listener* l, engine::Button*) { Messenger::AddListener("DEAD_LISTENER", engine::Action<>(l, &Listener::Hit)); },
       [](testsupport::TestWorld&, engine::Button*) { Messenger::Broadcast("DEAD_LISTENER"); }},
      {"event bus, lambda owned by the listener",
       [](Listener* l, engine::Button*) {
         Messenger::AddListener("DEAD_LISTENER_OWNED", engine::Action<>(l, [l] { l->Hit(); }));
       },
       [](testsupport::TestWorld&, engine::Button*) { Messenger::Broadcast("DEAD_LISTENER_OWNED"); }},
      {"button click", [](Listener* l, engine::Button* b) { b->onClick.AddListener(engine::Action<>(l, &Listener::Hit)); },
       [](testsupport::TestWorld&, engine::Button* b) { b->Press(); }},
      {"tween completion",
       [](Listener* l, engine::Button*) {
         engine::Tween::Float(0, 1, 0.2f, [](float) {})->OnComplete(engine::Action<>(l, &Listener::Hit));
       },
       StepPastDelays},
      {"tween delayed call",
       [](Listener* l, engine::Button*) { engine::Tween::DelayedCall(0.2f, engine::Action<>(l, &Listener::Hit)); },
       StepPastDelays},
      {"game delayed call without owner",
       [](Listener* l, engine::Button*) { kelvo::Game::DelayedCall(engine::Action<>(l, &Listener::Hit), 0.2f); },
       StepPastDelays},
      {"game wait-until call",
       [](Listener* l, engine::Button*) { kelvo::Game::WaitCallUntil(nullptr, engine::Action<>(l, &Listener::Hit)); },
       StepPastDelays},
      {"panel delayed call without owner",
       [](Listener* l, engine::Button*) {
         Vanto::GameCoroutine::DelayedCall(engine::Action<>(l, &Listener::Hit), 0.2f);
       },
       StepPastDelays},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestWorld world;
    auto* button = world.CreateWith<engine::Button>("Button");
    int liveHits = 0, deadHits = 0;
    auto* live = world.CreateWith<Listener>("Live");
    auto* dead = world.CreateWith<Listener>("Dead");
    live->hits = &liveHits;
    dead->hits = &deadHits;
    c.bind(live, button);
    c.bind(dead, button);
    engine::Object::DestroyImmediate(dead->GetGameObject());  // memory freed here
    c.fire(world, button);
    EXPECT_EQ(liveHits, 1);
    EXPECT_EQ(deadHits, 0);
    Messenger::Cleanup();
  }
}
