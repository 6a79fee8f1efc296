/*
 * Checks how PlayerProxy turns a finished battle into level progress and medals, and how the medal
 * table reaches the saved player. A proxy reads the saved hand and medals when it is built, create
 * sets up a battle, and changeParam applies the result stored in shootParam. The medal table may
 * be copied on the AsyncTask worker while the main thread saves, so several tests check that a
 * read or a save right after a win already holds the new medal. Player, AsyncTask and the report
 * callback are shared by the whole process and are put back between tests.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "game/core/KT/Util/AsyncTask.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "support/TestWorld.h"

using kelvo::MedalData;
using kelvo::Player;
using KT::Data::PlayerProxy;
using KT::Data::ShootPhase;
using KT::Data::WinOrLose;

namespace {

class PlayerProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Player::HasInstance()) Player::Instance().Destroy();
  }
  void TearDown() override {
    // The worker must be idle before the player is destroyed, or a medal copy begun by one test
    // could still be running when the next one starts.
    KT::Util::AsyncTask::Instance().WaitUntilIdle();
    if (Player::HasInstance()) Player::Instance().Destroy();
  }
  // Plays one battle to its end. The result is edited in a copy and has to be stored back before
  // changeParam, which applies what the proxy holds; the current hand is passed on so that create
  // does not change it.
  static void Finish(PlayerProxy& proxy, std::int32_t level, WinOrLose result, ShootPhase phase) {
    proxy.create(1, 100, 100, 100, level, static_cast<std::int32_t>(proxy.curHand()), 1);
    auto s = proxy.shootParam();
    s.winLose = result;
    s.phase = phase;
    proxy.shootParam(s);
    proxy.changeParam();
  }

  testsupport::TestWorld world;
};

// Holds the worker busy until released, so RunAsync refuses meanwhile.
class BusyWorker {
 public:
  // Returns once the task is really running, not just accepted. The task sets started_ under the
  // lock and then gives the lock up inside its own wait, which lets the constructor go on.
  BusyWorker() {
    EXPECT_TRUE(KT::Util::AsyncTask::Instance().RunAsync([this] {
      std::unique_lock lock(m_);
      started_ = true;
      cv_.notify_all();
      cv_.wait(lock, [this] { return released_; });
    }));
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return started_; });
  }
  // Also releases the worker when a failed ASSERT leaves the scope early. The task uses this
  // object's members, so it has to finish before they are destroyed.
  ~BusyWorker() { Release(); }
  void Release() {
    {
      // The lock is dropped before WaitUntilIdle: the task needs it to wake from its wait, so
      // holding it here would block both threads for good.
      std::lock_guard lock(m_);
      released_ = true;
    }
    cv_.notify_all();
    KT::Util::AsyncTask::Instance().WaitUntilIdle();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  // Both flags are guarded by m_ and tested as wait predicates, so a wake-up that is spurious or
  // meant for the other side does no harm.
  bool started_ = false, released_ = false;
};

}  // namespace

TEST_F(PlayerProxyTest, ReadsTheSavedHandAndMedalsAndCreateLeavesTheResult) {
  Player::Instance().SetHand(Hand::LeftHand);
  Player::Instance().SetLevelMedal(std::vector<MedalData>{{3, 2}, {5, 4}, {3, 3}});
  PlayerProxy proxy;
  EXPECT_EQ(proxy.curHand(), Hand::LeftHand);
  EXPECT_EQ(proxy.getMedal(3), ShootPhase::Silver);  // the later entry of an id wins
  EXPECT_EQ(proxy.getMedal(5), ShootPhase::Gold);
  EXPECT_EQ(proxy.getMedal(9), ShootPhase::None);

  auto s = proxy.shootParam();
  s.score = 77;
  proxy.shootParam(s);
  // Set before create, so the false read afterwards shows that create resets it, while the score
  // of 77 in shootParam survives.
  proxy.SetIsSupplyParam(true);
  // The hand argument 1 replaces the saved left hand in the battle's parameters.
  proxy.create(1, 100, 100, 100, 6, 1, 1);
  EXPECT_EQ(proxy.param().choosenFieldID, 6);
  EXPECT_EQ(proxy.param().hand, Hand::RightHand);
  EXPECT_EQ(proxy.param().mode, GameMode::Play);
  EXPECT_FALSE(proxy.param().isSupply);
  EXPECT_EQ(proxy.shootParam().score, 77);
}

TEST_F(PlayerProxyTest, ChangeParamAppliesABattle) {
  struct Case {
    const char* name;
    std::int32_t maxlevelBefore;
    std::vector<MedalData> medalsBefore;
    std::int32_t level;
    WinOrLose result;
    ShootPhase phase;
    bool replay;  // the same battle applied a second time
    std::int32_t maxlevelAfter;
    ShootPhase medalAfter;
    bool savedTableChanges;
    int reports;
  };
  // Progress and medals are decided apart: winning level 7 with an equal medal still raises the
  // highest level from 6 to 7, while winning it at 12 leaves 12. Only a better medal over an
  // existing one is reported; a first medal is not.
  const Case cases[] = {
      {"a loss changes nothing",
       4,
       {{4, 3}},
       5,
       WinOrLose::Lose,
       ShootPhase::Gold,
       false,
       4,
       ShootPhase::None,
       false,
       0},
      {"a first win adds the medal",
       4,
       {{4, 3}},
       5,
       WinOrLose::Win,
       ShootPhase::Silver,
       false,
       5,
       ShootPhase::Silver,
       true,
       0},
      {"a better medal replaces and is reported",
       12,
       {{7, 2}},
       7,
       WinOrLose::Win,
       ShootPhase::Gold,
       false,
       12,
       ShootPhase::Gold,
       true,
       1},
      {"an equal medal is kept",
       6,
       {{7, 4}},
       7,
       WinOrLose::Win,
       ShootPhase::Gold,
       false,
       7,
       ShootPhase::Gold,
       false,
       0},
      {"a worse medal is kept",
       9,
       {{7, 5}},
       7,
       WinOrLose::Win,
       ShootPhase::Copper,
       false,
       9,
       ShootPhase::Crown,
       false,
       0},
      {"a replayed result finds its phase cleared",
       4,
       {},
       5,
       WinOrLose::Win,
       ShootPhase::Gold,
       true,
       5,
       ShootPhase::Gold,
       true,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player has to be new and filled before the proxy is built, because the proxy takes its
    // medals at construction.
    if (Player::HasInstance()) Player::Instance().Destroy();
    Player& player = Player::Instance();
    player.SetMaxlevel(c.maxlevelBefore);
    player.SetLevelMedal(c.medalsBefore);
    int reports = 0;
    PlayerProxy::accountLevelReport() = [&](std::int32_t) { ++reports; };
    PlayerProxy proxy;
    Finish(proxy, c.level, c.result, c.phase);
    if (c.replay) proxy.changeParam();
    // Lets handed-over work finish before the callback, which refers to the local counter, is
    // cleared and the results are read.
    KT::Util::AsyncTask::Instance().WaitUntilIdle();
    PlayerProxy::accountLevelReport() = nullptr;

    // The phase is cleared after a loss as well. That is why the replay has no medal to apply the
    // second time and the Gold of the first stays.
    EXPECT_EQ(proxy.shootParam().phase, ShootPhase::None);
    EXPECT_EQ(player.GetMaxlevel(), c.maxlevelAfter);
    EXPECT_EQ(proxy.getMedal(c.level), c.medalAfter);
    EXPECT_EQ(reports, c.reports);
    const auto& saved = player.GetLevelMedal();
    ASSERT_TRUE(saved.has_value());
    // A changed table must equal the one built from the proxy's medals; otherwise the saved list
    // must be exactly the one put in.
    if (c.savedTableChanges) {
      EXPECT_EQ(*saved, kelvo::MedalTableMailbox::Build(proxy.levelMedalHelper));
    } else {
      EXPECT_EQ(*saved, c.medalsBefore);
    }
  }
}

TEST_F(PlayerProxyTest, AMedalWonJustBeforeASaveIsInThatSaveEvenWhenTheWorkerRefuses) {
  PlayerProxy proxy;
  {
    // The scope keeps the worker blocked until SaveData has returned, so no later copy by the
    // worker can account for the medal in that save.
    BusyWorker busy;  // RunAsync refuses: the copy runs on the main thread
    Finish(proxy, 1, WinOrLose::Win, ShootPhase::Gold);
    ASSERT_TRUE(Player::Instance().SaveData());
  }
  Finish(proxy, 2, WinOrLose::Win, ShootPhase::Silver);  // the worker takes it
  ASSERT_TRUE(Player::Instance().SaveData());            // whether or not it is done yet
  // Dropping the player makes the next access load the file, so the comparison sees what was
  // written: level 1 with Gold as 4 and level 2 with Silver as 3.
  Player::Instance().Destroy();
  const auto& reloaded = Player::Instance().GetLevelMedal();
  ASSERT_TRUE(reloaded.has_value());
  EXPECT_EQ(*reloaded, (std::vector<MedalData>{{1, 4}, {2, 3}}));
}

// Run under the tsan preset: the worker's copies race with the main thread's saves.
TEST_F(PlayerProxyTest, MedalCopiesOnTheWorkerAndSavesOnTheMainThreadDoNotRace) {
  PlayerProxy proxy;
  Player& player = Player::Instance();
  // Each level is new and adds one medal, so after level n the table must hold n entries even if
  // the worker has not finished. Every third level also saves, 13 times in all.
  for (int level = 1; level <= 40; ++level) {
    Finish(proxy, level, WinOrLose::Win, ShootPhase::Copper);
    if (level % 3 == 0) {
      ASSERT_TRUE(player.SaveData());
    }
    const auto& table = player.GetLevelMedal();
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), static_cast<std::size_t>(level));  // never an older table
  }
  KT::Util::AsyncTask::Instance().WaitUntilIdle();
  EXPECT_EQ(player.GetLevelMedal()->size(), 40u);
}
