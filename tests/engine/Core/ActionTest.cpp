#include "engine/Core/Action.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/UI/UIEvent.h"
#include "support/TestWorld.h"

using engine::Action;

namespace {

struct Counter : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
  void Peek() const {}
};

struct Plain {
  int hits = 0;
  void Hit() { ++hits; }
};

// An engine object that is not in a scene: freed by its owner, never destroyed.
struct Loose : engine::Object {
  int* hits = nullptr;
  void Hit() { ++*hits; }
};

}  // namespace

TEST(Action, BoundToADestroyedObjectDoesNothingAndStaysRemovable) {
  testsupport::TestWorld world;
  auto* c = world.CreateWith<Counter>("Counter");
  engine::UIEvent<> event;
  event.AddListener(Action<>(c, &Counter::Hit));
  const Action<> peek(static_cast<const Counter*>(c), &Counter::Peek);
  event.Invoke();
  EXPECT_EQ(c->hits, 1);
  EXPECT_FALSE(peek.Expired());

  engine::Object::Destroy(c->GetGameObject());  // marked now, freed at the sweep
  const Action<> bound(c, &Counter::Hit);       // made after the death: expired from the start
  EXPECT_TRUE(bound.Expired());
  EXPECT_TRUE(peek.Expired());
  EXPECT_TRUE(bound);  // still holds its callable
  bound();
  event.Invoke();
  EXPECT_EQ(c->hits, 1);
  // Identity is unchanged by the death: the same (object, method) removes the registration.
  event.RemoveListener(bound);
  EXPECT_EQ(event.GetListenerCount(), 0);
  world.Step();
}

TEST(Action, FreedObjectsOwnedCallablesAndPlainClasses) {
  int hits = 0;
  auto loose = std::make_unique<Loose>();
  loose->hits = &hits;
  const Action<> method(loose.get(), &Loose::Hit);
  const Action<> owned(loose.get(), [&hits] { ++hits; });
  const Action<> wrapped(loose.get(), Action<>([&hits] { ++hits; }));
  const Action<> unowned(nullptr, [&hits] { ++hits; });
  for (const auto* a : {&method, &owned, &wrapped, &unowned}) (*a)();
  EXPECT_EQ(hits, 4);
  EXPECT_NE(owned, Action<>(loose.get(), [&hits] { ++hits; }));  // each construction its own
  EXPECT_EQ(owned, Action<>(owned));

  loose.reset();  // freed without a Destroy
  for (const auto* a : {&method, &owned, &wrapped, &unowned}) (*a)();
  EXPECT_EQ(hits, 5);  // only the unowned one
  EXPECT_TRUE(method.Expired());
  EXPECT_FALSE(unowned.Expired());

  // A class that is not an engine object is called as given; identity is (object, method).
  Plain p, q;
  const Action<> onP(&p, &Plain::Hit);
  onP();
  EXPECT_EQ(p.hits, 1);
  EXPECT_FALSE(onP.Expired());
  EXPECT_EQ(onP, Action<>(&p, &Plain::Hit));
  EXPECT_NE(onP, Action<>(&q, &Plain::Hit));
}

TEST(Action, MethodWithAResultIsBoundByIdentityAndItsResultDropped) {
  struct Answering {
    int calls = 0;
    int Answer(int x) { ++calls; return x * 2; }
    int Other(int x) { return x; }
  };
  Answering a, b;
  const Action<int> onA(&a, &Answering::Answer);
  onA(3);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(onA, Action<int>(&a, &Answering::Answer));
  EXPECT_NE(onA, Action<int>(&b, &Answering::Answer));
  EXPECT_NE(onA, Action<int>(&a, &Answering::Other));
}
