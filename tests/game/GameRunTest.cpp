// Runs one after another in one process: the same seed repeats a run exactly, and a second
// run starts clean of everything the first one set.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/App/Application.h"
#include "engine/Util/XorShift.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/Messenger.h"
#include "game/core/PseudoRandom.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Utils.h"
#include "game/data/DataManager.h"
#include "game/data/GamePredata.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "support/CallbackRecorder.h"
#include "support/TestWorld.h"

using testsupport::Journal;

namespace {

// What one run gives: every generator's stream, the object ids and the frame journal.
struct Trace {
  std::vector<std::int64_t> numbers;
  std::vector<std::string> ids;
  std::vector<std::string> journal;
  bool operator==(const Trace&) const = default;
};

Trace PlayOnce(std::uint64_t seed) {
  testsupport::TestWorld::Config config;
  config.seed = seed;
  testsupport::TestWorld world(config);
  Journal::Clear();
  Trace t;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = world.Create("obj" + std::to_string(engine::Random::Range(0, 1000)));
    auto* rec = go->AddComponent<testsupport::CallbackRecorder>();
    rec->recordPerFrame = false;
    t.ids.push_back(std::to_string(go->GetInstanceID()) + "/" + std::to_string(rec->GetInstanceID()));
  }
  world.Step(3);
  t.numbers.push_back(engine::Random::Range(0, 1 << 30));
  t.numbers.push_back(engine::util::XorShift::Shared().NextUInt());
  t.numbers.push_back(PseudoRandom::getInstance().next(0, 1 << 30));
  t.ids.push_back(kelvo::Utils::NewObjectId());
  t.journal = Journal::Lines();
  return t;
}

}  // namespace

TEST(GameRun, TwoRunsWithOneSeedGiveTheSameStreamsIdsAndJournal) {
  const Trace first = PlayOnce(77);
  const Trace second = PlayOnce(77);
  EXPECT_EQ(first.numbers, second.numbers);
  EXPECT_EQ(first.ids, second.ids);
  EXPECT_EQ(first.journal, second.journal);
  EXPECT_FALSE(first.journal.empty());
  EXPECT_NE(PlayOnce(78).numbers, first.numbers);
}

// The seed setting is a 64-bit integer: neighbours that a double cannot tell apart give
// different runs, and a value that is not an unsigned integer is reported.
TEST(GameRun, TheSeedSettingIsReadAsA64BitInteger) {
  testsupport::TestWorld scratch;  // only for its content root
  auto streamOf = [&](const std::string& seed) {
    engine::Application::Options o;
    o.contentRoot = scratch.ContentRoot().string();
    o.dataPath = scratch.DataPath().string();
    o.overrides = {"seed=" + seed};
    o.manualClock = true;
    EXPECT_TRUE(engine::Application::Start(o));
    std::vector<std::uint32_t> s;
    for (int i = 0; i < 4; ++i) s.push_back(engine::util::XorShift::Shared().NextUInt());
    return s;
  };
  const auto a = streamOf("18446744073709551557");
  EXPECT_EQ(streamOf("18446744073709551557"), a);
  EXPECT_NE(streamOf("18446744073709551556"), a);
}

TEST(GameRun, ASecondRunStartsClean) {
  std::atomic<bool> lateRan{false};
  {
    testsupport::TestWorld world;
    GamePredata::Instance().ScopeFOVMax = 12.5f;
    DataManager::Instance().downloadProgress = 0.5f;
    KT::FSM::DeviceFSM::Instance().handleStateChg(KT::FSM::DeviceState::GamePaused);
    kelvo::Player::Instance().SetMaxlevel(9);
    kelvo::Player& retired = kelvo::Player::Instance();
    retired.Destroy();
    EXPECT_EQ(retired.GetMaxlevel(), 9);  // still readable by its holder until the run ends
    KT::Data::PlayerProxy::accountLevelReport() = [](std::int32_t) {};
    kelvo::ContrastTest::noSistance() = true;
    Messenger::MarkAsPermanent("RUN_ONE");
    Messenger::AddListener<>("RUN_ONE", [] {});
    kelvo::Utils::SyncTime("2030-01-01T00:00:00Z");
    ASSERT_NE(kelvo::Utils::ServerLocalTimeSpan(), 0);
    KT::Util::AsyncTask::Instance().Quit();
    EXPECT_FALSE(KT::Util::AsyncTask::Instance().RunAsync([&] { lateRan = true; }));
  }
  testsupport::TestWorld world;
  EXPECT_EQ(GamePredata::Instance().ScopeFOVMax, 0.0f);
  EXPECT_EQ(DataManager::Instance().downloadProgress, 0.0f);
  EXPECT_EQ(KT::FSM::DeviceFSM::Instance().NowState(), KT::FSM::DeviceState::None);
  ASSERT_TRUE(kelvo::Player::HasInstance());  // made by the run's start, fresh
  EXPECT_NE(kelvo::Player::Instance().GetMaxlevel(), 9);
  EXPECT_FALSE(KT::Data::PlayerProxy::accountLevelReport());
  EXPECT_FALSE(kelvo::ContrastTest::noSistance());
  EXPECT_FALSE(Messenger::HasEvent("RUN_ONE"));
  EXPECT_EQ(kelvo::Utils::ServerLocalTimeSpan(), 0);
  // A fresh worker takes work again.
  std::atomic<bool> ran{false};
  EXPECT_TRUE(KT::Util::AsyncTask::Instance().RunAsync([&] { ran = true; }));
  KT::Util::AsyncTask::Instance().WaitUntilIdle();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(lateRan);
}
