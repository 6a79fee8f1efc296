/*
 * Registers handlers on a string-keyed event bus, broadcasts to them and compares what was
 * recorded. Handlers under one name share one signature, and a mismatch on add, remove or
 * broadcast throws with a fixed text. A broadcast to an unknown name is silent, while one to a
 * name that holds no callback throws. Listeners are locals of each test, and the names carry a
 * serial number so that tests do not meet on the bus.
 */
#include "game/core/Messenger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GameRunScope.h"

namespace {

// Each test uses its own event names.
std::string Name(const std::string& base) {
  // The counter lives as long as the process, so the same base never gives the same name twice: a
  // first Name("E") gives "E#1", a second "E#2".
  static int serial = 0;
  return base + "#" + std::to_string(++serial);
}

// Writes each call as text, so a single vector comparison checks which handler ran, with what
// arguments and in what order.
struct Listener {
  std::vector<std::string> calls;
  void Zero() { calls.push_back("zero"); }
  void One(int a) { calls.push_back("one " + std::to_string(a)); }
  void Two(std::string a, float b) { calls.push_back("two " + a + " " + std::to_string(static_cast<int>(b))); }
  void Three(int a, bool b, std::string c) {
    calls.push_back("three " + std::to_string(a) + (b ? " t " : " f ") + c);
  }
};

// Returns the exception's message, or an empty string when nothing is thrown, so a call that
// should fail but succeeds shows up as a text mismatch.
template <class F>
std::string ThrownText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Messenger, EachArityReachesItsListenersInOrder) {
  testsupport::GameRunScope run;
  Listener a, b;
  const auto e0 = Name("E0"), e1 = Name("E1"), e2 = Name("E2"), e3 = Name("E3");
  Messenger::AddListener(e0, engine::Action<>(&a, &Listener::Zero));
  Messenger::AddListener(e0, engine::Action<>(&b, &Listener::Zero));
  Messenger::AddListener(e1, engine::Action<int>(&a, &Listener::One));
  Messenger::AddListener(e2, engine::Action<std::string, float>(&a, &Listener::Two));
  Messenger::AddListener(e3, engine::Action<int, bool, std::string>(&b, &Listener::Three));

  Messenger::Broadcast(e0);
  Messenger::Broadcast(e1, 3);
  Messenger::Broadcast(e2, "x", 2.0f);
  Messenger::Broadcast(e3, 7, true, std::string("y"));
  EXPECT_EQ(a.calls, (std::vector<std::string>{"zero", "one 3", "two x 2"}));
  EXPECT_EQ(b.calls, (std::vector<std::string>{"zero", "three 7 t y"}));

  // A name nobody listens to is fine.
  EXPECT_NO_THROW(Messenger::Broadcast(Name("START")));
  EXPECT_NO_THROW(Messenger::Broadcast(Name("START"), 1));
}

TEST(Messenger, SameHandlerAddedTwiceIsCalledTwiceAndRemovedOneAtATime) {
  testsupport::GameRunScope run;
  Listener a;
  const auto e = Name("E");
  engine::Action<int> h(&a, &Listener::One);
  Messenger::AddListener(e, h);
  Messenger::AddListener(e, h);
  Messenger::Broadcast(e, 1);
  EXPECT_EQ(a.calls.size(), 2u);
  Messenger::RemoveListener(e, engine::Action<int>(&a, &Listener::One));  // an equal action
  Messenger::Broadcast(e, 1);
  // Two calls came from the first broadcast and one from the second, so the removal took one entry
  // and not both.
  EXPECT_EQ(a.calls.size(), 3u);
}

TEST(Messenger, WrongSignaturesRaiseTheirTexts) {
  testsupport::GameRunScope run;
  Listener a;
  const auto e = Name("ENTER_LEVEL");
  Messenger::AddListener(e, engine::Action<>(&a, &Listener::Zero));

  struct Case {
    const char* what;
    std::function<void()> call;
    std::string text;
    bool listenerError;
  };
  // The expected texts write an action without arguments as plain Callback and a std::string
  // parameter as string.
  const Case cases[] = {
      {"broadcast with an argument", [&] { Messenger::Broadcast(e, 3); },
       "Broadcasting message \"" + e + "\" but listeners have a different signature than the broadcaster.", false},
      {"add of another signature", [&] { Messenger::AddListener(e, engine::Action<int>(&a, &Listener::One)); },
       "Attempting to add listener with inconsistent signature for event type " + e +
           ". Current listeners have type Callback and listener being added has type Callback<int>",
       true},
      {"remove of another signature",
       [&] { Messenger::RemoveListener(e, engine::Action<std::string, float>(&a, &Listener::Two)); },
       "Attempting to remove listener with inconsistent signature for event type " + e +
           ". Current listeners have type Callback and listener being removed has type Callback<string, float>",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each call runs twice, here for its text and below for its exception type. That works because
    // a failed call leaves the registered listener as it was.
    EXPECT_EQ(ThrownText(c.call), c.text);
    if (c.listenerError) {
      EXPECT_THROW(c.call(), Messenger::ListenerException);
    } else {
      EXPECT_THROW(c.call(), Messenger::BroadcastException);
    }
  }
  // The zero-argument listener stayed through every failure.
  Messenger::Broadcast(e);
  EXPECT_EQ(a.calls, std::vector<std::string>{"zero"});
}

TEST(Messenger, RemovingTheLastListenerDropsTheName) {
  testsupport::GameRunScope run;
  Listener a;
  const auto e = Name("E");
  engine::Action<int> h(&a, &Listener::One);
  Messenger::AddListener(e, h);
  Messenger::RemoveListener(e, h);
  EXPECT_FALSE(Messenger::HasEvent(e));
  // The name went away with its last handler, so a second removal fails as an unknown event type
  // and not as a missing handler.
  EXPECT_EQ(ThrownText([&] { Messenger::RemoveListener(e, h); }),
            "Attempting to remove listener for type \"" + e + "\" but Messenger doesn't know about this event type.");

  // An entry that exists without a callback (a null handler was added).
  const auto n = Name("N");
  Messenger::AddListener(n, engine::Action<>());
  EXPECT_TRUE(Messenger::HasEvent(n));
  EXPECT_EQ(ThrownText([&] { Messenger::RemoveListener(n, engine::Action<>(&a, &Listener::Zero)); }),
            "Attempting to remove listener with for event type \"" + n + "\" but current listener is null.");
  // The name exists but holds no callback, so this throws, unlike a broadcast to a name the bus
  // has never seen.
  EXPECT_THROW(Messenger::Broadcast(n), Messenger::BroadcastException);

  // Removing a handler that is not registered leaves the others.
  Listener b;
  // The name was dropped above, so this add creates it afresh.
  Messenger::AddListener(e, h);
  Messenger::RemoveListener(e, engine::Action<int>(&b, &Listener::One));
  Messenger::Broadcast(e, 5);
  EXPECT_EQ(a.calls, std::vector<std::string>{"one 5"});
}

TEST(Messenger, BroadcastRunsOverASnapshot) {
  testsupport::GameRunScope run;
  const auto e = Name("E");
  std::vector<std::string> calls;
  // Declared before `first` because that lambda captures it by reference. It is assigned further
  // down, before any broadcast reads it.
  engine::Action<> second;
  engine::Action<> first([&] {
    calls.push_back("first");
    Messenger::RemoveListener(e, second);  // removed mid-broadcast: still called this time
    Messenger::AddListener<>(e, [&] { calls.push_back("late"); });
  });
  // Declared empty first so that the lambda can capture it by reference and later remove the very
  // action it is running in.
  engine::Action<> self;
  self = engine::Action<>([&] {
    calls.push_back("self");
    Messenger::RemoveListener(e, self);
  });
  second = engine::Action<>([&] { calls.push_back("second"); });
  Messenger::AddListener(e, self);
  Messenger::AddListener(e, first);
  Messenger::AddListener(e, second);

  Messenger::Broadcast(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "first", "second"}));
  calls.clear();
  Messenger::Broadcast(e);
  // The first round removed `self` and `second` and added one "late". In this round `first`
  // removes `second` again, which does nothing, and adds another "late" that is not in the
  // snapshot and so is not called yet.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Messenger, CleanupKeepsOnlyPermanentNames) {
  testsupport::GameRunScope run;
  Listener a;
  const auto kept = Name("KEPT"), before = Name("BEFORE"), dropped = Name("DROPPED");
  Messenger::MarkAsPermanent(before);  // marked before anyone listens
  Messenger::AddListener(kept, engine::Action<int>(&a, &Listener::One));
  Messenger::AddListener(before, engine::Action<>(&a, &Listener::Zero));
  // The mark belongs to the name, so it works both before the first listener is added, as with
  // `before`, and after it, as here.
  Messenger::MarkAsPermanent(kept);
  Messenger::AddListener(dropped, engine::Action<>(&a, &Listener::Zero));

  Messenger::Cleanup();
  EXPECT_TRUE(Messenger::HasEvent(kept));
  EXPECT_TRUE(Messenger::HasEvent(before));
  EXPECT_FALSE(Messenger::HasEvent(dropped));
  Messenger::Broadcast(kept, 1);
  Messenger::Broadcast(before);
  // Cleanup made this name unknown again, so the broadcast is silent and adds nothing to the
  // calls.
  Messenger::Broadcast(dropped);
  EXPECT_EQ(a.calls, (std::vector<std::string>{"one 1", "zero"}));
  Messenger::RemoveListener(kept, engine::Action<int>(&a, &Listener::One));  // the bus outlives `a`
  Messenger::RemoveListener(before, engine::Action<>(&a, &Listener::Zero));
}

TEST(Messenger, AFailingCallbackEndsTheBroadcast) {
  testsupport::GameRunScope run;
  const auto e = Name("E");
  int later = 0;
  Messenger::AddListener<>(e, [] { throw std::runtime_error("boom"); });
  Messenger::AddListener<>(e, [&] { ++later; });
  EXPECT_THROW(Messenger::Broadcast(e), std::runtime_error);
  // The counting handler was added second. The exception leaves Broadcast with its type unchanged,
  // before that handler gets its turn.
  EXPECT_EQ(later, 0);
}
