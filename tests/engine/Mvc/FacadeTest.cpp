/*
 * Exercises the facade that routes named notifications to commands, which are created for each
 * run, and to mediators, which are registered objects with a list of interests. Tests register
 * small recording types on the core named "test", send notifications and then look at what was
 * recorded. Sending is synchronous, so the journal can be read as soon as SendNotification
 * returns. The journal and the instance counter are global, and cores are found by key, so the
 * fixture clears the first two before a test and drops the core after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Mvc/Facade.h"
#include "engine/Mvc/MacroCommand.h"
#include "engine/Mvc/SimpleCommand.h"

using namespace engine::mvc;

namespace {
// Commands and listeners write to the same vector, so it shows the order in which they ran
// relative to each other.
std::vector<std::string> journal;

struct CountingCommand : SimpleCommand {
  // Static because the instances are made on the facade's side and the test holds no pointer to
  // them.
  static inline int made = 0;
  int runs = 0;
  CountingCommand() { ++made; }
  void Execute(const Notification& n) override {
    ++runs;
    // runs belongs to the instance, so a command object used twice would reach 2 here.
    EXPECT_EQ(runs, 1);  // a fresh instance each time
    journal.push_back("count:" + n.GetType());
  }
};
struct First : SimpleCommand {
  void Execute(const Notification&) override { journal.push_back("first"); }
};
struct Second : SimpleCommand {
  void Execute(const Notification& n) override {
    journal.push_back("second");
    SendNotification("cred");  // a sub-command can send through the facade
    (void)n;
  }
};
struct Startup : MacroCommand {
  // The order of these calls is the order of execution that the macro test expects.
  void InitializeMacroCommand() override {
    AddSubCommand<First>();
    AddSubCommand<Second>();
  }
};

struct Listener : Mediator {
  std::vector<std::string> interests;
  std::vector<std::string> heard;
  bool registered = false, removed = false;
  Listener(std::string name, std::vector<std::string> i)
      : Mediator(std::move(name)), interests(std::move(i)) {}
  std::vector<std::string> ListNotificationInterests() const override { return interests; }
  void HandleNotification(const Notification& n) override {
    heard.push_back(n.GetName());
    journal.push_back(GetMediatorName() + ":" + n.GetName());
  }
  void OnRegister() override { registered = true; }
  void OnRemove() override { removed = true; }
};

struct FacadeTest : ::testing::Test {
  Facade* facade = nullptr;
  void SetUp() override {
    journal.clear();
    CountingCommand::made = 0;
    facade = Facade::GetInstance("test");
  }
  // The core is found by key and would outlive the fixture, so it is dropped along with what was
  // registered on it.
  void TearDown() override { Facade::RemoveCore("test"); }
};
}  // namespace

TEST_F(FacadeTest, CommandRegisteredByNameRunsOncePerNotificationAsNewInstance) {
  facade->RegisterCommand<CountingCommand>("startup");
  // The arguments are name, body and type. {} is an empty body, and the type "a" is what the
  // command journals as "count:a".
  facade->SendNotification("startup", {}, "a");
  facade->SendNotification("startup", {}, "b");
  facade->SendNotification("other");
  EXPECT_EQ(CountingCommand::made, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"count:a", "count:b"}));
  facade->RemoveCommand("startup");
  facade->SendNotification("startup");
  EXPECT_EQ(CountingCommand::made, 2);
}

TEST_F(FacadeTest, MacroRunsSubCommandsInOrder) {
  auto splash = std::make_shared<Listener>("Splash", std::vector<std::string>{"cred"});
  facade->RegisterMediator(splash);
  facade->RegisterCommand<Startup>("startup");
  facade->SendNotification("startup");
  // Second writes its own entry before it sends "cred", and that send runs the listener before the
  // macro is over, so Splash comes last.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "Splash:cred"}));
}

TEST_F(FacadeTest, MediatorHearsOnlyItsInterestsAndBodiesKeepTheirType) {
  auto a = std::make_shared<Listener>("A", std::vector<std::string>{"loading"});
  auto b = std::make_shared<Listener>("B", std::vector<std::string>{"quit"});
  struct BodyReader : Mediator {
    float progress = -1;
    std::string body, type;
    BodyReader() : Mediator("R") {}
    std::vector<std::string> ListNotificationInterests() const override { return {"loadpro", "loading"}; }
    void HandleNotification(const Notification& n) override {
      // BodyAs gives null when the body holds another type, so the string sent with "loading"
      // leaves progress alone and the later float leaves body alone.
      if (auto* f = n.BodyAs<float>()) progress = *f;
      if (auto* s = n.BodyAs<std::string>()) body = *s;
      type = n.GetType();
    }
  };
  auto r = std::make_shared<BodyReader>();
  facade->RegisterMediator(a);
  facade->RegisterMediator(b);
  facade->RegisterMediator(r);
  EXPECT_TRUE(a->registered);
  facade->SendNotification("loading", std::string("mute"), "in");
  facade->SendNotification("loadpro", 0.5f);
  EXPECT_EQ(a->heard, (std::vector<std::string>{"loading"}));
  EXPECT_TRUE(b->heard.empty());
  EXPECT_FLOAT_EQ(r->progress, 0.5f);
  EXPECT_EQ(r->body, "mute");
  // type is overwritten by each notification, and "loadpro" was sent without one, so "in" is gone.
  EXPECT_EQ(r->type, "");
  EXPECT_EQ(facade->RemoveMediator("A"), a);
  EXPECT_TRUE(a->removed);
  facade->SendNotification("loading");
  EXPECT_EQ(a->heard.size(), 1u);
}

TEST_F(FacadeTest, NewerMediatorUnderSameNameSurvivesLateRemovalOfOlder) {
  auto older = std::make_shared<Listener>("Splash", std::vector<std::string>{"cred"});
  auto newer = std::make_shared<Listener>("Splash", std::vector<std::string>{"cred"});
  facade->RegisterMediator(older);
  facade->RegisterMediator(newer);
  EXPECT_TRUE(older->removed);
  // The second argument says which instance is meant. The name now belongs to newer, so nothing is
  // removed and null comes back.
  EXPECT_EQ(facade->RemoveMediator("Splash", older.get()), nullptr);
  facade->SendNotification("cred");
  EXPECT_TRUE(older->heard.empty());
  EXPECT_EQ(newer->heard.size(), 1u);
}

TEST_F(FacadeTest, RemovalDuringNotificationSkipsTheRemoved) {
  struct Remover : Mediator {
    Remover() : Mediator("Remover") {}
    std::vector<std::string> ListNotificationInterests() const override { return {"free"}; }
    void HandleNotification(const Notification&) override { GetFacade()->RemoveMediator("Victim"); }
  };
  // The test's own pointer keeps the victim alive after its removal, so heard can still be read.
  auto victim = std::make_shared<Listener>("Victim", std::vector<std::string>{"free"});
  // Registered before the victim so that its handler runs first; the other way round, the victim
  // would hear "free" before being removed.
  facade->RegisterMediator(std::make_shared<Remover>());
  facade->RegisterMediator(victim);
  facade->SendNotification("free");
  EXPECT_TRUE(victim->heard.empty());
}

TEST_F(FacadeTest, InstancesByKeyAndProxies) {
  EXPECT_EQ(Facade::GetInstance("test"), facade);
  // Asking for an unknown key creates a core, and TearDown drops only "test", so "test2" has to be
  // removed here.
  EXPECT_NE(Facade::GetInstance("test2"), facade);
  Facade::RemoveCore("test2");
  EXPECT_FALSE(Facade::HasCore("test2"));
  facade->RegisterProxy(std::make_shared<Proxy>("PlayerProxy", 42));
  ASSERT_TRUE(facade->RetrieveProxy("PlayerProxy"));
  // any_cast throws unless the type matches exactly, so this also checks that 42 was kept as an
  // int.
  EXPECT_EQ(std::any_cast<int>(facade->RetrieveProxy("PlayerProxy")->GetData()), 42);
  EXPECT_TRUE(facade->RemoveProxy("PlayerProxy"));
  EXPECT_FALSE(facade->HasProxy("PlayerProxy"));
}
