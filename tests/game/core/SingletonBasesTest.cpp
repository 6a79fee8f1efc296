#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/Vanto/SingleClass.h"
#include "game/core/Vanto/SingleDataClass.h"
#include "game/core/kelvo/PersistentSingleton.h"
#include "game/core/kelvo/Singleton.h"
#include "support/LogCapture.h"
#include "support/GameRunScope.h"
#include "support/TestWorld.h"

namespace {
struct Probe : MonoSingleton<Probe> {
  int awakes = 0;
  void OnAwake() override { ++awakes; }
};
struct Panel : Vanto::SingleClass<Panel> {};
struct Data : Vanto::SingleDataClass<Data> {
  int value = 0;
};
struct Service : kelvo::PersistentSingleton<Service> {};
struct Widget : kelvo::Singleton<Widget> {};
struct Plain {
  int calls = 0;
};
}  // namespace

TEST(MonoSingleton, MadeOnceNeverOnFirstUseAndADuplicateDestroysItsObject) {
  testsupport::TestWorld world;
  {
    // Reaching one that was not made finds nothing, makes nothing and says so.
    testsupport::LogCapture log;
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(Probe::Instance_noneCreate(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("_Probe"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "singleton: no Probe in this run"), 1) << log.Text();
  }

  Probe* first = Probe::Make();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject()->GetName(), "_Probe");
  EXPECT_EQ(first->awakes, 1);
  EXPECT_EQ(Probe::Instance(), first);
  EXPECT_EQ(Probe::Make(), first);  // a live one is not made again

  auto* other = world.Create("Other");
  auto* duplicate = other->AddComponent<Probe>();
  EXPECT_TRUE(other->IsDestroyed());  // the duplicate's whole object goes at once
  EXPECT_EQ(duplicate->awakes, 0);
  EXPECT_EQ(Probe::Instance(), first);
  world.Step();

  // A slot whose object has been destroyed counts as empty, and nothing takes its place.
  engine::Object::Destroy(first->GetGameObject());
  world.Step();
  testsupport::LogCapture log;
  EXPECT_EQ(Probe::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "singleton: no Probe in this run"));
  Probe* again = Probe::Make();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->awakes, 1);
}

TEST(MonoSingleton, InstanceFindsOneAlreadyInTheScene) {
  testsupport::TestWorld world;
  auto* placed = world.CreateWith<Probe>("Placed");
  EXPECT_EQ(Probe::Instance(), placed);
  EXPECT_EQ(engine::GameObject::Find("_Probe"), nullptr);
}

TEST(SingleClass, DuplicateComponentGoesAndKeepsTheRegisteredOne) {
  testsupport::TestWorld world;
  auto* a = world.CreateWith<Panel>("A");
  EXPECT_EQ(Panel::Instance(), a);
  auto* bObject = world.Create("B");
  auto* b = bObject->AddComponent<Panel>();
  EXPECT_TRUE(b->IsDestroyed());
  EXPECT_FALSE(bObject->IsDestroyed());  // only the component
  world.Step();                          // the duplicate's OnDestroy must not clear the slot
  EXPECT_EQ(Panel::Instance(), a);
  engine::Object::Destroy(a);
  world.Step();
  EXPECT_EQ(Panel::Instance(), nullptr);
}

TEST(SingleDataClass, DestroyThenInstanceGivesAFreshObject) {
  testsupport::GameRunScope run;
  Data& first = Data::Make();
  first.value = 5;
  EXPECT_EQ(&Data::Instance(), &first);
  first.Destroy();
  EXPECT_EQ(first.value, 5);  // still readable by whoever held it
  EXPECT_EQ(Data::Instance().value, 0);
}

TEST(PersistentSingleton, MadeOnceInThePersistentSceneNeverOnFirstUse) {
  testsupport::TestWorld world;
  {
    testsupport::LogCapture log;
    EXPECT_EQ(Service::instance(), nullptr);
    EXPECT_EQ(Service::instance_noneCreate(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "singleton: no Service in this run")) << log.Text();
  }
  Service* s = Service::Make();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Service::instance(), s);
  EXPECT_EQ(Service::Make(), s);
  EXPECT_TRUE(s->GetGameObject()->GetScene()->IsPersistent());
}

TEST(ComponentSingletons, AccessorsOutsideARunFindNothing) {
  // No run: no slot to read; the finding accessors give null rather than making or aborting.
  testsupport::LogCapture log;
  EXPECT_EQ(Probe::Instance_noneCreate(), nullptr);
  EXPECT_EQ(Probe::Instance(), nullptr);
  EXPECT_EQ(Service::instance_noneCreate(), nullptr);
  EXPECT_EQ(Service::instance(), nullptr);
  EXPECT_EQ(Widget::instance(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "singleton: no"), 3) << log.Text();
}

TEST(ComponentSingletons, AFreshRunStartsWithoutTheLastRunsInstances) {
  {
    testsupport::TestWorld world;
    ASSERT_NE(Service::Make(), nullptr);
    ASSERT_NE(Probe::Make(), nullptr);
  }
  testsupport::TestWorld world;
  // Nothing of the last run's singletons is found in this one: each is made again by its owner.
  EXPECT_EQ(Service::instance_noneCreate(), nullptr);
  EXPECT_EQ(Probe::Instance_noneCreate(), nullptr);
}

TEST(Singleton, OneInstancePerTypeMadeByTheRunAndNeverOnFirstUse) {
  // Reaching a service the run has not made is a programming error, not a silent make.
  EXPECT_DEATH(Singleton<Plain>::Instance(), "run: no Plain in this run");
  EXPECT_DEATH(Data::Instance(), "run: no Data in this run");
  testsupport::GameRunScope run;
  Plain& p = Singleton<Plain>::Make();
  ++p.calls;
  EXPECT_EQ(&Singleton<Plain>::Instance(), &p);
  EXPECT_FALSE(Data::HasInstance());
}

#include "engine/Scene/SceneManager.h"
#include "game/core/DontDestroy.h"

TEST(DontDestroy, KeepsItsObjectFromTheFirstFrameAndRemovesItself) {
  testsupport::TestWorld::Config config;
  config.files = {{"scenes/Next.json", R"({"objects": []})"}};
  testsupport::TestWorld world(config);
  auto* keeper = world.Create("Keeper");
  engine::Ref<DontDestroy> dd(keeper->AddComponent<DontDestroy>());
  world.Step();
  EXPECT_FALSE(dd);  // removed itself
  ASSERT_NE(world.LoadScene("Next"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Keeper"), keeper);
  EXPECT_FALSE(keeper->IsDestroyed());
}
