#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Mvc/Facade.h"
#include "engine/Mvc/Mediator.h"
#include "game/core/Events.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/OrrinFacade.h"
#include "support/GameRunScope.h"

namespace {

// The bus belongs to the run: each test has a run of its own, so no game listener of an
// earlier test hears these events.
struct EventsTest : ::testing::Test {
  void TearDown() override { engine::mvc::Facade::RemoveCore(kFacadeKey); }
  static constexpr const char* kFacadeKey = "EventsTest";
  testsupport::GameRunScope run;
};

// A mediator that names its interests through the table and reads the progress body typed.
struct ProgressMediator : engine::mvc::Mediator {
  ProgressMediator() : Mediator("ProgressMediator") {}
  std::vector<std::string> ListNotificationInterests() const override {
    return Events::Interests<Events::LoadPro, Events::Ready>();
  }
  void HandleNotification(const engine::mvc::Notification& n) override {
    if (Events::Is<Events::Ready>(n)) ++readies;
    if (!Events::Is<Events::LoadPro>(n)) return;
    const float* value = Events::BodyOf<Events::LoadPro>(n);
    progress.push_back(value ? *value : -1.0f);
  }
  int readies = 0;
  std::vector<float> progress;
};

}  // namespace

TEST_F(EventsTest, NamesAreUniqueOverBusEventsAndNotifications) {
  const auto names = Events::Names(Events::All{});
  const std::set<std::string_view> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
}

// A name that comes as text (a table cell, a tool) reaches the listener that named the entry,
// and the bus still checks the arguments of such a send at run time.
TEST_F(EventsTest, BusNameFromDataReachesTypedListener) {
  std::vector<int> entered;
  Messenger::AddListener<Events::EnterLevel>([&](int level) { entered.push_back(level); });
  const std::string fromData = "ENTER_LEVEL";
  Messenger::Broadcast(fromData, 4);
  Messenger::Send<Events::EnterLevel>(5);
  EXPECT_EQ(entered, (std::vector<int>{4, 5}));
  EXPECT_THROW(Messenger::Broadcast(fromData, 4.0f), Messenger::BroadcastException);

  // And the other way: a typed send reaches a listener registered by its text.
  std::vector<std::vector<std::int32_t>> opened;
  Messenger::AddListener<std::vector<std::int32_t>>(
      std::string("OPEN_ALL_RIGIBODY"), [&](std::vector<std::int32_t> ids) { opened.push_back(ids); });
  Messenger::Send<Events::OpenAllRigibody>(std::vector<std::int32_t>{3, 8});
  EXPECT_EQ(opened, (std::vector<std::vector<std::int32_t>>{{3, 8}}));
}

TEST_F(EventsTest, NotificationNameFromDataReachesTypedMediator) {
  auto* facade = engine::mvc::Facade::GetInstance<KTCore::OrrinFacade>(kFacadeKey);
  ASSERT_NE(facade, nullptr);
  auto mediator = std::make_shared<ProgressMediator>();
  facade->RegisterMediator(mediator);

  facade->SendNotification(std::string("loadpro"), 0.25f);
  facade->SendNotification(std::string("loadpro"), std::string("half"));  // a body of another type
  facade->Send<Events::LoadPro>(2.0f);
  facade->Send<Events::Ready>();
  EXPECT_EQ(mediator->progress, (std::vector<float>{0.25f, -1.0f, 2.0f}));
  EXPECT_EQ(mediator->readies, 1);
}
